#include "answerback_checks.h"

#include <optional>

#include "prom_image.h"
#include "symbol_table.h"
#include "translation.h"

namespace corvane {

namespace {

constexpr int DrumSize = 20;

bool IsShiftSymbol(char s) { return s == LettersSymbol || s == FiguresSymbol; }

// A figures-case printing character: a figure, a figures punctuation mark,
// WRU, BELL or DEGREES.
bool IsFiguresCase(char s) { return SymbolPosition(s) >= 32; }

// A symbol for a message: WRU, BELL and DEGREES by name, others quoted.
std::string Named(char s) {
    switch (s) {
        case WruSymbol: return C_("code sheet", "WRU");
        case BellSymbol: return C_("code sheet", "BELL");
        case DegreesSymbol: return _("DEGREES");
        default: return "'" + std::string(1, s) + "'";
    }
}

// What a machine prints for a symbol's code in the given shift.
char InShift(char s, TShiftState shift) {
    const std::uint8_t code = EncodeText(std::string_view(&s, 1))[0];
    return SymbolOfCode(code, shift).value_or('?');
}

std::string Position(int p) { return std::to_string(p); }

std::optional<Finding> NoLineStart(std::string_view text) {
    std::string ends;
    for (const char s : text) {
        if (IsShiftSymbol(s)) continue;
        if (ends.size() == 2) break;
        ends += s;
    }
    if (ends == "<^" || ends == "^<") return std::nullopt;
    return Finding{CheckName::NoLineStart,
                   false,
                   {},
                   _("it does not start with CR LF: the far machine prints it at the end of "
                     "the line it was on")};
}

// The shift in force at each symbol, the one its last shift symbol before
// it set; before any, a machine that has just sent WRU is in figures.
bool InFigures(std::string_view text, std::size_t i) {
    const auto shift = text.substr(0, i).find_last_of("[]");
    return shift == std::string_view::npos || text[shift] == FiguresSymbol;
}

void HoldsWru(std::string_view text, std::vector<Finding>& findings) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char s = text[i];
        if ((s == WruSymbol || s == 'D') && InFigures(text, i)) {
            const int p = static_cast<int>(i) + 1;
            findings.push_back(
                {CheckName::HoldsWru,
                 false,
                 {p},
                 Filled(_("it holds WRU (FIGS D) at symbol %s: the far machine answers back in "
                          "turn"),
                        {Position(p)})});
            return;
        }
    }
}

// The same rule as the warning of --text.
void NoShiftBefore(std::string_view text, std::vector<Finding>& findings) {
    const auto unshifted = FirstUnshiftedSymbol(text);
    if (!unshifted) return;
    const int p = unshifted->index + 1;
    findings.push_back(
        {CheckName::NoShiftBefore,
         false,
         {p},
         Filled(unshifted->letter ? _("no shift symbol before %s at symbol %s: a machine in "
                                      "figures shift prints %s there")
                                  : _("no shift symbol before %s at symbol %s: a machine in "
                                      "letters shift prints %s there"),
                {Named(unshifted->symbol), Position(p), Named(unshifted->otherShift)})});
}

void FigureAfterSpace(std::string_view text, std::vector<Finding>& findings) {
    std::optional<int> space;  // the space the run follows
    std::vector<int> run;
    std::string shown, printed;
    const auto endRun = [&] {
        if (!run.empty())
            findings.push_back(
                {CheckName::FigureAfterSpace, false, run,
                 Filled(_("%s after the space at symbol %s: a receiver that unshifts on space "
                          "prints %s"),
                        {shown, Position(*space), printed})});
        run.clear();
        shown.clear();
        printed.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char s = text[i];
        if (IsShiftSymbol(s) || s == ' ') {
            endRun();
            space.reset();
            if (s == ' ' && InFigures(text, i)) space = static_cast<int>(i) + 1;
            continue;
        }
        if (!space || !IsFiguresCase(s)) continue;
        run.push_back(static_cast<int>(i) + 1);
        shown += (shown.empty() ? "" : " ") + Named(s);
        printed += (printed.empty() ? "" : " ") + Named(InShift(s, shLetters));
    }
    endRun();
}

}  // namespace

std::vector<Finding> CheckAnswerback(std::string_view text) {
    std::vector<Finding> findings;
    if (auto f = NoLineStart(text)) findings.push_back(*f);
    HoldsWru(text, findings);
    if (text.size() > DrumSize)
        findings.push_back(
            {CheckName::LongerThanDrum,
             true,
             {},
             Filled(_("a note: %s codes, more than the 20 of a mechanical answerback drum (the "
                      "PROM holds 32)"),
                    {std::to_string(text.size())})});
    NoShiftBefore(text, findings);
    FigureAfterSpace(text, findings);
    return findings;
}

const char* IdOf(CheckName name) {
    switch (name) {
        case CheckName::NoLineStart: return "no-line-start";
        case CheckName::HoldsWru: return "holds-wru";
        case CheckName::LongerThanDrum: return "longer-than-drum";
        case CheckName::NoShiftBefore: return "no-shift-before";
        case CheckName::FigureAfterSpace: return "figure-after-space";
    }
    return "";
}

}  // namespace corvane
