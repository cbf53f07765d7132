// The code sheet as a PDF file, read back with poppler's tools: its text,
// and the holes of every tape row found on the rendered page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cases.h"
#include "code_sheet.h"
#include "image_of.h"
#include "rendered_page.h"
#include "sandbox.h"
#include "sheet_checks.h"
#include "sheet_page.h"
#include "subprocess.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using sheet::PaperSize;
using test::ImageOf;
using test::RenderedPage;
using test::Sandbox;

constexpr double Dpi = 144;

struct SheetCase {
    const char* name;
    const char* text;
    PromBytes image;
    PaperSize paper;
};

void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }

class SheetPdf : public ::testing::TestWithParam<SheetCase> {
protected:
    Sandbox folder;
};

TEST_P(SheetPdf, ShowsTheTextTheTableAndTheHoles) {
    const SheetCase& c = GetParam();
    const CodeSheet sheet = MakeCodeSheet("call.bin", "2026-12-16", c.text, c.image);
    const std::string pdf = (folder / "sheet.pdf").string();
    ASSERT_TRUE(sheet::WriteSheetPdf(pdf, sheet, c.paper));

    std::string problem;
    const auto page = test::RenderPdf(pdf, Dpi, problem);
    ASSERT_TRUE(page) << problem;
    EXPECT_EQ(page->pages, 1);
    EXPECT_NEAR(page->widthPt, c.paper.width, 0.5);
    EXPECT_NEAR(page->heightPt, c.paper.height, 0.5);
    test::ExpectSheetText(*page, sheet);
    // Element 1 at the left.
    const auto toElement1 = test::ExpectHoles(*page, sheet);
    ASSERT_TRUE(toElement1);
    EXPECT_EQ(toElement1->x, -1);
    // Everything within the margins.
    for (const test::Word& w : page->words) {
        EXPECT_GE(w.xMin, sheet::PdfMargin - 1) << w.text;
        EXPECT_LE(w.xMax, c.paper.width - sheet::PdfMargin + 1) << w.text;
        EXPECT_LE(w.yMax, c.paper.height - sheet::PdfMargin + 1) << w.text;
    }
}

constexpr PaperSize A4Landscape{sheet::A4.height, sheet::A4.width};
constexpr PaperSize A5{419.53, 595.28};

const SheetCase SheetCases[] = {
    // All seven special codes, and the letters that share WRU's, BELL's and
    // DEGREES's codes.
    {"SpecialCodes", "]AB<^[*~|]DJF ", EncodeText("]AB<^[*~|]DJF "), sheet::A4},
    {"ShortTextThenZeros", "]Q[7]ZXW", EncodeText("]Q[7]ZXW"), sheet::Letter},
    {"FullTextLandscape", "]ABCDEFGHIJKLMNOPQRSTUVWXYZ[1234",
     EncodeText("]ABCDEFGHIJKLMNOPQRSTUVWXYZ[1234"), A4Landscape},
    {"LoadedBytesAfterTheEnd", "]A", ImageOf({0x1F, 0x18, 0x41, 0x00, 0x1F, 0x1D, 0x15}), A5},
    {"Empty", "", PromBytes{}, sheet::A4},
};

INSTANTIATE_TEST_SUITE_P(Images, SheetPdf, ::testing::ValuesIn(SheetCases), test::CaseName);

TEST(SheetPdfFile, AFailedWriteLeavesTheOldFile) {
    Sandbox folder;
    const CodeSheet sheet = MakeCodeSheet("Noname", "2026-12-16", "]A", EncodeText("]A"));
    EXPECT_FALSE(sheet::WriteSheetPdf((folder / "missing/sheet.pdf").string(), sheet, sheet::A4));
    // A folder in the file's place cannot be replaced.
    fs::create_directory(folder / "taken.pdf");
    test::WriteFile(folder / "taken.pdf/keep", "kept");
    EXPECT_FALSE(sheet::WriteSheetPdf((folder / "taken.pdf").string(), sheet, sheet::A4));
    EXPECT_TRUE(fs::exists(folder / "taken.pdf/keep"));
    // Written over an older file, the new sheet replaces it whole.
    test::WriteFile(folder / "old.pdf", "old");
    ASSERT_TRUE(sheet::WriteSheetPdf((folder / "old.pdf").string(), sheet, sheet::A4));
    std::string problem;
    const auto page = test::RenderPdf((folder / "old.pdf").string(), 72, problem);
    ASSERT_TRUE(page) << problem;
    EXPECT_NE(page->text.find("Noname"), std::string::npos);
    // No temporary file is left beside them.
    EXPECT_EQ(test::Entries(folder.Path()), (std::vector<std::string>{"old.pdf", "taken.pdf"}));
}

// The locale's paper, whatever the environment that runs the test: LC_ALL
// would win over LC_PAPER, and US English is compiled into the sandbox, as
// a machine may have no locale but C.
TEST(SheetPaper, FollowsTheLocale) {
    Sandbox locales;
    const auto compiled = test::RunProgram(
        {"localedef", "-i", "en_US", "-f", "UTF-8", (locales / "en_US.UTF-8").string()});
    ASSERT_EQ(compiled.exitCode, 0) << compiled.output;
    struct Case {
        const char* locale;
        PaperSize paper;
    };
    // C and POSIX name no paper of their own: glibc gives A4.
    for (const Case& c : {Case{"C", sheet::A4}, Case{"en_US.UTF-8", sheet::Letter}}) {
        SCOPED_TRACE(c.locale);
        unsetenv("LC_ALL");
        setenv("LOCPATH", locales.Path().c_str(), 1);
        setenv("LC_PAPER", c.locale, 1);
        const PaperSize paper = sheet::DefaultPaperSize();
        EXPECT_NEAR(paper.width, c.paper.width, 1);
        EXPECT_NEAR(paper.height, c.paper.height, 1);
    }
}

}  // namespace
}  // namespace corvane
