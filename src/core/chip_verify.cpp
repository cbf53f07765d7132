#include "chip_verify.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "answerback_reading.h"
#include "checksum.h"
#include "dump.h"
#include "translation.h"

namespace corvane {

namespace {

constexpr std::uint8_t Elements = CodeBits;

bool Everywhere(const std::function<bool(int)>& holds) {
    for (int i = 0; i < PromSize; ++i)
        if (!holds(i)) return false;
    return true;
}

// The chip holds the work's bytes `by` addresses later, where both have
// them; the work must have a code there for the match to mean anything.
bool MovedBy(const AnswerbackReading& work, const AnswerbackReading& chip, int by) {
    bool anyCode = false;
    for (int i = std::max(0, by); i < std::min(PromSize, PromSize + by); ++i) {
        if (chip[i].code != work[i - by].code) return false;
        anyCode = anyCode || work[i - by].code != 0;
    }
    return anyCode;
}

// Only the whole image read wrongly, the same way at every address, counts.
// An inverted read or one with its elements reversed is the work read
// through another wiring: the guesser of wirings finds it.
void FindMistake(const PromBytes& chip, const AnswerbackReading& workReading,
                 const AnswerbackReading& chipReading, const ReadingOptions& options,
                 ChipComparison& c) {
    const auto readsAsWork = [&](const AnswerbackReading& reading) {
        return Everywhere([&](int i) { return reading[i].code == workReading[i].code; });
    };
    const auto chipAll = [&](std::uint8_t byte) {
        return Everywhere([&](int i) { return chip[i] == byte; });
    };
    if (chipAll(0x00)) {
        c.mistake = ReadMistake::NeverBurntZeros;
    } else if (chipAll(0xFF)) {
        c.mistake = ReadMistake::NeverBurntOnes;
    } else if (const auto wiring = GuessWiring(chip, options, readsAsWork, 2)) {
        c.mistake = wiring->marksReadAsZero != options.wiring.marksReadAsZero
                        ? ReadMistake::Inverted
                        : ReadMistake::ElementsReversed;
    } else {
        // The smallest move that explains the read; at most half the image,
        // so that enough of it is left to tell.
        for (int distance = 1; distance <= PromSize / 2 && c.mistake == ReadMistake::None;
             ++distance) {
            for (const int by : {distance, -distance}) {
                if (MovedBy(workReading, chipReading, by)) {
                    c.mistake = ReadMistake::Moved;
                    c.movedBy = by;
                    break;
                }
            }
        }
    }
}

// Up to the work's end its codes must be reached; the rest may stay as the
// chip has it.
Reburn ReburnOf(const AnswerbackReading& work, const PromBytes& chip, BlankBits kind) {
    Reburn reburn;
    for (const ReadCode& w : work) {
        const std::uint8_t bits = StuckBits(chip[w.address], w.byte, kind);
        if (!bits) continue;
        if (w.kind == CodeKind::AfterEnd)
            reburn.keptAfterEnd.push_back(w.address);
        else if (bits & Elements)
            reburn.blocking.push_back(w.address);
        else
            reburn.keptUpperBits.push_back(w.address);
    }
    return reburn;
}

std::string MistakeLine(const ChipComparison& c) {
    switch (c.mistake) {
        case ReadMistake::None: break;
        case ReadMistake::NeverBurntZeros:
            return _(
                "The chip reads all 00: it looks never burnt (a chip whose blank bits read "
                "0).");
        case ReadMistake::NeverBurntOnes:
            return _(
                "The chip reads all FF: it looks never burnt (a chip whose blank bits read "
                "1).");
        case ReadMistake::Inverted:
            return _(
                "The read is the work's image inverted: every code element is the other way "
                "round. Check the programmer's or the adapter's setting for inverted data.");
        case ReadMistake::ElementsReversed:
            return _(
                "The read holds the work's codes with the five elements in reverse order: "
                "element 1 was taken as the lowest bit.");
        case ReadMistake::Moved: {
            const int from = std::max(0, -c.movedBy);
            // TRANSLATORS: the first two %s are addresses such as $01, the
            // last a signed number of addresses such as +1 or -2.
            return Filled(_("The read is the work's image moved: the chip holds at %s what the "
                            "work holds at %s, and so on (an offset of %s). Check the start "
                            "address set in the programmer."),
                          {HexAddress(from + c.movedBy), HexAddress(from),
                           (c.movedBy > 0 ? "+" : "") + std::to_string(c.movedBy)});
        }
    }
    return "";
}

const char* KindName(BlankBits kind) {
    return kind == BlankBits::Zero
               ? _("on a chip whose blank bits read 0 (a burn sets bits to 1)")
               : _("on a chip whose blank bits read 1 (a burn clears bits to 0)");
}

// Whether the teleprinter sends the work's answerback from the chip.
std::string HeadLine(const ChipComparison& c) {
    if (!c.SendsWorksAnswerback()) return _("The chip differs from the work.");
    if (c.fillers->empty() && c.leftOut.empty())
        return _(
            "The chip differs from the work only where the teleprinter does not read or "
            "send: the teleprinter sends the work's answerback.");
    if (c.leftOut.empty())
        // TRANSLATORS: %s names the fillers and their addresses, such as
        // "FIGS at $05, LTRS at $06".
        return Filled(_("The chip differs from the work, yet the teleprinter prints the work's "
                        "answerback from it: the fillers it sends, %s, print nothing."),
                      {FillersText(*c.fillers)});
    if (c.fillers->empty())
        // TRANSLATORS: %s names shift codes of the work and their addresses,
        // such as "LTRS at $14 to $1F".
        return Filled(_("The chip differs from the work, yet the teleprinter prints the work's "
                        "answerback from it: it leaves out the work's %s, which print nothing."),
                      {FillersText(c.leftOut)});
    // TRANSLATORS: the first %s names the chip's fillers, the second shift
    // codes of the work, with their addresses, such as "FIGS at $05".
    return Filled(_("The chip differs from the work, yet the teleprinter prints the work's "
                    "answerback from it: the fillers it sends, %s, print nothing, and it leaves "
                    "out the work's %s, which print nothing too."),
                  {FillersText(*c.fillers), FillersText(c.leftOut)});
}

std::string ReburnLine(const char* kind, const Reburn& reburn) {
    if (!reburn.Possible())
        // TRANSLATORS: %s first is the kind of chip ("on a chip whose blank
        // bits read 0 ..."), then the address (or the first and the last
        // address, or the list of addresses and ranges) where a burn cannot
        // reach the work's code.
        return AboutAddresses(reburn.blocking, _("%s: not possible, blocked at %s"),
                              _("%s: not possible, blocked at %s to %s"),
                              C_("address list", "%s: not possible, blocked at %s"), kind);
    std::string line = Filled(_("%s: possible"), {kind});
    if (!reburn.keptUpperBits.empty())
        line +=
            AboutAddresses(reburn.keptUpperBits, _("; bits 7 to 5 stay as the chip has them at %s"),
                           _("; bits 7 to 5 stay as the chip has them at %s to %s"),
                           C_("address list", "; bits 7 to 5 stay as the chip has them at %s"));
    if (!reburn.keptAfterEnd.empty())
        line += AboutAddresses(
            reburn.keptAfterEnd, _("; the bytes after the end stay as the chip has them at %s"),
            _("; the bytes after the end stay as the chip has them at %s to %s"),
            C_("address list", "; the bytes after the end stay as the chip has them at %s"));
    return line;
}

// What a byte stands for where the teleprinter reads it.
std::string MeaningOf(const ReadCode& read) {
    // TRANSLATORS: %s is the code, bits 4 to 0 of the byte, such as 1F.
    if (read.kind == CodeKind::AfterEnd)
        return Filled(_("after the end, not sent: code %s"), {HexByte(read.code)});
    return read.Name();
}

void AddBytes(std::vector<std::string>& lines, const char* heading,
              const std::vector<ByteDifference>& differences) {
    if (differences.empty()) return;
    lines.emplace_back();
    lines.emplace_back(heading);
    for (const ByteDifference& d : differences)
        lines.push_back(Indented(Filled(
            _("%s: work %s, chip %s"), {HexAddress(d.address), HexByte(d.work), HexByte(d.chip)})));
}

ChipComparison CompareReadings(const PromBytes& work, const PromBytes& chip,
                               const AnswerbackReading& workReading,
                               const AnswerbackReading& chipReading,
                               const ReadingOptions& options) {
    ChipComparison c;
    for (int i = 0; i < PromSize; ++i) {
        if (work[i] == chip[i]) continue;
        const ByteDifference d{i, work[i], chip[i]};
        if (workReading[i].kind == CodeKind::AfterEnd && chipReading[i].kind == CodeKind::AfterEnd)
            c.afterTheEnd.push_back(d);
        else if (workReading[i].code != chipReading[i].code)
            c.differences.push_back(d);
        else
            c.upperBitsOnly.push_back(d);
    }
    if (!c.differences.empty()) FindMistake(chip, workReading, chipReading, options, c);
    if (auto apart = PrintsAsTheWork(work, chip, options)) {
        c.fillers = std::move(apart->fillers);
        c.leftOut = std::move(apart->leftOut);
    }
    c.blankZero = ReburnOf(workReading, chip, BlankBits::Zero);
    c.blankOne = ReburnOf(workReading, chip, BlankBits::One);
    return c;
}

}  // namespace

ChipComparison CompareChip(const PromBytes& work, const PromBytes& chip,
                           const ReadingOptions& options) {
    return CompareReadings(work, chip, AnswerbackReading::OfImage(work, shFigures, options),
                           AnswerbackReading::OfImage(chip, shFigures, options), options);
}

ChipVerdict JudgeChip(const PromBytes& work, const ChipRead& read, const ReadingOptions& options) {
    ChipVerdict v;
    v.work = work;
    v.read = read;
    v.workReading = AnswerbackReading::OfImage(work, shFigures, options);
    v.chipReading = AnswerbackReading::OfImage(read.image, shFigures, options);
    v.comparison = CompareReadings(work, read.image, v.workReading, v.chipReading, options);
    v.plans = {PlanBurn(work, read.image, BlankBits::Zero, options),
               PlanBurn(work, read.image, BlankBits::One, options)};
    return v;
}

ChipVerdict JudgeChip(const PromBytes& work, const PromBytes& chip, const ReadingOptions& options) {
    return JudgeChip(work, ChipRead{chip, {}}, options);
}

std::vector<std::string> ChipReport(const ChipVerdict& verdict) {
    const ChipComparison& c = verdict.comparison;
    if (c.Identical())
        return {_("The chip holds the work's image, byte for byte."), ChecksumLine(verdict.work)};

    std::vector<std::string> lines{
        HeadLine(c), Filled(_("Work's checksum: %s, chip's checksum: %s"),
                            {ChecksumText(verdict.work), ChecksumText(verdict.Chip())})};
    if (c.mistake != ReadMistake::None) lines.push_back(MistakeLine(c));
    if (!c.differences.empty()) {
        lines.emplace_back();
        lines.emplace_back(_("Addresses where the code differs:"));
        for (const ByteDifference& d : c.differences) {
            // TRANSLATORS: an address such as $03, then the work's byte and
            // what it stands for, then the chip's: "$03: work 1C (figure 7),
            // chip 1D (figure 1)".
            lines.push_back(Indented(Filled(
                _("%s: work %s (%s), chip %s (%s)"),
                {HexAddress(d.address), HexByte(d.work), MeaningOf(verdict.workReading[d.address]),
                 HexByte(d.chip), MeaningOf(verdict.chipReading[d.address])})));
        }
    }
    AddBytes(lines,
             _("Addresses where only bits 7 to 5 differ, which the teleprinter does "
               "not read:"),
             c.upperBitsOnly);
    AddBytes(lines, _("Addresses after the end, which the teleprinter does not send:"),
             c.afterTheEnd);
    lines.emplace_back();
    lines.emplace_back(_("Burning this chip again to hold the work:"));
    const std::pair<BlankBits, const Reburn*> kinds[] = {{BlankBits::Zero, &c.blankZero},
                                                         {BlankBits::One, &c.blankOne}};
    for (const auto& [kind, reburn] : kinds)
        lines.push_back(Indented(ReburnLine(KindName(kind), *reburn)));
    // Where the work cannot go as it is, a plan with fillers may.
    bool heading = false;
    for (const auto& [kind, reburn] : kinds) {
        if (reburn->Possible()) continue;
        if (!heading) {
            lines.emplace_back();
            lines.emplace_back(
                _("A plan for this chip instead: the work's codes, and fillers that print "
                  "nothing (LTRS, FIGS) where a byte cannot take them:"));
            heading = true;
        }
        // TRANSLATORS: the kind of chip, heading its plan.
        lines.push_back(Indented(Filled(_("%s:"), {KindName(kind)})));
        for (const std::string& line : PlanLines(verdict.PlanFor(kind)))
            lines.push_back(Indented(line, 2));
    }
    return lines;
}

std::vector<std::string> ChipReadReport(const ChipVerdict& verdict, std::string_view readName) {
    // TRANSLATORS: the first line of a verify report; %s is the file read.
    std::vector<std::string> lines{Filled(_("Chip read: %s"), {readName})};
    if (!verdict.read.note.empty()) lines.push_back(verdict.read.note);
    if (const std::string beyond = BeyondNote(verdict.read.beyond); !beyond.empty())
        lines.push_back(beyond);
    for (std::string& line : ChipReport(verdict)) lines.push_back(std::move(line));
    return lines;
}

std::string ReportText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

}  // namespace corvane
