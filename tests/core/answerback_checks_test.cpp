// The checks of telex practice: a table of answerbacks, each with the
// findings it must give, by name, with the text the user reads: the symbols
// they are about and what they say the far machine prints.
#include "answerback_checks.h"

#include <gtest/gtest.h>

#include "cases.h"

namespace corvane {
namespace {

using enum CheckName;

// One finding that a case must give: its name has to be equal, while `says` need only occur
// somewhere in the text.
struct Expected {
    CheckName name;
    const char* says;  // a part of the finding's text, with the symbols it is about
};

// The text is written in the program's own symbols: ] and [ for the letters and figures shifts, <
// for CR, ^ for LF, * for WRU, ~ for BELL and | for DEGREES. The findings stand in the order in
// which the check must give them; an empty list means that nothing may be found.
struct CheckCase {
    const char* name;
    const char* text;
    std::vector<Expected> findings;
};

// GoogleTest finds this by the argument's type and uses it to show a case; without it the struct
// would be printed as raw bytes. It must stay in CheckCase's namespace to be found.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name << " \"" << c.text << "\""; }

const char* const NotAtLineStart = "does not start with CR LF";

// Symbols are counted from 1, and shifts, spaces and line ends count too: in "<^]ZERO[*" the WRU
// is the ninth. A line start may have its CR and LF in either order, before or after the first
// shift; one without the other is a finding. The drum's limit is 20 codes, so the rows on both
// sides of it have 20 and 21. Where a case mixes kinds, a missing line start comes first, then
// WRU, then shift findings, and figures after a space last.
const CheckCase CheckCases[] = {
    {"good_answerback", "]<^CORVANE ZERO<^", {}},
    {"line_end_first_then_shift", "<^]CORVANE ZERO", {}},
    {"line_feed_before_return", "]^<CORVANE", {}},
    {"two_returns_before_the_feed", "<<^]CORVANE", {}},
    {"returns_after_the_first_shift", "]<<<^CORVANE", {}},
    {"feed_before_two_returns", "]^<<CORVANE", {}},
    {"returns_without_a_feed", "<<]CORVANE", {{NoLineStart, NotAtLineStart}}},
    {"feed_alone", "^]CORVANE", {{NoLineStart, NotAtLineStart}}},
    {"figures_with_their_shift_after_space", "<^]ROMA [12 [34", {}},
    {"empty", "", {{NoLineStart, NotAtLineStart}}},
    {"no_line_start", "]CORVANE ZERO", {{NoLineStart, NotAtLineStart}}},
    {"return_without_feed", "]<CORVANE", {{NoLineStart, NotAtLineStart}}},
    {"wru_button", "<^]ZERO[*", {{HoldsWru, "WRU (FIGS D) at symbol 9"}}},
    {"d_in_figures_is_wru",
     "<^[1D",
     {{HoldsWru, "at symbol 5"},
      {InOtherShift, "'D' (symbol 5) stands in figures shift: a teleprinter prints WRU there"}}},
    {"wru_before_any_shift",
     "<^*",
     {{HoldsWru, "at symbol 3"},
      {NoShiftBefore,
       "WRU (symbol 3) has no shift before it: a teleprinter in letters shift prints 'D' there"}}},
    {"wru_in_letters_is_d",
     "<^]D*",
     {{InOtherShift, "WRU (symbol 5) stands in letters shift: a teleprinter prints 'D' there"}}},
    // Every one, not only the first (once only the first with no shift at
    // all was told).
    {"figures_in_letters",
     "<^]CORVANE 12",
     {{InOtherShift, "'1' (symbol 12) stands in letters shift: a teleprinter prints 'Q' there"},
      {InOtherShift, "'2' (symbol 13) stands in letters shift: a teleprinter prints 'W' there"}}},
    {"a_letter_in_figures",
     "<^[12A",
     {{InOtherShift, "'A' (symbol 6) stands in figures shift: a teleprinter prints '-' there"}}},
    {"longer_than_drum", "<^]CORVANE ZERO ZUZAR", {{LongerThanDrum, "a note: 21 codes"}}},
    {"twenty_fit_the_drum", "<^]CORVANE ZERO ZUZA", {}},
    {"full_prom", "<^]CORVANE ZERO ZUZAR ROMA ITALY", {{LongerThanDrum, "a note: 32 codes"}}},
    {"letters_without_shift",
     "<^CORVANE",
     {{NoShiftBefore,
       "'C' (symbol 3) has no shift before it: a teleprinter in figures shift prints ':' there"},
      {NoShiftBefore, "'O' (symbol 4)"},
      {NoShiftBefore, "'R' (symbol 5)"},
      {NoShiftBefore, "'V' (symbol 6)"},
      {NoShiftBefore, "'A' (symbol 7)"},
      {NoShiftBefore, "'N' (symbol 8)"},
      {NoShiftBefore, "'E' (symbol 9)"}}},
    {"figures_without_shift",
     "<^12",
     {{NoShiftBefore,
       "'1' (symbol 3) has no shift before it: a teleprinter in letters shift prints 'Q' there"},
      {NoShiftBefore,
       "'2' (symbol 4) has no shift before it: a teleprinter in letters shift prints 'W' there"}}},
    {"bell_without_shift",
     "<^~",
     {{NoShiftBefore,
       "BELL (symbol 3) has no shift before it: a teleprinter in letters shift prints 'J'"}}},
    // A machine in figures shift, as after it sent WRU, takes D for WRU.
    {"d_without_shift",
     "<^D",
     {{HoldsWru, "at symbol 3"},
      {NoShiftBefore,
       "(symbol 3) has no shift before it: a teleprinter in figures shift prints WRU there"}}},
    {"every_unshifted_symbol_not_only_the_first",
     "<^AB]C",
     {{NoShiftBefore, "'A' (symbol 3)"}, {NoShiftBefore, "'B' (symbol 4)"}}},
    {"figure_after_space",
     "]<^CORVANE [12 34",
     {{FigureAfterSpace,
       "'3' '4' after the space at symbol 15: a receiver that "
       "unshifts on space prints 'E' 'R'"}}},
    {"after_each_space",
     "<^[12 3 45",
     {{FigureAfterSpace, "'3' after the space at symbol 6"},
      {FigureAfterSpace, "'4' '5' after the space at symbol 8"}}},
    {"figures_case_signs_after_space",
     "<^[1 *~|.",
     {{HoldsWru, "at symbol 6"},
      {FigureAfterSpace,
       "WRU BELL DEGREES '.' after the space at symbol 5: a receiver that unshifts on space "
       "prints 'D' 'J' 'F' 'M'"}}},
    {"line_ends_do_not_end_the_run",
     "]<^A[1 <^2",
     {{FigureAfterSpace, "'2' after the space at symbol 7"}}},
    {"letters_after_space_are_fine", "<^]A B[1]C D", {}},
    {"space_in_letters_then_figures", "<^]A [1", {}},
    {"space_before_any_shift",
     "<^ 1",
     {{NoShiftBefore, "'1'"}, {FigureAfterSpace, "after the space at symbol 3"}}},
    {"everything",
     "]ROMA [12 3*",
     {{NoLineStart, NotAtLineStart},
      {HoldsWru, "at symbol 12"},
      {FigureAfterSpace, "'3' WRU after the space at symbol 10"}}},
};

class Checks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(Checks, FindWhatTheAnswerbackHas) {
    const CheckCase& c = GetParam();
    const std::vector<Finding> found = CheckAnswerback(c.text);
    // This must be an ASSERT: the loop below indexes c.findings by the count of found, and would
    // run past its end if more were found than expected. The lambda is called on the spot, but
    // just when the check fails, to list what was found.
    ASSERT_EQ(found.size(), c.findings.size()) << [&] {
        std::string all;
        for (const Finding& f : found) all += f.Text + "\n";
        return all;
    }();
    // Pairs the two lists by position, so the order is checked as well as the content.
    for (std::size_t i = 0; i < found.size(); ++i) {
        const Expected& e = c.findings[i];
        EXPECT_EQ(found[i].Name, e.name) << found[i].Text;
        EXPECT_NE(found[i].Text.find(e.says), std::string::npos) << found[i].Text;
    }
}

// Each row becomes a test of its own, so a new case needs just a row in the table.
INSTANTIATE_TEST_SUITE_P(Answerbacks, Checks, ::testing::ValuesIn(CheckCases), test::CaseName);

}  // namespace
}  // namespace corvane
