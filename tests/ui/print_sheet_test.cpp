// File, Print code sheet... through the real print dialog, answered by the
// test, printing to a PDF file that is then read back.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>

#include "cases.h"
#include "code_sheet.h"
#include "dialog_answers.h"
#include "gtk_version.h"
#include "rendered_page.h"
#include "sandbox.h"
#include "sheet_checks.h"
#include "toolkit/application.h"
#include "toolkit/widgets.h"
#include "toolkit_state.h"
#include "ucoder.h"

namespace corvane {
namespace {

using test::CancelPrint;
using test::Choose;
using test::Entries;
using test::LineCount;
using test::PrintToFile;
using test::ReplaceFile;
using test::Sandbox;
using test::SeenDialog;
using test::Step;

class PrintSheet : public ::testing::Test {
protected:
    PrintSheet() {
        // Printing to a file needs no print server; the CUPS backend, on a
        // machine without a system bus, only warns (which is fatal here).
        g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
        form.Show();
        test::HandlePendingEvents();
    }

    std::vector<SeenDialog> Run(const char* item, std::vector<Step> steps = {}) {
        return test::RunMenuEntry(form, item, std::move(steps));
    }

    void Type(char32_t key) { form.FormKeyPress(form, key); }

    // Every special code through its button, then a letter and a figure.
    void TypeSpecialCodes() {
        Type('a');
        form.BCRClick();
        form.BLFClick();
        form.BWRUClick();
        form.BBELClick();
        form.BDEGClick();
        form.BLTRSClick();
        Type('a');
        form.BFIGSClick();
        Type('7');
    }

    CodeSheet SheetOfWork(const std::string& name) const {
        return MakeCodeSheet(name, TodaysDate(), form.Answerback.Text(), form.Answerback.Image());
    }

    Sandbox sandbox;
    test::WorkingDirectory workingDirectory{sandbox.Path()};
    TForm1 form;
};

struct PaperCase {
    const char* name;
    const char* paper;  // as GTK names it
    bool landscape;
    double width, height;  // points, of the paper upright
};

void PrintTo(const PaperCase& c, std::ostream* os) { *os << c.name; }

class PrintToPaper : public PrintSheet, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(PrintToPaper, WritesTheSheetOnThePaperChosen) {
    const PaperCase& c = GetParam();
    TypeSpecialCodes();
    const std::string pdf = (sandbox / "sheet.pdf").string();
    const auto seen = Run("MPRINTSHEET", {PrintToFile(pdf, c.paper, c.landscape)});
    ASSERT_EQ(seen.size(), 1u);
    // Encoded first, as a save is.
    EXPECT_TRUE(form.Answerback.Encoded());
    EXPECT_EQ(LineCount(form.MDUMP), 5);

