// The checks of telex practice: a table of answerbacks, each with the
// findings it must give, by name, with the symbols they are about and what
// they say the far machine prints.
#include "answerback_checks.h"

#include <gtest/gtest.h>

#include "cases.h"

namespace corvane {
namespace {

struct Expected {
    const char* id;
    std::vector<int> positions;
    const char* says;  // a part of the finding's text
};

struct CheckCase {
    const char* name;
    const char* text;
    std::vector<Expected> findings;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name << " \"" << c.text << "\""; }

const char* const NotAtLineStart = "does not start with CR LF";

const CheckCase CheckCases[] = {
    {"good_answerback", "]<^CORVANE ZERO<^", {}},
    {"line_end_first_then_shift", "<^]CORVANE ZERO", {}},
    {"line_feed_before_return", "]^<CORVANE", {}},
    {"two_returns_before_the_feed", "<<^]CORVANE", {}},
    {"returns_after_the_first_shift", "]<<<^CORVANE", {}},
    {"feed_before_two_returns", "]^<<CORVANE", {}},
    {"returns_without_a_feed", "<<]CORVANE", {{"no-line-start", {}, NotAtLineStart}}},
    {"feed_alone", "^]CORVANE", {{"no-line-start", {}, NotAtLineStart}}},
    {"figures_with_their_shift_after_space", "<^]ROMA [12 [34", {}},
    {"empty", "", {{"no-line-start", {}, NotAtLineStart}}},
    {"no_line_start", "]CORVANE ZERO", {{"no-line-start", {}, NotAtLineStart}}},
    {"return_without_feed", "]<CORVANE", {{"no-line-start", {}, NotAtLineStart}}},
    {"wru_button", "<^]ZERO[*", {{"holds-wru", {9}, "WRU (FIGS D) at symbol 9"}}},
    {"d_in_figures_is_wru",
     "<^[1D",
     {{"holds-wru", {5}, "at symbol 5"},
      {"in-other-shift",
       {5},
       "'D' (symbol 5) stands in figures shift: a teleprinter prints WRU there"}}},
    {"wru_before_any_shift",
     "<^*",
     {{"holds-wru", {3}, "at symbol 3"}, {"no-shift-before", {3}, "prints 'D' there"}}},
    {"wru_in_letters_is_d",
     "<^]D*",
     {{"in-other-shift",
       {5},
       "WRU (symbol 5) stands in letters shift: a teleprinter prints 'D' there"}}},
    // Every one, not only the first (once only the first with no shift at
    // all was told).
    {"figures_in_letters",
     "<^]CORVANE 12",
     {{"in-other-shift",
       {12},
       "'1' (symbol 12) stands in letters shift: a teleprinter prints 'Q' there"},
      {"in-other-shift",
       {13},
       "'2' (symbol 13) stands in letters shift: a teleprinter prints 'W' there"}}},
    {"a_letter_in_figures",
     "<^[12A",
     {{"in-other-shift",
       {6},
       "'A' (symbol 6) stands in figures shift: a teleprinter prints '-' there"}}},
    {"longer_than_drum", "<^]CORVANE ZERO ZUZAR", {{"longer-than-drum", {}, "21 codes"}}},
    {"twenty_fit_the_drum", "<^]CORVANE ZERO ZUZA", {}},
    {"full_prom", "<^]CORVANE ZERO ZUZAR ROMA ITALY", {{"longer-than-drum", {}, "32 codes"}}},
    {"letters_without_shift",
     "<^CORVANE",
     {{"no-shift-before",
       {3},
       "'C' (symbol 3) has no shift before it: a teleprinter in figures shift prints ':' there"},
      {"no-shift-before", {4}, "'O' (symbol 4)"},
      {"no-shift-before", {5}, "'R' (symbol 5)"},
      {"no-shift-before", {6}, "'V' (symbol 6)"},
      {"no-shift-before", {7}, "'A' (symbol 7)"},
      {"no-shift-before", {8}, "'N' (symbol 8)"},
      {"no-shift-before", {9}, "'E' (symbol 9)"}}},
    {"figures_without_shift",
     "<^12",
     {{"no-shift-before",
       {3},
       "'1' (symbol 3) has no shift before it: a teleprinter in letters shift prints 'Q' there"},
      {"no-shift-before",
       {4},
       "'2' (symbol 4) has no shift before it: a teleprinter in letters shift prints 'W' there"}}},
    {"bell_without_shift",
     "<^~",
     {{"no-shift-before",
       {3},
       "BELL (symbol 3) has no shift before it: a teleprinter in letters shift prints 'J'"}}},
    // A machine in figures shift, as after it sent WRU, takes D for WRU.
    {"d_without_shift",
     "<^D",
     {{"holds-wru", {3}, "at symbol 3"},
      {"no-shift-before", {3}, "figures shift prints WRU there"}}},
    {"every_unshifted_symbol_not_only_the_first",
     "<^AB]C",
     {{"no-shift-before", {3}, "'A'"}, {"no-shift-before", {4}, "'B'"}}},
    {"figure_after_space",
     "]<^CORVANE [12 34",
     {{"figure-after-space",
       {16, 17},
       "'3' '4' after the space at symbol 15: a receiver that "
       "unshifts on space prints 'E' 'R'"}}},
    {"after_each_space",
     "<^[12 3 45",
     {{"figure-after-space", {7}, "'3' after the space at symbol 6"},
      {"figure-after-space", {9, 10}, "'4' '5' after the space at symbol 8"}}},
    {"figures_case_signs_after_space",
     "<^[1 *~|.",
     {{"holds-wru", {6}, "at symbol 6"},
      {"figure-after-space",
       {6, 7, 8, 9},
       "WRU BELL DEGREES '.' after the space at symbol 5: a receiver that unshifts on space "
       "prints 'D' 'J' 'F' 'M'"}}},
    {"line_ends_do_not_end_the_run",
     "]<^A[1 <^2",
     {{"figure-after-space", {10}, "'2' after the space at symbol 7"}}},
    {"letters_after_space_are_fine", "<^]A B[1]C D", {}},
    {"space_in_letters_then_figures", "<^]A [1", {}},
    {"space_before_any_shift",
     "<^ 1",
     {{"no-shift-before", {4}, "'1'"}, {"figure-after-space", {4}, "after the space at symbol 3"}}},
    {"everything",
     "]ROMA [12 3*",
     {{"no-line-start", {}, NotAtLineStart},
      {"holds-wru", {12}, "at symbol 12"},
      {"figure-after-space", {11, 12}, "'3' WRU after the space at symbol 10"}}},
};

class Checks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(Checks, FindWhatTheAnswerbackHas) {
    const CheckCase& c = GetParam();
    const std::vector<Finding> found = CheckAnswerback(c.text);
    ASSERT_EQ(found.size(), c.findings.size()) << [&] {
        std::string all;
        for (const Finding& f : found) all += std::string(IdOf(f.Name)) + ": " + f.Text + "\n";
        return all;
    }();
    for (std::size_t i = 0; i < found.size(); ++i) {
        const Expected& e = c.findings[i];
        EXPECT_STREQ(IdOf(found[i].Name), e.id);
        EXPECT_EQ(found[i].Positions, e.positions) << e.id;
        EXPECT_NE(found[i].Text.find(e.says), std::string::npos) << found[i].Text;
        EXPECT_EQ(found[i].Note, found[i].Name == CheckName::LongerThanDrum);
    }
}

INSTANTIATE_TEST_SUITE_P(Answerbacks, Checks, ::testing::ValuesIn(CheckCases), test::CaseName);

}  // namespace
}  // namespace corvane
