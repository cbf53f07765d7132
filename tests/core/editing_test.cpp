// The editing rules: keys and buttons in, text, shift and displays out.
#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <iostream>
#include <random>
#include <string>

#include "bin_file.h"
#include "cases.h"
#include "print_work.h"
#include "sandbox.h"
#include "symbol_table.h"
#include "teleprinter.h"
#include "work.h"
#include "work_commands.h"

namespace corvane {
namespace {

using test::ButtonCount;
using test::WorkCommand;
using test::WorkCommands;

// Plays a script on a work: "{LTRS}" and the like run a command (RunWorkCommand),
// every other character is a key ("\b" is backspace).
void Play(Work& work, const std::string& script) {
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] != '{') {
            work.KeyPress(static_cast<unsigned char>(script[i]));
            continue;
        }
        const auto end = script.find('}', i);
        const std::string command = script.substr(i + 1, end - i - 1);
        i = end;
        ASSERT_TRUE(test::RunWorkCommandLine(work, command)) << "unknown command " << command;
    }
}

std::string Times(int n, const std::string& s) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Texts of 31 symbols in each shift, and a full one.
const std::string Letters31 = Times(30, "a");          // "]" and 30 letters
const std::string Figures31 = Times(30, "1");          // "[" and 30 figures
const std::string Unset31 = Times(31, " ");            // nothing shifted yet
const std::string LettersFull = Times(31, "a");        // "]" and 31 letters
const std::string FiguresFull = Times(31, "1");        // "[" and 31 figures
const std::string A30 = "]" + std::string(30, 'A');    // the text of Letters31
const std::string One30 = "[" + std::string(30, '1');  // the text of Figures31
const std::string A31 = "]" + std::string(31, 'A');
const std::string One31 = "[" + std::string(31, '1');

