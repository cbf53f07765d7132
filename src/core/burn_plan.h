// The image to burn onto a chip that is burnt already, so that it sends the
// work's answerback: where a byte cannot become the work's next code, a
// filler that prints nothing (LTRS or FIGS) takes its place and the rest of
// the answerback moves on by one address.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "prom_image.h"

namespace corvane {

// The two kinds of bipolar PROM: a burn can only set bits on one, and only
// clear them on the other.
enum class BlankBits { Zero, One };

// The bits of `chip` that a burn cannot turn into those of `wanted` on a
// chip of that kind (0: the chip can take `wanted`).
std::uint8_t StuckBits(std::uint8_t chip, std::uint8_t wanted, BlankBits kind);

// A shift code (LTRS or FIGS) at an address.
struct ShiftCode {
    int address = 0;
    std::uint8_t code = 0;  // LettersCode or FiguresCode

    bool operator==(const ShiftCode&) const = default;
};

// A shift code that a plan or a chip sends where the work has none of its
// own.
using Filler = ShiftCode;

// How an image that every receiver prints as the work differs from it in
// its shift codes, which print nothing. Between two of the work's other
// codes, as many of the work's own LTRS and FIGS as can be, in order, count
// as sent; the image's others are fillers, the work's others left out.
struct ShiftsApart {
    std::vector<Filler> fillers;     // at the image's addresses
    std::vector<ShiftCode> leftOut;  // the work's, at the work's addresses

    bool operator==(const ShiftsApart&) const = default;
};

// Whether every receiver (started in letters, started in figures, and the
// one that unshifts on space) prints from `image` what it prints from
// `work`, LTRS and FIGS printing nothing; and if so, how their shift codes
// differ. The relation is the same whichever of the two is the work. Both
// images are read through `options`' wiring and table.
std::optional<ShiftsApart> PrintsAsTheWork(const PromBytes& work, const PromBytes& image,
                                           const ReadingOptions& options = {});

// One byte that the burn changes.
struct Burn {
    int address = 0;
    std::uint8_t chip = 0;
    std::uint8_t burnt = 0;

    bool operator==(const Burn&) const = default;
};

struct BurnPlan {
    // The whole chip as it reads after the burn: the work's codes and the
    // fillers, the end, then the chip's own bytes. Bits 7 to 5 stay as the
    // chip has them everywhere.
    PromBytes image{};
    // The codes sent, up to the end: the work's and the fillers.
    int length = 0;
    // How many codes the work's own image sends.
    int workLength = 0;
    std::vector<Filler> fillers;
    // The work's own LTRS and FIGS that the plan leaves out, where every
    // receiver prints the same without them.
    std::vector<ShiftCode> leftOut;
    std::vector<Burn> burns;

    // How many codes more than the work the plan sends (fewer when negative).
    int ExtraCodes() const { return length - workLength; }
};

// The outcome of the search: a plan, or the address at which every way is
// blocked (PromSize when the ways that get through every address leave
// some of the work's codes unsent).
struct PlanSearch {
    std::optional<BurnPlan> plan;
    int blockedAt = 0;
};

// A plan for `chip` of `kind` that every receiver prints as the work (see
// PrintsAsTheWork): the work's codes other than LTRS and FIGS, in order,
// and shift codes where the receivers need them, the work's own or
// fillers. Of all such plans, one that sends the fewest codes; of those,
// one that burns the fewest bits; of those, one that keeps the most of the
// work's own shift codes. A chip that every receiver prints as the work
// already is its own plan: a burn cannot be undone. A plan burnt and read
// back gives its fillers and left-out codes in PrintsAsTheWork.
// Both images are read, and the plan written, through `options`' wiring; a
// burn still goes bit by bit in the chip's own direction.
PlanSearch PlanBurn(const PromBytes& work, const PromBytes& chip, BlankBits kind,
                    const ReadingOptions& options = {});

// Shift codes by name and address, such as "FIGS at $05, LTRS at $06"
// (translated).
std::string FillersText(const std::vector<Filler>& fillers);

// The search's outcome for the verify report, line by line (translated),
// for the report to set in under the kind of chip: the fillers and their
// addresses, how many codes longer the answerback becomes, the plan's
// checksum and the bytes to burn; or that there is no plan, and where every
// way is blocked.
std::vector<std::string> PlanLines(const PlanSearch& search);

}  // namespace corvane
