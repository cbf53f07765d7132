// Checks of telex practice: how the machine at the far end prints an
// answerback, and the conventions operators judge it by.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "wiring.h"

namespace corvane {

// What a check finds.
enum class CheckName {
    // The answerback does not start with CR LF (after the shift codes at its
    // start): the far machine prints it at the end of the line it was on.
    NoLineStart,
    // It holds WRU (FIGS D): the far machine answers back in turn.
    HoldsWru,
    // More than 20 codes, the size of a mechanical answerback drum. A note,
    // not a fault: the PROM holds 32.
    LongerThanDrum,
    // A letter or figure with no shift symbol before it: a machine in the
    // other shift prints another character there.
    NoShiftBefore,
    // A letter or figure in the other shift, such as a figure after LTRS:
    // the teleprinter prints the other character of its code there.
    InOtherShift,
    // Figures-case characters after a space in figures shift, with no FIGS
    // between: a receiver that unshifts on space prints them as letters.
    FigureAfterSpace,
};

struct Finding {
    CheckName Name;
    std::string Text;  // one line for the user, translated
};

// The findings for a text of symbols as the strip shows it, in the order
// of the checks above; a check that finds something several times (a
// figure after each of two spaces) gives a finding for each.
// Read through `reading`'s code table.
std::vector<Finding> CheckAnswerback(std::string_view text, const ReadingOptions& reading = {});

}  // namespace corvane