struct EditCase {
    const char* name;
    std::string script;
    std::string text;
    TShiftState shift;
    bool encoded = false;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class Editing : public ::testing::TestWithParam<EditCase> {};

TEST_P(Editing, TextShiftAndDisplaysFollowTheRules) {
    const EditCase& c = GetParam();
    Work work;
    Play(work, c.script);
    EXPECT_EQ(work.Text(), c.text);
    EXPECT_EQ(work.SymbolCount(), static_cast<int>(c.text.size()));
    EXPECT_EQ(work.Shift(), c.shift);
    EXPECT_EQ(work.Display().Strip, c.text + "_");
    EXPECT_EQ(work.Display().Counter, std::to_string(c.text.size()));
    EXPECT_EQ(work.Display().CounterRed, c.text.size() == 32);
    EXPECT_EQ(work.Encoded(), c.encoded);
}

// clang-format off
const EditCase EditCases[] = {
    {"Fresh", "", "", shUnset},
    {"TypedLowerCaseGetsShifts", "q7zxw", "]Q[7]ZXW", shLetters},
    {"SpaceFirstGetsNoShift", " ", " ", shUnset},
    {"LetterAfterSpaceStillShifts", " a", " ]A", shLetters},
    {"SpaceFitsEitherShift", "a 1 ", "]A [1 ", shFigures},
    {"FigureInFiguresNeedsNoShift", "12", "[12", shFigures},
    // The typed markers enter their codes alone, as their buttons do (they
    // once took a FIGS before them).
    {"TypedLettersSymbolNeedsNoFigures", "a]", "]A]", shLetters},
    // The shift is the one the text's last shift symbol sets.
    {"FigureAfterTypedLettersSymbol", "1]2", "[1][2", shFigures},
    {"WruAfterTypedLettersSymbol", "1]*", "[1][*", shFigures},
    {"TypedLettersSymbolFirstAlone", "]1", "][1", shFigures},
    {"TypedFiguresSymbolAloneThenLetter", "a[b", "]A[]B", shLetters},
    {"BackspaceOverFirstShiftUnsets", " 1\b\ba", " ]A", shLetters},
    {"BackspaceOverShiftAfterLineEnd", "{CR}{LF}1\b\bcorvane", "<^]CORVANE", shLetters},
    {"BackspaceOverOnlyFiguresShift", "{FIGS}\b", "", shUnset},
    {"BackspaceOverLettersAfterCrUnsets", "{CR}a\b\b1", "<[1", shFigures},
    {"TypedCrAloneAsTheButton", "a<", "]A<", shLetters},
    {"TypedLfAloneAsTheButton", "^", "^", shUnset},
    {"TypedCrLfNeedNoShift", "<^", "<^", shUnset},
    {"TypedLfInFiguresAlone", "1^", "[1^", shFigures},
    {"TypedFiguresSymbolInFiguresAlone", "1[", "[1[", shFigures},
    {"TypedLettersSymbolInFiguresAlone", "1]", "[1]", shLetters},
    {"CrButtonAddsNoShift", "a{CR}", "]A<", shLetters},
    {"LfButtonAddsNoShift", "{LF}", "^", shUnset},
    {"LtrsButton", "1{LTRS}", "[1]", shLetters},
    {"FigsButton", "a{FIGS}", "]A[", shFigures},
    {"WruButtonShiftsToFigures", "a{WRU}", "]A[*", shFigures},
    {"BellButtonFromUnset", "{BELL}", "[~", shFigures},
    {"DegreesButtonInFigures", "1{DEG}", "[1|", shFigures},
    {"TypedWruAsButton", "a*", "]A[*", shFigures},
    {"TypedBellAsButton", "a~", "]A[~", shFigures},
    {"TypedDegreesAsButton", "a|", "]A[|", shFigures},
    {"OutsideTheSetChangesNothing", "a!#_\r\t\x1b\x7f", "]A", shLetters},
    {"BackspaceOverFiguresShift", "a{FIGS}\b", "]A", shLetters},
    {"BackspaceOverDoubledFiguresShift", "{FIGS}{FIGS}\b", "[", shFigures},
    {"BackspaceOverLettersShift", "1{LTRS}\b", "[1", shFigures},
    {"BackspaceOverDoubledLettersShift", "{LTRS}{LTRS}\b", "]", shLetters},
    {"BackspaceOverOrdinarySymbol", "a1\b", "]A[", shFigures},
    {"BackspaceToEmptyUnsets", "a\b\b", "", shUnset},
    {"BackspaceOnEmptyDoesNothing", "a\b\b\b", "", shUnset},
    {"BackspaceToEmptyFromFigures", "{WRU}\b\b", "", shUnset},
    {"EncodeSetsEncoded", "a{ENC}", "]A", shLetters, true},
    // Only a change of the text makes a save encode again.
    {"IgnoredKeysKeepEncoded", "a{ENC}!#\r\x1b", "]A", shLetters, true},
    {"KeyClearsEncoded", "a{ENC}b", "]AB", shLetters},
    {"ButtonClearsEncoded", "a{ENC}{CR}", "]A<", shLetters},
    {"BackspaceClearsEncoded", "a{ENC}\b", "]", shLetters},
    {"BackspaceOnEmptyKeepsEncoded", "{ENC}\b", "", shUnset, true},
    // One symbol left.
    {"Letters31Figure", Letters31 + "1", A30 + "[", shFigures},
    {"Letters31Letter", Letters31 + "b", A30 + "B", shLetters},
    {"Letters31Space", Letters31 + " ", A30 + " ", shLetters},
    {"Letters31Wru", Letters31 + "{WRU}", A30 + "[", shFigures},
    {"Letters31Bell", Letters31 + "{BELL}", A30 + "[", shFigures},
    {"Letters31Degrees", Letters31 + "{DEG}", A30 + "[", shFigures},
    {"Letters31TypedCrFitsAlone", Letters31 + "<", A30 + "<", shLetters},
    {"Letters31CrButton", Letters31 + "{CR}", A30 + "<", shLetters},
    {"Figures31Letter", Figures31 + "a", One30 + "]", shLetters},
    {"Figures31Figure", Figures31 + "2", One30 + "2", shFigures},
    {"Figures31Wru", Figures31 + "{WRU}", One30 + "*", shFigures},
    {"Unset31Letter", Unset31 + "a", std::string(31, ' ') + "]", shLetters},
    {"Unset31Bell", Unset31 + "{BELL}", std::string(31, ' ') + "[", shFigures},
    // Full text.
    {"FullIgnoresLetter", LettersFull + "b", A31, shLetters},
    {"FullIgnoresFigure", LettersFull + "1", A31, shLetters},
    {"FullIgnoresSpace", FiguresFull + " ", One31, shFigures},
    {"FullIgnoresCrAndLf", LettersFull + "{CR}{LF}", A31, shLetters},
    {"FullLtrsLeavesShift", FiguresFull + "{LTRS}", One31, shFigures},
    {"FullFigsLeavesShift", LettersFull + "{FIGS}", A31, shLetters},
    {"FullLtrsThenBackspaceAndLetter", FiguresFull + "{LTRS}\ba", One30 + "]", shLetters},
    {"FullFigsThenBackspaceAndFigure", LettersFull + "{FIGS}\b1", A30 + "[", shFigures},
    {"FullWruLeavesShift", LettersFull + "{WRU}", A31, shLetters},
    {"FullBellLeavesShift", LettersFull + "{BELL}", A31, shLetters},
    {"FullDegreesLeavesShift", LettersFull + "{DEG}", A31, shLetters},
    {"FullKeysKeepEncoded", LettersFull + "{ENC}b1 ", A31, shLetters, true},
    {"FullButtonsKeepEncoded", LettersFull + "{ENC}{LTRS}{FIGS}{CR}{LF}{WRU}{BELL}{DEG}", A31, shLetters, true},
    {"FullThenShiftOnlyClearsEncoded", Letters31 + "{ENC}{WRU}", A30 + "[", shFigures},
    {"FullThenBackspace", LettersFull + "\b", A30, shLetters},
    {"FullOfButtons", Times(32, "{CR}"), std::string(32, '<'), shUnset},
    {"FullTwoSymbolsWru", Times(29, "a") + "{WRU}", "]" + std::string(29, 'A') + "[*", shFigures},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, Editing, ::testing::ValuesIn(EditCases), test::CaseName);

// With "FIGS after space" on, a figures-case printing character after a
// space in figures shift gets its FIGURES again.
class FigsAfterSpace : public ::testing::TestWithParam<EditCase> {};

TEST_P(FigsAfterSpace, FiguresGetTheirShiftAgainAfterASpace) {
    const EditCase& c = GetParam();
    Work work;
    const TypingOptions options{.figsAfterSpace = true};
    work.TypeUnder(options);
    Play(work, c.script);
    EXPECT_EQ(work.Text(), c.text);
    EXPECT_EQ(work.Shift(), c.shift);
    EXPECT_EQ(work.Display().Counter, std::to_string(c.text.size()));
    EXPECT_EQ(work.Display().CounterRed, c.text.size() == 32);
}

// clang-format off
const EditCase FigsAfterSpaceCases[] = {
    {"FigureAfterSpace", "1 2", "[1 [2", shFigures},
    {"EachSpace", "1 2 3", "[1 [2 [3", shFigures},
    {"OnlyTheFirstFigureAfterSpace", "12 34", "[12 [34", shFigures},
    {"TwoSpaces", "1  2", "[1  [2", shFigures},
    {"FiguresPunctuation", "1 -", "[1 [-", shFigures},
    {"TypedWru", "1 *", "[1 [*", shFigures},
    {"WruButton", "1 {WRU}", "[1 [*", shFigures},
    {"BellButton", "1 {BELL}", "[1 [~", shFigures},
    {"DegreesButton", "1 {DEG}", "[1 [|", shFigures},
    {"LineEndButtonsInBetween", "1 {CR}{LF}2", "[1 <^[2", shFigures},
    {"TypedLineEndsNeedNone", "1 <^2", "[1 <^[2", shFigures},
    {"FigsButtonNeedsNone", "1 {FIGS}2", "[1 [2", shFigures},
    {"TypedFiguresSymbolNeedsNone", "1 [2", "[1 [2", shFigures},
    {"TypedLettersSymbolNeedsNone", "1 ]", "[1 ]", shLetters},
    {"LtrsButtonNeedsNone", "1 {LTRS}", "[1 ]", shLetters},
    {"LetterAfterSpaceAsEver", "1 a", "[1 ]A", shLetters},
    {"SpaceInLettersAsEver", "a 1", "]A [1", shFigures},
    {"SpaceFirstAsEver", " 1", " [1", shFigures},
    {"BackspaceThenFigureAgain", "1 2\b\b3", "[1 [3", shFigures},
    {"BackspaceToTheSpace", "1 2\b\b", "[1 ", shFigures},
    {"OnlyTheShiftFits", Times(29, "1") + " 2", One30.substr(0, 30) + " [", shFigures},
    {"FullNothingMore", Times(30, "1") + " 2", One30 + " ", shFigures},
    {"WruOnlyTheShiftFits", Times(29, "1") + " {WRU}", One30.substr(0, 30) + " [", shFigures},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, FigsAfterSpace, ::testing::ValuesIn(FigsAfterSpaceCases),
                         test::CaseName);

// The work types under the options as they stand at each key.
TEST(FigsAfterSpaceOption, TurningItOnOrOffLeavesTheText) {
    Work work;
    TypingOptions options;
    work.TypeUnder(options);
    Play(work, "1 2");
    EXPECT_EQ(work.Text(), "[1 2");
    options.figsAfterSpace = true;
    EXPECT_EQ(work.Text(), "[1 2");
    Play(work, " 3");
    EXPECT_EQ(work.Text(), "[1 2 [3");
    options.figsAfterSpace = false;
    EXPECT_EQ(work.Text(), "[1 2 [3");
    Play(work, " 4");
    EXPECT_EQ(work.Text(), "[1 2 [3 4");
}

// What a key's outcome says, for the shell commands that refuse a key the
// window would ignore.
TEST(KeyOutcomes, SayWhetherTheKeyWasTaken) {
    struct Case {
        std::string before;
        char32_t key;
        KeyOutcome outcome;
    };
    const Case cases[] = {
        {"", 'q', KeyOutcome::Taken},          {"a", '7', KeyOutcome::Taken},
        {"", BackspaceKey, KeyOutcome::Taken},  // nothing to erase is no fault
        {"a", '!', KeyOutcome::NotASymbol},    {"a", U'\u00E8', KeyOutcome::NotASymbol},
        {"a", '\r', KeyOutcome::NotASymbol},   {LettersFull, 'b', KeyOutcome::NoRoom},
        {Letters31, '1', KeyOutcome::NoRoom},  // the FIGS shift fits, the figure not
        {Letters31, 'b', KeyOutcome::Taken},
    };
    for (const Case& c : cases) {
        Work work;
        Play(work, c.before);
        EXPECT_EQ(work.KeyPress(c.key), c.outcome) << c.before << " then " << int(c.key);
    }
}

// Long random sequences of keys (any code point) and buttons never break the
// invariants that the displays and the encoder rely on.
TEST(EditingRandomly, InvariantsHoldAfterEveryStep) {
    std::mt19937 random(test::TestSeed(20240611));
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const std::u32string likely = U" azAZ19*~|[]<^-+'_!\r\x1b\x7f";

    Work work;
    std::bitset<33> countsSeen;
    for (int step = 0; step < 50000; ++step) {
        std::string action;
        const int roll = pick(100);
        // Every other thousand steps mostly erase: backspace takes one
        // symbol at a time, so the way down passes every length.
        if ((step / 1000) % 2 == 1 && pick(4) != 0) {
            work.KeyPress(BackspaceKey);
            action = "key 8";
        } else if (roll < 25) {
            const WorkCommand& button = WorkCommands[pick(ButtonCount)];
            (work.*button.run)();
            action = std::string(button.name);
        } else {
            char32_t key = BackspaceKey;  // about as often as a symbol, so the text wanders
            if (roll >= 85)
                key = likely[pick(static_cast<int>(likely.size()))];
            else if (roll >= 70)
                key = static_cast<char32_t>(pick(0x80));
            else if (roll >= 60)
                key = static_cast<char32_t>(pick(0x110000));
            work.KeyPress(key);
            action = "key " + std::to_string(key);
        }
        SCOPED_TRACE("step " + std::to_string(step) + ": " + action);
        const auto& text = work.Text();
        ASSERT_EQ(work.SymbolCount(), static_cast<int>(text.size()));
        ASSERT_LE(text.size(), 32u);
        ASSERT_EQ(text.find_first_not_of(SymbolChars), std::string::npos) << text;
        ASSERT_EQ(work.Display().Strip, text + "_");
        ASSERT_EQ(work.Display().Counter, std::to_string(work.SymbolCount()));
        ASSERT_EQ(work.Display().CounterRed, work.SymbolCount() == 32);
        ASSERT_FALSE(work.Encoded());
        if (text.empty()) {
            ASSERT_EQ(work.Shift(), shUnset);
        }
        // Every symbol has a non-zero code, so the image ends where the text does.
        const PromBytes image = EncodeText(text);
        for (int i = 0; i < PromSize; ++i)
            ASSERT_EQ(image[i] != 0, i < work.SymbolCount()) << "byte " << i << " of " << text;
        countsSeen.set(text.size());
    }
    // The walk must have visited every length, the empty and the full text included.
    EXPECT_TRUE(countsSeen.all()) << countsSeen;
}

// Whatever the keys and buttons, and whatever was loaded before them, the
// image of the text prints exactly the strip's symbols, on a teleprinter in
// letters shift and on one in figures shift.
TEST(EditingRandomly, ImagePrintsWhatTheStripShows) {
    std::mt19937 random(test::TestSeed(20261217));
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const std::string keys = "aqzemw 1790-?.'/ \b\b\b[]<^*~|";
    const test::Sandbox sandbox;
    const std::string loaded = (sandbox / "loaded.bin").string();

    Work work;
    std::string lastText;  // a text of an earlier session, to load
    for (int session = 0; session < 4000; ++session) {
        std::string script;  // what this session did, to repeat a failure
        // Most sessions start afresh; the others load the image of an earlier
        // text into the work as the last session left it. Only a text with
        // a shift symbol is loaded: one without goes on in the shift it was
        // decoded in, which is the reader's to know.
        const bool load = pick(3) == 0 && lastText.find_first_of("[]") != std::string::npos;
        if (load) {
            ASSERT_TRUE(WriteBinFile(loaded, EncodeText(lastText)));
            ASSERT_TRUE(work.Load(loaded));
            ASSERT_EQ(work.Text(), lastText);
            script = "{load " + lastText + "}";
        } else {
            work = Work();
        }
        const int steps = 1 + pick(16);
        for (int step = 0; step < steps; ++step) {
            test::TakeRandomStep(work, pick, 4, keys, script);
            const PromBytes image = EncodeText(work.Text());
            ASSERT_EQ(test::PrintedBy(test::MachineShift::Letters, image), work.Text())
                << "after " << script;
            ASSERT_EQ(test::PrintedBy(test::MachineShift::Figures, image), work.Text())
                << "after " << script;
        }
        lastText = work.Text();
    }
}

}  // namespace
}  // namespace corvane
