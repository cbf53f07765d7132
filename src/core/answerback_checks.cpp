#include "answerback_checks.h"

#include <optional>

#include "answerback_reading.h"
#include "translation.h"

namespace corvane {

namespace {

constexpr int DrumSize = 20;

std::string Position(const ReadCode& read) { return std::to_string(read.address + 1); }

// After the shift codes at the start: one or more CR, then LF; or LF, then
// CR.
std::optional<Finding> NoLineStart(const AnswerbackReading& reading) {
    std::vector<CodeKind> start;
    for (const ReadCode& read : reading) {
        if (!read.Sent()) break;
        if (!IsShift(read.kind)) start.push_back(read.kind);
    }
    std::size_t crs = 0;
    while (crs < start.size() && start[crs] == CodeKind::CarriageReturn) ++crs;
    const bool crLf = crs > 0 && crs < start.size() && start[crs] == CodeKind::LineFeed;
    const bool lfCr =
        start.size() >= 2 && start[0] == CodeKind::LineFeed && start[1] == CodeKind::CarriageReturn;
    if (crLf || lfCr) return std::nullopt;
    return Finding{CheckName::NoLineStart,
                   _("it does not start with CR LF: the far machine prints it at the end of "
                     "the line it was on")};
}

// A machine that has just sent WRU is in figures: FIGS D is WRU to it.
void HoldsWru(const AnswerbackReading& reading, std::vector<Finding>& findings) {
    for (const ReadCode& read : reading) {
        if (!read.Sent() || read.inFigures != WruSymbol) continue;
        findings.push_back(
            {CheckName::HoldsWru,
             Filled(_("it holds WRU (FIGS D) at symbol %s: the far machine answers back in "
                      "turn"),
                    {Position(read)})});
        return;
    }
}

// Every letter or figure that stands in the other shift, or in none yet.
void OutOfShift(const AnswerbackReading& reading, std::vector<Finding>& findings) {
    for (const ReadCode& read : reading) {
        if (!read.Sent() || !read.OutOfShift()) continue;
        const std::string symbol = ShownSymbol(read.symbol), at = Position(read);
        if (read.shift == shUnset) {
            const bool letter = read.needs == shLetters;
            findings.push_back(
                {CheckName::NoShiftBefore,
                 Filled(letter ? _("%s (symbol %s) has no shift before it: a teleprinter in "
                                   "figures shift prints %s there")
                               : _("%s (symbol %s) has no shift before it: a teleprinter in "
                                   "letters shift prints %s there"),
                        {symbol, at, ShownSymbol(letter ? read.inFigures : read.inLetters)})});
        } else {
            findings.push_back(
                {CheckName::InOtherShift,
                 Filled(read.shift == shLetters
                            ? _("%s (symbol %s) stands in letters shift: a teleprinter prints "
                                "%s there")
                            : _("%s (symbol %s) stands in figures shift: a teleprinter prints "
                                "%s there"),
                        {symbol, at, ShownSymbol(read.inLetters)})});
        }
    }
}

// A figures-case character after a space in figures shift, with no FIGS
// between: a receiver that unshifts on space is in letters there, and
// prints it as a letter. The receiver starts in figures, as the figures half
// is read while the text sets no shift, so that only a space puts it in
// letters where the text stands in figures.
void FigureAfterSpace(const AnswerbackReading& reading, std::vector<Finding>& findings) {
    Receiver unshifting{shFigures, true};
    const ReadCode* space = nullptr;  // the space the run of figures follows
    std::string shown, printed;
    const auto endRun = [&] {
        if (!shown.empty())
            findings.push_back(
                {CheckName::FigureAfterSpace,
                 Filled(_("%s after the space at symbol %s: a receiver that unshifts on space "
                          "prints %s"),
                        {shown, Position(*space), printed})});
        shown.clear();
        printed.clear();
    };
    for (const ReadCode& read : reading) {
        if (!read.Sent()) break;
        unshifting.Receive(read.code);
        if (IsShift(read.kind) || read.kind == CodeKind::Space) {
            endRun();
            space = read.kind == CodeKind::Space ? &read : nullptr;
            continue;
        }
        const bool lost =
            read.needs == shFigures && read.shift != shLetters && unshifting.shift == shLetters;
        if (!lost) continue;
        shown += (shown.empty() ? "" : " ") + ShownSymbol(read.symbol);
        printed += (printed.empty() ? "" : " ") + ShownSymbol(read.unshifting);
    }
    endRun();
}

}  // namespace

std::vector<Finding> CheckAnswerback(std::string_view text) {
    const AnswerbackReading reading = AnswerbackReading::OfText(text);
    std::vector<Finding> findings;
    if (auto f = NoLineStart(reading)) findings.push_back(*f);
    HoldsWru(reading, findings);
    if (text.size() > DrumSize)
        findings.push_back(
            {CheckName::LongerThanDrum,
             Filled(_("a note: %s codes, more than the 20 of a mechanical answerback drum (the "
                      "PROM holds 32)"),
                    {std::to_string(text.size())})});
    OutOfShift(reading, findings);
    FigureAfterSpace(reading, findings);
    return findings;
}

}  // namespace corvane
