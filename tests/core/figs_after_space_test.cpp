// "FIGS after space" against a teleprinter model of the tests' own: over
// thousands of random key and button sequences with the option on, the
// image prints exactly the strip's symbols on a machine that starts in
// letters, on one that starts in figures, and on receivers that return to
// letters after every space.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "cases.h"
#include "work.h"

namespace corvane {
namespace {

// The ITA 2 (Italian) table as the teleprinter prints it, written out here
// from the code table, not from the program's: code, letters case, figures
// case. "*", "~" and "|" are WRU, BELL and DEGREES as the strip shows them.
struct Row {
    std::uint8_t code;
    char letter, figure;
};
constexpr Row Ita2[] = {
    {0x04, ' ', ' '}, {0x18, 'A', '-'}, {0x13, 'B', '?'}, {0x0E, 'C', ':'}, {0x12, 'D', '*'},
    {0x10, 'E', '3'}, {0x16, 'F', '|'}, {0x0B, 'G', '%'}, {0x05, 'H', ';'}, {0x0C, 'I', '8'},
    {0x1A, 'J', '~'}, {0x1E, 'K', '('}, {0x09, 'L', ')'}, {0x07, 'M', '.'}, {0x06, 'N', ','},
    {0x03, 'O', '9'}, {0x0D, 'P', '0'}, {0x1D, 'Q', '1'}, {0x0A, 'R', '4'}, {0x14, 'S', '\''},
    {0x01, 'T', '5'}, {0x1C, 'U', '7'}, {0x0F, 'V', '='}, {0x19, 'W', '2'}, {0x17, 'X', '/'},
    {0x15, 'Y', '6'}, {0x11, 'Z', '+'}, {0x02, '<', '<'}, {0x08, '^', '^'},
};
constexpr std::uint8_t Ltrs = 0x1F, Figs = 0x1B, Space = 0x04;

// What a teleprinter prints for an image, up to its end mark, as strip
// symbols; the shift codes print nothing. One that unshifts on space goes
// to letters after every space.
std::string Printed(const PromBytes& image, bool startInFigures, bool unshiftOnSpace) {
    bool figures = startInFigures;
    std::string out;
    for (const std::uint8_t byte : image) {
        if (byte == 0) break;
        if (byte == Ltrs || byte == Figs) {
            figures = byte == Figs;
            continue;
        }
        for (const Row& row : Ita2)
            if (row.code == byte) out += figures ? row.figure : row.letter;
        if (byte == Space && unshiftOnSpace) figures = false;
    }
    return out;
}

std::string WithoutShifts(const std::string& text) {
    std::string out;
    for (const char c : text)
        if (c != '[' && c != ']') out += c;
    return out;
}

TEST(FigsAfterSpaceProperty, ImagePrintsTheStripOnEveryReceiver) {
    std::mt19937 random(test::TestSeed(20261217));
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const std::string keys = "aqz19-.*~|   \b\b\b<^[]";
    void (Work::*const buttons[])() = {&Work::PressLtrs,   &Work::PressFigs, &Work::PressCr,
                                       &Work::PressLf,     &Work::PressWru,  &Work::PressBell,
                                       &Work::PressDegrees};
    for (int session = 0; session < 3000; ++session) {
        Work work;
        work.SetFigsAfterSpace(true);
        std::string script;
        const int steps = 1 + pick(40);
        for (int step = 0; step < steps; ++step) {
            if (pick(5) == 0) {
                const int b = pick(7);
                (work.*buttons[b])();
                script += "{" + std::to_string(b) + "}";
            } else {
                const char key = keys[pick(static_cast<int>(keys.size()))];
                work.KeyPress(static_cast<unsigned char>(key));
                script += key == '\b' ? std::string("\\b") : std::string(1, key);
            }
        }
        const std::string strip = WithoutShifts(work.Text());
        const PromBytes image = EncodeText(work.Text());
        for (const bool figures : {false, true})
            for (const bool unshift : {false, true})
                ASSERT_EQ(Printed(image, figures, unshift), strip)
                    << "keys \"" << script << "\", text \"" << work.Text() << "\", starting in "
                    << (figures ? "figures" : "letters")
                    << (unshift ? ", unshifting on space" : "");
    }
}

// The model itself, on the cases that tell its rules apart.
TEST(TeleprinterModel, PrintsAsTheMachineDoes) {
    const PromBytes image = EncodeText("[12 34]AB");
    EXPECT_EQ(Printed(image, false, false), "12 34AB");
    EXPECT_EQ(Printed(image, false, true), "12 ERAB");
    EXPECT_EQ(Printed(EncodeText("QW"), false, false), "QW");
    EXPECT_EQ(Printed(EncodeText("QW"), true, false), "12");
}

}  // namespace
}  // namespace corvane