    std::string problem;
    const auto page = test::RenderPdf(pdf, 144, problem);
    ASSERT_TRUE(page) << problem;
    EXPECT_EQ(page->pages, 1);
    const bool across = c.landscape && !test::LandscapePrintedUpright();
    EXPECT_NEAR(page->widthPt, across ? c.height : c.width, 1);
    EXPECT_NEAR(page->heightPt, across ? c.width : c.height, 1);
    const CodeSheet sheet = SheetOfWork("Noname");
    EXPECT_EQ(sheet.Printed, (std::vector<std::string>{"A", "[WRU][BELL][DEGREES]A7"}));
    test::ExpectSheetText(*page, sheet);
    // A landscape page printed upright has the drawing turned a quarter to
    // the left: element 1 towards the bottom.
    const auto toElement1 = test::ExpectHoles(*page, sheet);
    ASSERT_TRUE(toElement1);
    const bool turned = c.landscape && test::LandscapePrintedUpright();
    EXPECT_EQ(toElement1->x, turned ? 0 : -1);
    EXPECT_EQ(toElement1->y, turned ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Papers, PrintToPaper,
                         ::testing::Values(PaperCase{"A4", "iso_a4", false, 595.3, 841.9},
                                           PaperCase{"Letter", "na_letter", false, 612, 792},
                                           PaperCase{"A4Landscape", "iso_a4", true, 595.3, 841.9}),
                         test::CaseName);

// The dialog proposes the work's name, beside the program's working folder;
// the heading names the work's file as the title does.
TEST_F(PrintSheet, ProposesTheWorksName) {
    Type('q');
    Run("MSAVEBIN", {Choose(sandbox.Path(), "call.bin")});
    const auto seen = Run("MPRINTSHEET", {PrintToFile()});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].proposed, (sandbox / "call.pdf").string());
    std::string problem;
    const auto page = test::RenderPdf((sandbox / "call.pdf").string(), 72, problem);
    ASSERT_TRUE(page) << problem;
    test::ExpectSheetText(*page, SheetOfWork("call.bin"));
}

// A second print proposes the folder printed to last and keeps the paper.
TEST_F(PrintSheet, SecondPrintRemembersFolderAndPaper) {
    Type('q');
    std::filesystem::create_directory(sandbox / "sheets");
    const std::string first = (sandbox / "sheets" / "first.pdf").string();
    ASSERT_EQ(Run("MPRINTSHEET", {PrintToFile(first, "na_letter")}).size(), 1u);
    const auto seen = Run("MPRINTSHEET", {PrintToFile()});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].proposed, (sandbox / "sheets" / "Noname.pdf").string());
    std::string problem;
    const auto page = test::RenderPdf(seen[0].proposed, 72, problem);
    ASSERT_TRUE(page) << problem;
    EXPECT_NEAR(page->widthPt, 612, 1);
    EXPECT_NEAR(page->heightPt, 792, 1);
}

// Printing onto an existing file asks first; replaced, it holds the sheet.
TEST_F(PrintSheet, ReplacesAnExistingFileWhenTold) {
    Type('q');
    test::WriteFile(sandbox / "Noname.pdf", "old");
    const auto seen = Run("MPRINTSHEET", {PrintToFile(), ReplaceFile()});
    ASSERT_EQ(seen.size(), 2u);
    std::string problem;
    const auto page = test::RenderPdf((sandbox / "Noname.pdf").string(), 72, problem);
    ASSERT_TRUE(page) << problem;
    test::ExpectSheetText(*page, SheetOfWork("Noname"));
}

// Under another wiring and US TTY the sheet is the work's as the options
// read it: its heading names both, its bytes are the chip's, its symbols
// the US ones.
TEST_F(PrintSheet, NamesTheWiringAndTheCodeTableOfTheWindow) {
    Run("MWIRINGBIT0INV");
    Run("MTABLEUS");
    Type('q');
    form.BBELClick();
    ASSERT_EQ(form.Answerback.Text(), "]Q[~");
    const auto seen = Run("MPRINTSHEET", {PrintToFile()});
    ASSERT_EQ(seen.size(), 1u);
    std::string problem;
    const auto page = test::RenderPdf((sandbox / "Noname.pdf").string(), 72, problem);
    ASSERT_TRUE(page) << problem;
    for (const char* named :
         {"32 codes in US TTY; wiring:", "Element 1 at bit 0 with marks read as 0"})
        EXPECT_NE(page->text.find(named), std::string::npos) << page->text;
    // Q (11101) and S (10100) with the elements reversed and inverted.
    EXPECT_EQ(form.Answerback.Image()[1], 0x08);
    EXPECT_EQ(form.Answerback.Image()[3], 0x1A);
    const CodeSheet sheet = MakeCodeSheet(form.Answerback, TodaysDate());
    EXPECT_EQ(sheet.Printed, std::vector<std::string>{"Q[BELL]"});
    test::ExpectSheetText(*page, sheet);
}

TEST_F(PrintSheet, CancelledPrintWritesNothing) {
    TypeSpecialCodes();
    const auto seen = Run("MPRINTSHEET", {CancelPrint()});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(form.Answerback.Encoded());
    EXPECT_TRUE(Entries(sandbox.Path()).empty());
    EXPECT_EQ(form.Caption(), "Corvane/200 ZERO Zuzar");
}

}  // namespace
}  // namespace corvane
