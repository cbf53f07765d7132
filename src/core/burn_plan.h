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

// A filler code that the plan puts where the work has none.
struct Filler {
    int address = 0;
    std::uint8_t code = 0;  // LettersCode or FiguresCode

    bool operator==(const Filler&) const = default;
};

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
    std::vector<Burn> burns;

    int ExtraCodes() const { return length - workLength; }
};

// The outcome of the search: a plan, or the address at which every way is
// blocked (PromSize when the ways that get through every address leave
// some of the work's codes unsent).
struct PlanSearch {
    std::optional<BurnPlan> plan;
    int blockedAt = 0;
};

// A plan for `chip` of `kind` that sends what the work's image sends: a
// teleprinter that starts in letters and one that starts in figures print
// from it exactly what they print from the work, and so does one that
// unshifts on space when the work prints on it as on the one started in
// letters. Of all such plans, one that sends the fewest codes, and of those
// one that burns the fewest bits. A chip that sends the work already, with
// fillers or without, is its own plan: a burn cannot be undone.
PlanSearch PlanBurn(const PromBytes& work, const PromBytes& chip, BlankBits kind);

// The fillers that `chip` sends among the work's codes, when every receiver
// that a plan keeps prints from it what it prints from the work (none when
// it sends the work's codes alone); nothing when it sends other codes or
// prints otherwise. A plan burnt, read back, gives its fillers here.
std::optional<std::vector<Filler>> FillersSent(const PromBytes& work, const PromBytes& chip);

// The fillers by name and address, such as "FIGS at $05, LTRS at $06"
// (translated).
std::string FillersText(const std::vector<Filler>& fillers);

// The search's outcome for the verify report, line by line (translated),
// for the report to set in under the kind of chip: the fillers and their
// addresses, how many codes longer the answerback becomes, the plan's
// checksum and the bytes to burn; or that there is no plan, and where every
// way is blocked.
std::vector<std::string> PlanLines(const PlanSearch& search);

}  // namespace corvane
