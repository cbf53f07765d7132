// The code sheet's content: what the teleprinter prints, what each byte
// stands for, and the HEX records.
#include "code_sheet.h"

#include <gtest/gtest.h>

#include "cases.h"
#include "image_of.h"
#include "intel_hex.h"
#include "subprocess.h"

namespace corvane {
namespace {

using test::CaseName;
using test::ImageOf;

struct PrintedCase {
    const char* name;
    const char* text;                  // encoded to the image
    std::vector<std::string> printed;  // in figures shift, as after sending WRU
    bool shiftUnknown = false;
    std::vector<std::string> printedInLetters = {};  // when it differs
};

void PrintTo(const PrintedCase& c, std::ostream* os) { *os << c.name; }

class PrintedText : public ::testing::TestWithParam<PrintedCase> {};

TEST_P(PrintedText, FollowsTheCodes) {
    const PrintedCase& c = GetParam();
    const CodeSheet sheet = MakeCodeSheet("Noname", "2026-12-16", c.text, EncodeText(c.text));
    EXPECT_EQ(sheet.Printed, c.printed);
    EXPECT_EQ(sheet.ShiftUnknownAtStart, c.shiftUnknown);
    EXPECT_EQ(sheet.PrintedInLetters, c.printedInLetters);
    EXPECT_EQ(sheet.Text, c.text);
}

// clang-format off
const PrintedCase PrintedCases[] = {
    {"Empty", "", {""}},
    {"Typical", "]Q[7]ZXW", {"Q7ZXW"}},
    {"SpacesAndFigures", "]CALL [12]A B", {"CALL 12A B"}},
    {"CrLfStartsALine", "]AB<^CD", {"AB", "CD"}},
    {"LfCrStartsALineToo", "]AB^<CD", {"AB", "CD"}},
    {"ShiftInsideTheLineEnd", "]AB<[^7", {"AB", "7"}},
    {"EachLineFeedIsALine", "]A<^^^B", {"A", "", "", "B"}},
    {"EndsWithALineEnd", "]A<^", {"A", ""}},
    {"LoneCrIsNamed", "]AB<CD", {"AB[CR]CD"}},
    {"LoneLfIsNamed", "]AB^CD", {"AB[LF]CD"}},
    {"TwoCrsAlone", "]A<<B", {"A[CR][CR]B"}},
    {"FiguresCaseNamed", "]A[*~|7", {"A[WRU][BELL][DEGREES]7"}},
    // The editor lets a letter follow figures without a LTRS (after a
    // backspace over FIGS): the teleprinter still prints the figure.
    {"LetterInFiguresPrintsTheFigure", "[7A", {"7-"}},
    {"LettersHalfOfSharedCodes", "]DJF", {"DJF"}},
    {"SpaceAndLineEndsNeedNoShift", " <^", {" ", ""}},
    {"FigureBeforeAnyShift", "7]A", {"7A"}, true, {"UA"}},
    {"WruBeforeAnyShift", "*", {"[WRU]"}, true, {"D"}},
    {"LettersWithNoShift", "CORVANE<^", {":94=-,3", ""}, true, {"CORVANE", ""}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Texts, PrintedText, ::testing::ValuesIn(PrintedCases), CaseName);

TEST(CodeSheetRows, AllSpecialCodesThenTheEnd) {
    const std::string text = "]A []<^*~|";
    const CodeSheet sheet = MakeCodeSheet("call.bin", "2026-12-16", text, EncodeText(text));
    EXPECT_EQ(sheet.Name, "call.bin");
    EXPECT_EQ(sheet.Date, "2026-12-16");
    // clang-format off
    const std::vector<SheetRow> expected = {
        {"$00", "]", "LTRS", "1F", "", {1, 1, 1, 1, 1}, CodeKind::Letters},
        {"$01", "A", "letter A", "18", "", {1, 1, 0, 0, 0}, CodeKind::Letter},
        {"$02", "\u2423", "space", "04", "", {0, 0, 1, 0, 0}, CodeKind::Space},
        {"$03", "[", "FIGS", "1B", "", {1, 1, 0, 1, 1}, CodeKind::Figures},
        {"$04", "]", "LTRS", "1F", "", {1, 1, 1, 1, 1}, CodeKind::Letters},
        {"$05", "<", "CR", "02", "", {0, 0, 0, 1, 0}, CodeKind::CarriageReturn},
        {"$06", "^", "LF", "08", "", {0, 1, 0, 0, 0}, CodeKind::LineFeed},
        {"$07", "D", "letter D", "12", "", {1, 0, 0, 1, 0}, CodeKind::Letter},  // in letters: not WRU
        {"$08", "J", "letter J", "1A", "", {1, 1, 0, 1, 0}, CodeKind::Letter},
        {"$09", "F", "letter F", "16", "", {1, 0, 1, 1, 0}, CodeKind::Letter},
        {"$0A", "", "end", "00", "", {0, 0, 0, 0, 0}, CodeKind::End},
    };
    // clang-format on
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(sheet.Rows[i], expected[i]) << i;
    EXPECT_EQ(sheet.Rows[31],
              (SheetRow{"$1F", "", "after the end", "00", "", {}, CodeKind::AfterEnd}));
}

TEST(CodeSheetRows, FiguresCaseCodes) {
    const std::string text = "[*~|-6";
    const CodeSheet sheet = MakeCodeSheet("Noname", "", text, EncodeText(text));
    const char* meanings[] = {"FIGS", "WRU", "BELL", "DEGREES", "figure -", "figure 6", "end"};
    const char* symbols[] = {"[", "*", "~", "|", "-", "6", ""};
    const CodeKind kinds[] = {CodeKind::Figures, CodeKind::Wru,    CodeKind::Bell,
                              CodeKind::Degrees, CodeKind::Figure, CodeKind::Figure,
                              CodeKind::End};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(sheet.Rows[i].Meaning, meanings[i]) << i;
        EXPECT_EQ(sheet.Rows[i].Symbol, symbols[i]) << i;
        EXPECT_EQ(sheet.Rows[i].Kind, kinds[i]) << i;
    }
}

// A loaded image can hold bytes after its end, and bytes with bits 7 to 5
// set: the sheet reads their bits 4 to 0 as the teleprinter does (bytes
// above 1F were once rows of no code).
TEST(CodeSheetRows, BytesWithUpperBitsReadAsTheirCodeAndBytesAfterTheEnd) {
    const PromBytes image = ImageOf({0x1F, 0x41, 0xFF, 0xE0, 0x18, 0x1F});
    const CodeSheet sheet = MakeCodeSheet("odd.bin", "", "]A]", image);
    EXPECT_EQ(sheet.Rows[1],
              (SheetRow{"$01", "T", "letter T", "41", "bit 6", {0, 0, 0, 0, 1}, CodeKind::Letter}));
    // FF is LTRS, with all five holes.
    EXPECT_EQ(
        sheet.Rows[2],
        (SheetRow{"$02", "]", "LTRS", "FF", "bits 7 6 5", {1, 1, 1, 1, 1}, CodeKind::Letters}));
    EXPECT_EQ(sheet.Rows[3],
              (SheetRow{"$03", "", "end", "E0", "bits 7 6 5", {0, 0, 0, 0, 0}, CodeKind::End}));
    // Never sent, but the PROM holds it: its holes are shown.
    EXPECT_EQ(
        sheet.Rows[4],
        (SheetRow{"$04", "", "after the end", "18", "", {1, 1, 0, 0, 0}, CodeKind::AfterEnd}));
    EXPECT_EQ(sheet.Rows[5].Meaning, "after the end");
    EXPECT_EQ(sheet.Printed, std::vector<std::string>{"T"});
}

TEST(CodeSheetRows, EveryAddressAndTheExportsRecords) {
    const PromBytes image = EncodeText("]Q[7]ZXW");
    const CodeSheet sheet = MakeCodeSheet("Noname", "", "]Q[7]ZXW", image);
    for (int i = 0; i < PromSize; ++i) {
        char address[4];
        std::snprintf(address, sizeof address, "$%02X", i);
        EXPECT_EQ(sheet.Rows[i].Address, address);
    }
    EXPECT_EQ(sheet.HexRecords, HexRecords(image));
    EXPECT_EQ(sheet.HexRecords[0], ":100000001F1D1B1C1F11171900000000000000001D");
    // 1F + 1D + 1B + 1C + 1F + 11 + 17 + 19
    EXPECT_EQ(sheet.Checksum, "Checksum: 00D3");
}

// The sheet lists what the checks of telex practice find in the text.
TEST(CodeSheetFindings, AreTheChecksOfTheText) {
    const std::string text = "]ROMA [12 34";
    const CodeSheet sheet = MakeCodeSheet("Noname", "", text, EncodeText(text));
    ASSERT_EQ(sheet.Findings.size(), 2u);
    EXPECT_NE(sheet.Findings[0].find("does not start with CR LF"), std::string::npos);
    EXPECT_NE(sheet.Findings[1].find("'3' '4' after the space at symbol 10"), std::string::npos);
    const std::string good = "<^]ROMA";
    EXPECT_TRUE(MakeCodeSheet("Noname", "", good, EncodeText(good)).Findings.empty());
}

TEST(CodeSheetName, CanAlwaysBeDrawn) {
    // A file name in Latin-1 still gives a name that can be drawn, and the
    // valid characters of a name stay as they are.
    EXPECT_EQ(MakeCodeSheet("caf\xE9.bin", "", "", PromBytes{}).Name, "caf\uFFFD.bin");
    EXPECT_EQ(MakeCodeSheet("caf\u00E9.bin", "", "", PromBytes{}).Name, "caf\u00E9.bin");
    EXPECT_EQ(MakeCodeSheet("\u00E9t\xE9.bin", "", "", PromBytes{}).Name, "\u00E9t\uFFFD.bin");
}

TEST(CodeSheetDate, IsTodayInIsoForm) {
    // As date(1) gives it in the same time zone; the two are read a moment
    // apart, so a run across midnight may see two days.
    const std::string before = TodaysDate();
    const auto run = test::RunProgram({"date", "+%F"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string shown = run.output.substr(0, run.output.find('\n'));
    EXPECT_TRUE(shown == before || shown == TodaysDate()) << before << " vs " << shown;
}

}  // namespace
}  // namespace corvane
