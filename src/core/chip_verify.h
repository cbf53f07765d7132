// Comparing a chip read back from the PROM programmer with the work's image:
// where they differ, what each byte stands for, which usual mistake the
// read shows, and whether the chip can still be burnt to hold the work.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answerback_reading.h"
#include "burn_plan.h"
#include "chip_read.h"
#include "prom_image.h"

namespace corvane {

// One address where the chip does not hold the work's byte.
struct ByteDifference {
    int address = 0;
    std::uint8_t work = 0;
    std::uint8_t chip = 0;

    bool operator==(const ByteDifference&) const = default;
};

// A read that is the work's image gone wrong in a way that happens often.
enum class ReadMistake {
    None,
    NeverBurntZeros,   // all 00: a blank chip whose bits read 0
    NeverBurntOnes,    // all FF: a blank chip whose bits read 1
    Inverted,          // every code element the other way round
    ElementsReversed,  // element 1 taken as the lowest bit
    Moved,             // the work's bytes at other addresses
};

// Whether a burnt chip can be burnt again so that the teleprinter sends
// the work's answerback: its codes up to and including its end.
struct Reburn {
    // The addresses up to the work's end where a code element would have
    // to go back to the blank state.
    std::vector<int> blocking;
    // Where bits 7 to 5, which the teleprinter does not read, cannot be
    // made the work's: they stay as the chip has them.
    std::vector<int> keptUpperBits;
    // Where a byte after the work's end, which is not sent, cannot be made
    // the work's: it stays as the chip has it.
    std::vector<int> keptAfterEnd;

    bool Possible() const { return blocking.empty(); }
    bool operator==(const Reburn&) const = default;
};

struct ChipComparison {
    // Addresses, up to the end of the work or of the chip, where the codes
    // (bits 4 to 0) differ: the teleprinter sends something else.
    std::vector<ByteDifference> differences;
    // Addresses there where only bits 7 to 5 differ.
    std::vector<ByteDifference> upperBitsOnly;
    // Addresses after both ends where the bytes differ.
    std::vector<ByteDifference> afterTheEnd;
    ReadMistake mistake = ReadMistake::None;
    // For Moved: how many addresses later the chip holds the work's bytes
    // (negative: earlier).
    int movedBy = 0;
    Reburn blankZero;  // on a chip whose blank bits read 0
    Reburn blankOne;   // on a chip whose blank bits read 1

    bool Identical() const {
        return differences.empty() && upperBitsOnly.empty() && afterTheEnd.empty();
    }
    // When every receiver prints from the chip what it prints from the work
    // (see PrintsAsTheWork), the fillers (LTRS, FIGS) that the chip sends
    // among the work's codes: none when it sends the work's codes alone.
    std::optional<std::vector<Filler>> fillers;
    // Then also the work's own LTRS and FIGS that the chip leaves out.
    std::vector<ShiftCode> leftOut;

    // The teleprinter prints the work's answerback from the chip on every
    // receiver, whatever its bytes hold where it does not read or send, and
    // whatever LTRS and FIGS, which print nothing, it sends or leaves out.
    // The same whichever of the two images is the work.
    bool SendsWorksAnswerback() const { return fillers.has_value(); }
};

// Both images read through `options`.
ChipComparison CompareChip(const PromBytes& work, const PromBytes& chip,
                           const ReadingOptions& options = {});

// All that a verify finds of a chip, with what it was found of: the work's
// image and the chip read (the inputs), the reading of each, the
// comparison with the fillers that the chip sends, and the plan for the
// chip on either kind of chip. The report is made of it alone.
struct ChipVerdict {
    PromBytes work{};
    ChipRead read;
    // Read as a fresh window reads them, the figures half until a shift.
    AnswerbackReading workReading;
    AnswerbackReading chipReading;
    ChipComparison comparison;
    std::array<PlanSearch, 2> plans;  // by kind: blank bits 0, then 1

    const PromBytes& Chip() const { return read.image; }
    // The fillers that the chip sends among the work's codes, when the
    // teleprinter prints the work from it (ChipComparison::fillers).
    const std::optional<std::vector<Filler>>& Fillers() const { return comparison.fillers; }
    const PlanSearch& PlanFor(BlankBits kind) const {
        return plans[kind == BlankBits::Zero ? 0 : 1];
    }
};

ChipVerdict JudgeChip(const PromBytes& work, const ChipRead& read,
                      const ReadingOptions& options = {});
// Of an image alone, as a read that holds nothing beyond $1F.
ChipVerdict JudgeChip(const PromBytes& work, const PromBytes& chip,
                      const ReadingOptions& options = {});

// The report for the user, line by line (translated): identical with the
// checksum, or every differing address with both bytes and what they stand
// for, the differences that the teleprinter does not read or send apart,
// the mistake the read shows and the re-burn verdict for both kinds of
// chip, with the plans where the work cannot be burnt as it is.
std::vector<std::string> ChipReport(const ChipVerdict& verdict);

// The report on a chip read from a file: a first line that names the file
// (`readName`, as the user is shown it), what the file holds beyond $1F
// when it holds anything, then ChipReport.
std::vector<std::string> ChipReadReport(const ChipVerdict& verdict, std::string_view readName);

// The lines joined, each ended by a line end.
std::string ReportText(const std::vector<std::string>& lines);

}  // namespace corvane
