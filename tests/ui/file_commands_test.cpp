// File, Load BIN file, Save BIN file and Export IHEX file through the real
// file dialogs, answered by the test, on real files in real folders.
#include <fcntl.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "dialog_answers.h"
#include "faults.h"
#include "image_file.h"
#include "image_of.h"
#include "sandbox.h"
#include "subprocess.h"
#include "teleprinter.h"
#include "telex_oracle.h"
#include "toolkit/application.h"
#include "toolkit/clipboard.h"
#include "toolkit/widgets.h"
#include "toolkit_state.h"
#include "ucoder.h"

namespace corvane {
namespace {

using test::BinFileOf;
using test::CancelDialog;
using test::Choose;
using test::DismissMessage;
using test::Entries;
using test::IsRerun;
using test::KeepOldFile;
using test::LineCount;
using test::LineOf;
using test::ReadFile;
using test::ReplaceFile;
using test::RerunThisTest;
using test::Sandbox;
using test::SeenDialog;
using test::SeenFilter;
using test::Step;
using test::WriteFile;

const std::string Title = "Corvane/200 ZERO Zuzar";

// The image of "]Q[7]ZXW", as typed with the keys q7zxw.
const std::string QImage = BinFileOf("\x1F\x1D\x1B\x1C\x1F\x11\x17\x19");
const std::string QDumpLine = "$00  1F 1D 1B 1C 1F 11 17 19 ";

// A file name as part of a test's name.
std::string NameOfCase(std::string_view text) {
    std::string name;
    for (const char c : text) name += g_ascii_isalnum(c) ? c : '_';
    return name.empty() ? "Empty" : name;
}

class FileCommands : public ::testing::Test {
protected:
    FileCommands() {
        form.Show();
        test::HandlePendingEvents();
    }

    void Type(std::string_view keys) {
        for (const char c : keys) {
            char32_t key = static_cast<unsigned char>(c);
            form.FormKeyPress(form, key);
        }
    }

    std::vector<SeenDialog> Run(const char* item, std::vector<Step> steps = {}) {
        return test::RunMenuEntry(form, item, std::move(steps));
    }

    std::vector<std::string> Dump() const {
        std::vector<std::string> lines;
        for (int i = 0; i < LineCount(form.MDUMP); ++i) lines.push_back(LineOf(form.MDUMP, i));
        return lines;
    }

    void ExpectText(const std::string& text, const char* counter) {
        EXPECT_EQ(form.Answerback.Text(), text);
        EXPECT_EQ(form.Label1.Caption(), text + "_");
        EXPECT_EQ(form.LCOUNT.Caption(), counter);
    }

    // The working directory, where the dialogs start.
    Sandbox sandbox;
    test::WorkingDirectory workingDirectory{sandbox.Path()};
    TForm1 form;
};

struct SaveCase {
    const char* typed;
    const char* written;
    const char* title;
    const char* proposedNext;
};

class SaveBin : public FileCommands, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveBin, WritesTheImageAndNamesTheWork) {
    const SaveCase& c = GetParam();
    const Sandbox target;
    Type("q7zxw");
    auto seen = Run("MSAVEBIN", {Choose(target.Path(), c.typed)});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Save as...");
    EXPECT_EQ(seen[0].folder, sandbox.Path());
    EXPECT_EQ(seen[0].proposed, "Noname.bin");
    EXPECT_EQ(seen[0].filters, (std::vector<SeenFilter>{{"BIN Files", {}}, {"All files", {}}}));
    // The whole image, and no temporary file left beside it.
    EXPECT_EQ(Entries(target.Path()), std::vector<std::string>{c.written});
    EXPECT_EQ(ReadFile(target / c.written), QImage);
    EXPECT_EQ(form.Caption(), c.title);
    EXPECT_EQ(Dump().size(), 5u);  // encoded before the dialog

    // The next save proposes the work's name and, the text unchanged, does
    // not encode again.
    seen = Run("MSAVEBIN", {CancelDialog()});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].proposed, c.proposedNext);
    EXPECT_EQ(Dump().size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SaveBin,
    ::testing::Values(
        SaveCase{"test.bin", "test.bin", "Corvane/200 ZERO Zuzar - test.bin", "test.bin"},
        SaveCase{"call", "call.bin", "Corvane/200 ZERO Zuzar - call.bin", "call.bin"},
        SaveCase{"image.rom", "image.rom", "Corvane/200 ZERO Zuzar - image.bin", "image.bin"}),
    [](const auto& info) { return NameOfCase(info.param.typed); });

TEST_F(FileCommands, CancelledSaveHasStillEncoded) {
    Type("q7zxw");
    Run("MSAVEBIN", {CancelDialog()});
    const auto dump = Dump();
    ASSERT_EQ(dump.size(), 5u);
    EXPECT_EQ(dump[1], QDumpLine);
    EXPECT_TRUE(form.Answerback.Encoded());
    EXPECT_TRUE(Entries(sandbox.Path()).empty());
    EXPECT_EQ(form.Caption(), Title);
}

struct OverwriteCase {
    const char* typed;
    bool replace;
};

class OverwriteQuestion : public FileCommands,
                          public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(OverwriteQuestion, IsAskedAboutTheFinalName) {
    const OverwriteCase& c = GetParam();
    // "call" without extension stands beside call.bin: typing "call" means
    // call.bin, and the question must be about that file.
    WriteFile(sandbox / "call", "other file");
    WriteFile(sandbox / "call.bin", "old contents");
    Type("q7zxw");
    std::vector<Step> steps{Choose(sandbox.Path(), c.typed)};
    if (c.replace) {
        steps.push_back(ReplaceFile());
    } else {
        // Declined, the dialog stays open for another name.
        steps.push_back(KeepOldFile());
        steps.push_back(CancelDialog());
    }
    const auto seen = Run("MSAVEBIN", steps);
    ASSERT_GE(seen.size(), 2u);
    // The name in quotes, straight (GTK 2) or curly (GTK 3).
    const std::string& question = seen[1].text;
    EXPECT_TRUE(question.find("\"call.bin\"") != std::string::npos ||
                question.find("\u201Ccall.bin\u201D") != std::string::npos)
        << question;
    EXPECT_EQ(ReadFile(sandbox / "call.bin"), c.replace ? QImage : "old contents");
    EXPECT_EQ(ReadFile(sandbox / "call"), "other file");
    EXPECT_EQ(Entries(sandbox.Path()), (std::vector<std::string>{"call", "call.bin"}));
    EXPECT_EQ(form.Caption(), c.replace ? Title + " - call.bin" : Title);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OverwriteQuestion,
    ::testing::Values(OverwriteCase{"call.bin", false}, OverwriteCase{"call.bin", true},
                      OverwriteCase{"call", false}, OverwriteCase{"call", true}),
    [](const auto& info) {
        return NameOfCase(info.param.typed) + (info.param.replace ? "_Replace" : "_Keep");
    });

struct ExportCase {
    const char* keys;
    const char* file;
};

class ExportHex : public FileCommands, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(ExportHex, WritesThreeRecords) {
    Type(GetParam().keys);
    const auto seen = Run("MSAVEIHEX", {Choose(sandbox.Path(), "prom")});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Save as...");
    EXPECT_EQ(seen[0].proposed, "Noname.hex");
    EXPECT_EQ(seen[0].filters, (std::vector<SeenFilter>{{"HEX Files", {}}, {"All files", {}}}));
    EXPECT_EQ(Entries(sandbox.Path()), std::vector<std::string>{"prom.hex"});
    EXPECT_EQ(ReadFile(sandbox / "prom.hex"), GetParam().file);
    EXPECT_EQ(form.Caption(), Title);
}

INSTANTIATE_TEST_SUITE_P(
    Images, ExportHex,
    ::testing::Values(ExportCase{"",
                                 ":1000000000000000000000000000000000000000F0\n"
                                 ":1000100000000000000000000000000000000000E0\n"
                                 ":00000001FF\n"},
                      ExportCase{"q7zxw",
                                 ":100000001F1D1B1C1F11171900000000000000001D\n"
                                 ":1000100000000000000000000000000000000000E0\n"
                                 ":00000001FF\n"}),
    [](const auto& info) { return NameOfCase(info.param.keys); });

// The bytes of a chip that holds `codes` (element 1 in bit 4, a mark 1, as
// the code table writes them) in another wiring, with the tests' own bit
// arithmetic; the end code after them.
std::string WiredBytes(const std::vector<int>& codes, bool elementOneAtBit0, bool marksReadAsZero) {
    std::string read(32, marksReadAsZero ? '\x1F' : '\0');
    for (std::size_t i = 0; i < codes.size(); ++i) {
        int code = codes[i];
        if (elementOneAtBit0) {
            int reversed = 0;
            for (int bit = 0; bit < 5; ++bit) reversed |= (code >> bit & 1) << (4 - bit);
            code = reversed;
        }
        read[i] = static_cast<char>(marksReadAsZero ? code ^ 0x1F : code);
    }
    return read;
}

// A chip read of letters-case symbols in another wiring.
std::string ReadInWiring(std::string_view symbols, bool elementOneAtBit0, bool marksReadAsZero) {
    std::vector<int> codes;
    for (const char c : symbols) codes.push_back(static_cast<int>(test::LettersCase.find(c)));
    return WiredBytes(codes, elementOneAtBit0, marksReadAsZero);
}

// A read of a chip that holds element 1 in bit 0, made with the tests' own
// bit arithmetic: Options, Wiring reads the same bytes again (the text
// changes, the bytes do not), and a save writes them back as they were.
TEST_F(FileCommands, WiringEntriesReadALoadedReadAgainAndSaveItsOwnBytes) {
    const std::string text = "<^]CORVANE";
    const std::string read = ReadInWiring(text, true, false);
    WriteFile(sandbox / "read.bin", read);
    // Reversed, CR LF is LF CR: it starts as an answerback either way, so
    // the load has nothing to say.
    ASSERT_EQ(Run("MLOAD", {Choose(sandbox.Path(), "read.bin")}).size(), 1u);
    const std::string asBit4 = form.Answerback.Text();
    EXPECT_NE(asBit4, text);

    Run("MWIRINGBIT0");
    ExpectText(text, "10");
    Run("MSAVEBIN", {Choose(sandbox.Path(), "saved.bin")});
    EXPECT_EQ(ReadFile(sandbox / "saved.bin"), read);

    Run("MWIRINGBIT4");
    ExpectText(asBit4, "10");
    EXPECT_EQ(std::string(form.Answerback.Image().begin(), form.Answerback.Image().end()), read);
}

struct SuggestionCase {
    const char* chosen;   // the Wiring entry picked before the load
    const char* written;  // the entry of the wiring that the read was made in
    bool bit0, inverted;  // that wiring
    const char* phrase;   // as the note and its button name it
};

class LoadSuggestion : public FileCommands, public ::testing::WithParamInterface<SuggestionCase> {};

// A read that does not start as an answerback through the chosen wiring,
// but does through another: the note names it, and its button switches the
// Wiring submenu to it and reads the same bytes again; OK keeps the wiring.
// CR and LF are each other reversed, so a read in the reverse element order
// starts as an answerback either way: the wiring suggested is the one with
// the marks read the other way.
TEST_P(LoadSuggestion, NamesTheWiringThatReadsItAndItsButtonSwitchesToIt) {
    const SuggestionCase& c = GetParam();
    const std::string text = "]<^CORVANE";
    const std::string read = ReadInWiring(text, c.bit0, c.inverted);
    WriteFile(sandbox / "read.bin", read);
    Run(c.chosen);
    const std::string button = std::string("Read with ") + c.phrase;

    auto seen = Run("MLOAD", {Choose(sandbox.Path(), "read.bin"), DismissMessage()});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[1].text.find(std::string("with ") + c.phrase + " it reads '" + text + "'."),
              std::string::npos)
        << seen[1].text;
    ASSERT_EQ(seen[1].buttons.size(), 2u);
    EXPECT_EQ(seen[1].buttons.front(), button);
    EXPECT_TRUE(form.Find<ui::MenuItem>(c.chosen).Checked());
    EXPECT_NE(form.Answerback.Text(), text);

    seen = Run("MLOAD", {Choose(sandbox.Path(), "read.bin"), test::PressButton(button)});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(form.Find<ui::MenuItem>(c.written).Checked());
    EXPECT_FALSE(form.Find<ui::MenuItem>(c.chosen).Checked());
    ExpectText(text, "10");
    Run("MSAVEBIN", {Choose(sandbox.Path(), "saved.bin")});
    EXPECT_EQ(ReadFile(sandbox / "saved.bin"), read);
}

INSTANTIATE_TEST_SUITE_P(
    Wirings, LoadSuggestion,
    ::testing::Values(
        SuggestionCase{"MWIRINGBIT4", "MWIRINGBIT4INV", false, true,
                       "element 1 at bit 4 and marks read as 0"},
        SuggestionCase{"MWIRINGBIT0", "MWIRINGBIT0INV", true, true,
                       "element 1 at bit 0 and marks read as 0"},
        SuggestionCase{"MWIRINGBIT4INV", "MWIRINGBIT4", false, false, "element 1 at bit 4"},
        SuggestionCase{"MWIRINGBIT0INV", "MWIRINGBIT0", true, false, "element 1 at bit 0"}),
    [](const auto& info) { return std::string(info.param.chosen).substr(1); });

// Under US TTY the WRU and DEGREES buttons are greyed out and BELL is FIGS S
// (its Italian code is FIGS J); a typed text stays, encoded again.
TEST_F(FileCommands, UsCodeTableGreysWruAndDegreesAndEncodesBellAgain) {
    auto sensitive = [](const ui::Button& button) {
        return gtk_widget_is_sensitive(ui::Widget(button)) == TRUE;
    };
    test::ClickButton(form.BBEL);
    ExpectText("[~", "2");
    EXPECT_EQ(form.Answerback.Image()[1], 0x1A);
    Run("MTABLEUS");
    ExpectText("[~", "2");
    EXPECT_EQ(form.Answerback.Image()[1], 0x14);
    EXPECT_FALSE(sensitive(form.BWRU));
    EXPECT_FALSE(sensitive(form.BDEG));
    EXPECT_TRUE(sensitive(form.BBEL));
    test::ClickButton(form.BBEL);
    EXPECT_EQ(form.Answerback.Image()[2], 0x14);
    Run("MTABLEITALIAN");
    EXPECT_EQ(form.Answerback.Image()[1], 0x1A);
    EXPECT_TRUE(sensitive(form.BWRU));
    EXPECT_TRUE(sensitive(form.BDEG));
}

struct WiredCase {
    const char* entry;  // of the Wiring submenu
    bool bit0, inverted;
};

class UnderAnotherWiring : public FileCommands, public ::testing::WithParamInterface<WiredCase> {};

// Another wiring, and US TTY: every part of the window reads and writes
// through them. The keys and buttons type US figures, the dump, the BIN, the
// HEX and the S-record (read back by srec_cat) hold the chip's bytes of the
// tests' own arithmetic, the checks read ';' as V and BELL as S, a read of
// that chip verifies, a plan for a blank one loads back as the text, and the
// sound sends the codes (not the bytes) in time order, as minimodem hears
// them.
TEST_P(UnderAnotherWiring, EveryPartWorksThroughItAndUsTty) {
    const WiredCase& c = GetParam();
    Run(c.entry);
    Run("MTABLEUS");
    test::ClickButton(form.BCR);
    test::ClickButton(form.BLF);
    Type("cq 1 ;");
    test::ClickButton(form.BBEL);
    const std::string text = "<^]CQ [1 ;~";
    ExpectText(text, "11");
    const auto letter = [](char c) { return static_cast<int>(test::LettersCase.find(c)); };
    // US TTY: ';' is FIGS V and BELL is FIGS S.
    const std::vector<int> codes = {letter('<'), letter('^'), letter(']'), letter('C'),
                                    letter('Q'), letter(' '), letter('['), letter('Q'),
                                    letter(' '), letter('V'), letter('S')};
    const std::string chip = WiredBytes(codes, c.bit0, c.inverted);
    EXPECT_EQ(std::string(form.Answerback.Image().begin(), form.Answerback.Image().end()), chip);

    Run("MENCODE");
    const std::vector<std::string> dump = Dump();
    ASSERT_GE(dump.size(), 4u);
    for (std::size_t row = 0; row < 4; ++row) {
        char line[8];
        std::snprintf(line, sizeof line, "$%02zX  ", row * 8);
        std::string want = line;
        for (std::size_t i = 0; i < 8; ++i) {
            std::snprintf(line, sizeof line, "%02X ",
                          static_cast<unsigned char>(chip[row * 8 + i]));
            want += line;
        }
        EXPECT_EQ(dump[dump.size() - 4 + row], want);
    }

    Run("MSAVEBIN", {Choose(sandbox.Path(), "call.bin")});
    EXPECT_EQ(ReadFile(sandbox / "call.bin"), chip);
    Run("MSAVEIHEX", {Choose(sandbox.Path(), "call.hex")});
    Run("MSAVESREC", {Choose(sandbox.Path(), "call.s19")});
    for (const auto& [file, format] :
         {std::pair{"call.hex", "-Intel"}, {"call.s19", "-motorola"}}) {
        const auto back = test::RunProgram(
            {"srec_cat", sandbox / file, format, "-o", sandbox / "back.bin", "-Binary"});
        ASSERT_EQ(back.exitCode, 0) << back.output;
        EXPECT_EQ(ReadFile(sandbox / "back.bin"), chip) << file;
    }

    Run("MCHECK");
    ASSERT_TRUE(form.FCHECK->Visible());
    ASSERT_EQ(LineCount(form.FCHECK->Memo1), 1);
    EXPECT_EQ(
        LineOf(form.FCHECK->Memo1, 0),
        "';' BELL after the space at symbol 9: a receiver that unshifts on space prints 'V' 'S'");

    WriteFile(sandbox / "read.bin", chip);
    Run("MVERIFY", {Choose(sandbox.Path(), "read.bin")});
    ASSERT_GE(LineCount(form.FVERIFY->Memo1), 2);
    EXPECT_EQ(LineOf(form.FVERIFY->Memo1, 1), "The chip holds the work's image, byte for byte.");
    WriteFile(sandbox / "blank.bin", std::string(32, '\0'));
    Run("MVERIFY", {Choose(sandbox.Path(), "blank.bin")});
    test::ClickButton(form.FVERIFY->BPLAN0, {Choose(sandbox.Path(), "plan.bin")});
    const std::string plan = ReadFile(sandbox / "plan.bin");
    EXPECT_EQ(plan.substr(0, text.size() + 1), chip.substr(0, text.size() + 1));

    Run("MSAVEWAV", {Choose(sandbox.Path(), "call.wav")});
    std::string elements;
    for (const int code : codes) {
        for (int bit = 4; bit >= 0; --bit) elements += code >> bit & 1 ? '1' : '0';
        elements += '\n';
    }
    const auto heard = test::RunProgram({"minimodem", "--rx", "--quiet", "-5", "--stopbits", "1.5",
                                         "--binary-output", "--mark", "1275", "--space", "1445",
                                         "50", "-f", (sandbox / "call.wav").string()});
    if (heard.exitCode == -1) GTEST_SKIP() << "minimodem is not installed";
    EXPECT_EQ(heard.output, elements);

    // The plan burns the end and leaves the blank bytes after it, which on
    // an inverted chip are no end codes.
    std::vector<Step> load = {Choose(sandbox.Path(), "plan.bin")};
    if (c.inverted) load.push_back(DismissMessage());
    const auto seen = Run("MLOAD", load);
    ASSERT_EQ(seen.size(), load.size());
    if (c.inverted) {
        EXPECT_EQ(seen[1].text,
                  "As the teleprinter reads this file, the bytes at $0C to $1F come after the end, "
                  "and it does not send them. A save keeps these bytes as they are until the text "
                  "is edited.");
    }
    ExpectText(text, "11");
}

INSTANTIATE_TEST_SUITE_P(Wirings, UnderAnotherWiring,
                         ::testing::Values(WiredCase{"MWIRINGBIT0", true, false},
                                           WiredCase{"MWIRINGBIT4INV", false, true},
                                           WiredCase{"MWIRINGBIT0INV", true, true}),
                         [](const auto& info) { return std::string(info.param.entry).substr(1); });

// WRU has no US code: the box says where it stands, and the table stays
// Italian, with the text and its image, until it is erased.
TEST_F(FileCommands, UsCodeTableWaitsUntilTheTextHoldsNoWru) {
    test::ClickButton(form.BWRU);
    Type("a");
    const PromBytes image = form.Answerback.Image();
    auto seen = Run("MTABLEUS", {DismissMessage()});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "The text cannot be written in US TTY");
    EXPECT_EQ(seen[0].detail, "The symbol at $01 has no code in this table; erase it first.");
    EXPECT_TRUE(form.MTABLEITALIAN.Checked());
    EXPECT_FALSE(form.MTABLEUS.Checked());
    ExpectText("[*]A", "4");
    EXPECT_EQ(form.Answerback.Image(), image);
    EXPECT_TRUE(gtk_widget_is_sensitive(ui::Widget(form.BWRU)));

    Type("\b\b\bs");
    ASSERT_TRUE(Run("MTABLEUS").empty());
    EXPECT_TRUE(form.MTABLEUS.Checked());
    ExpectText("[]S", "3");
}

// File, Export sound (WAV)...: minimodem hears the image's codes in the
// file, which replaces an old one and names nothing.
TEST_F(FileCommands, ExportSoundWritesWhatMinimodemHearsAsTheImage) {
    WriteFile(sandbox / "call.wav", "old");
    Type("corvane 12");
    auto seen = Run("MSAVEWAV", {Choose(sandbox.Path(), "call"), ReplaceFile()});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].title, "Export sound");
    EXPECT_EQ(seen[0].proposed, "Noname.wav");
    EXPECT_EQ(seen[0].filters,
              (std::vector<SeenFilter>{{"WAV Files", {"call.wav"}}, {"All files", {"call.wav"}}}));
    EXPECT_EQ(Entries(sandbox.Path()), std::vector<std::string>{"call.wav"});
    EXPECT_EQ(Dump().size(), 5u);  // encoded before the dialog
    EXPECT_EQ(form.Caption(), Title);
    std::string codes;
    for (const std::uint8_t byte : form.Answerback.Image()) {
        if (byte == 0) break;
        for (int bit = 4; bit >= 0; --bit) codes += byte >> bit & 1 ? '1' : '0';
        codes += '\n';
    }
    const auto heard = [&](const char* file, const char* mark, const char* space,
                           const char* baud) {
        return test::RunProgram({"minimodem", "--rx", "--quiet", "-5", "--stopbits", "1.5",
                                 "--binary-output", "--mark", mark, "--space", space, baud, "-f",
                                 (sandbox / file).string()});
    };
    const auto low = heard("call.wav", "1275", "1445", "50");
    if (low.exitCode == -1) GTEST_SKIP() << "minimodem is not installed";
    EXPECT_EQ(low.output, codes);

    seen = Run("MSAVEWAV", {CancelDialog()});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(Entries(sandbox.Path()), std::vector<std::string>{"call.wav"});
    // The same dialog saves BIN and HEX files under its own title again.
    seen = Run("MSAVEIHEX", {CancelDialog()});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Save as...");

    // The Options menu's speed and tones.
    for (const char* option : {"MSOUND45", "MSOUNDHIGH"})
        gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(Widget(form.Find<ui::MenuItem>(option))),
                                       TRUE);
    Run("MSAVEWAV", {Choose(sandbox.Path(), "slow.wav")});
    EXPECT_EQ(heard("slow.wav", "2125", "2295", "45.45").output, codes);
}

TEST_F(FileCommands, ExportEncodesOnceNamesNothingAndMatchesTheBin) {
    Type("q7zxw");
    Run("MSAVEIHEX", {Choose(sandbox.Path(), "first.hex")});
    auto seen = Run("MSAVEIHEX", {Choose(sandbox.Path(), "second.hex")});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].proposed, "Noname.hex");
    EXPECT_EQ(Dump().size(), 5u);  // one encoding for both
    EXPECT_EQ(ReadFile(sandbox / "second.hex"), ReadFile(sandbox / "first.hex"));
    EXPECT_EQ(form.Caption(), Title);

    seen = Run("MSAVEBIN", {Choose(sandbox.Path(), "call.bin")});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].proposed, "Noname.bin");
    EXPECT_EQ(Dump().size(), 5u);

    // A PROM programmer's tool reads the export back to the BIN file's bytes.
    ASSERT_EQ(std::system("srec_cat first.hex -Intel -o back.bin -Binary"), 0);
    EXPECT_EQ(ReadFile(sandbox / "back.bin"), ReadFile(sandbox / "call.bin"));

    seen = Run("MSAVEIHEX", {CancelDialog()});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].proposed, "call.hex");
    EXPECT_EQ(form.Caption(), Title + " - call.bin");
}

// The open dialog's filters, and which of them show the one file `name` of
// its folder: the HEX and S-record ones each name that the shell writes in
// the format (in lower case). "All Files" shows every file, also one without
// a dot.
std::vector<SeenFilter> OpenFilters(std::string_view name) {
    const std::vector<std::string> file{std::string(name)}, none;
    const ImageFormat format = FormatOfName(name);
    const bool lower =
        std::none_of(name.begin(), name.end(), [](char c) { return std::isupper(c); });
    const bool bin = name.ends_with(".bin"), hex = lower && format == ImageFormat::IntelHex;
    const bool srec =
        lower && (format == ImageFormat::SRecord || format == ImageFormat::SRecord24 ||
                  format == ImageFormat::SRecord32);
    const bool tape = name.ends_with(".ls") || name.ends_with(".tape");
    return {{"BIN, HEX, S-record and tape files", bin || hex || srec || tape ? file : none},
            {"BIN Files", bin ? file : none},
            {"HEX Files", hex ? file : none},
            {"S-record Files", srec ? file : none},
            {"Tapes (piTelex, WinTlx)", tape ? file : none},
            {"All Files", file}};
}

struct LoadCase {
    const char* name;
    std::string bytes;
    const char* filter;  // the one to pick in the dialog; empty: the first
    std::string text;
    const char* counter;
    TShiftState shift;
    const char* title;
    std::string firstDumpLine;
    std::string note = "";   // the message that the load shows; empty: none
    std::string image = "";  // the image read, when it is not the file's first 32 bytes
};

// The image twice, as srec_cat writes it as S-record (srec_cat TWICE.bin
// -binary -o - -motorola): a read of a 64-byte chip with address line 5
// not connected.
const std::string TwiceSRecords =
    "S0220000687474703A2F2F737265636F72642E736F75726365666F7267652E6E65742F1D\n"
    "S12300001F1D1B1C1F11171900000000000000000000000000000000000000000000000009\n"
    "S12300201F1D1B1C1F111719000000000000000000000000000000000000000000000000E9\n"
    "S5030002FA\n";

// A chip read whose blank bytes read FF, and the same image as Intel HEX
// saved by an editor that starts a text file with a byte-order mark.
const std::string FfPadded = QImage.substr(0, 8) + std::string(24, '\xFF');
// An EPROM read of "<^[123456 ]CORVANE I" with bits 7 to 5 set in every byte.
const std::string EpromRead = [] {
    std::string bytes;
    for (const std::uint8_t code : EncodeText("<^[123456 ]CORVANE I"))
        bytes += static_cast<char>(code | 0xE0);
    return bytes;
}();
const std::string MarkedHex =
    "\xEF\xBB\xBF:100000001F1D1B1C1F1117190000000000000000"
    "1D\r\n"
    ":1000100000000000000000000000000000000000E0\r\n:00000001FF\r\n";

class LoadBin : public FileCommands, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadBin, DecodesTheFile) {
    const LoadCase& c = GetParam();
    WriteFile(sandbox / c.name, c.bytes);
    std::vector<Step> steps{Choose(sandbox.Path(), c.name, c.filter)};
    if (!c.note.empty()) steps.push_back(DismissMessage());
    const auto seen = Run("MLOAD", steps);
    ASSERT_EQ(seen.size(), steps.size());
    EXPECT_EQ(seen[0].title, "Load BIN file");
    EXPECT_EQ(seen[0].folder, sandbox.Path());
    EXPECT_EQ(seen[0].filters, OpenFilters(c.name));
    if (!c.note.empty()) {
        EXPECT_EQ(seen[1].text, c.note);
    }
    ExpectText(c.text, c.counter);
    EXPECT_EQ(form.Answerback.Shift(), c.shift);
    // The next save writes the file's own bytes.
    EXPECT_TRUE(form.Answerback.Encoded());
    EXPECT_EQ(std::string(form.Answerback.Image().begin(), form.Answerback.Image().end()),
              c.image.empty() ? c.bytes.substr(0, 32) : c.image);
    EXPECT_EQ(form.Caption(), c.title);
    const auto dump = Dump();
    ASSERT_EQ(dump.size(), 5u);
    EXPECT_EQ(dump[1], c.firstDumpLine);
}

// piTelex's tapes: one code a byte, element 1 in bit 4, no end mark.
const std::string CorvaneTape = std::string("\0\0\x1F\x1F\x0E\x03\x0A\x0F\x18\x06\x10", 11);
const std::string LongTape = "\x1F" + std::string(40, '\x10');

INSTANTIATE_TEST_SUITE_P(
    Files, LoadBin,
    ::testing::Values(
        // A tape's leader of LTRS is read as it is, its blank feed skipped.
        LoadCase{"call.ls", CorvaneTape, "", "]]CORVANE", "9", shLetters,
                 "Corvane/200 ZERO Zuzar - call.bin", "$00  1F 1F 0E 03 0A 0F 18 06 ",
                 "The tape starts with 2 blank bytes (00) of feed, which are skipped.",
                 BinFileOf("\x1F\x1F\x0E\x03\x0A\x0F\x18\x06\x10")},
        LoadCase{"long.tape", LongTape, "Tapes (piTelex, WinTlx)", "]" + std::string(31, 'E'), "32",
                 shLetters, "Corvane/200 ZERO Zuzar - long.bin", "$00  1F 10 10 10 10 10 10 10 ",
                 "The tape holds 9 codes more than the 32 of a chip: the image takes the first 32 "
                 "and leaves out the last 9.",
                 LongTape.substr(0, 32)},
        // Only the first 32 bytes of a longer file are the image; the note
        // says what the others are.
        LoadCase{"long.bin", QImage + "\x1F", "", "]Q[7]ZXW", "8", shLetters,
                 "Corvane/200 ZERO Zuzar - long.bin", QDumpLine,
                 "The file holds 1 byte beyond $1F, other data: the image is the bytes at $00 to "
                 "$1F, and the rest is left out."},
        LoadCase{"twice.s19", TwiceSRecords, "", "]Q[7]ZXW", "8", shLetters,
                 "Corvane/200 ZERO Zuzar - twice.bin", QDumpLine,
                 "The file holds 32 bytes beyond $1F, the image repeated, as a chip whose upper "
                 "address lines are not connected gives it: the image is the bytes at $00 to $1F, "
                 "and the rest is left out.",
                 QImage},
        LoadCase{"zero.bin", BinFileOf(std::string("\0\x1F\x1D", 3)), "", "", "0", shUnset,
                 "Corvane/200 ZERO Zuzar - zero.bin", "$00  00 1F 1D 00 00 00 00 00 ",
                 "As the teleprinter reads this file, the bytes at $01 to $02 come after the end, "
                 "and it does not send them. A save keeps these bytes as they are until the text "
                 "is edited."},
        // The blank bytes of a chip read FF: LTRS to the teleprinter.
        LoadCase{"chip.bin", FfPadded, "", "]Q[7]ZXW" + std::string(24, ']'), "32", shLetters,
                 "Corvane/200 ZERO Zuzar - chip.bin", "$00  1F 1D 1B 1C 1F 11 17 19 ",
                 "As the teleprinter reads this file, the bytes at $08 to $1F read as LTRS: the "
                 "teleprinter sends them and prints nothing. A save keeps these bytes as they "
                 "are until the text is edited."},
        // An EPROM read with bits 7 to 5 set in every byte shows its codes.
        LoadCase{"eprom.bin", EpromRead, "", "<^[123456 ]CORVANE I", "20", shLetters,
                 "Corvane/200 ZERO Zuzar - eprom.bin", "$00  E2 E8 FB FD F9 F0 EA E1 ",
                 "As the teleprinter reads this file, the bytes at $00 to $14 have bits 7 to 5 "
                 "set, which it does not read: the text shows their codes; the bytes at $15 to "
                 "$1F come after the end, and it does not send them. A save keeps these bytes as "
                 "they are until the text is edited."},
        LoadCase{"marked.hex", MarkedHex, "", "]Q[7]ZXW", "8", shLetters,
                 "Corvane/200 ZERO Zuzar - marked.bin", QDumpLine, "", QImage},
        LoadCase{"marked.ihx", MarkedHex, "HEX Files", "]Q[7]ZXW", "8", shLetters,
                 "Corvane/200 ZERO Zuzar - marked.bin", QDumpLine, "", QImage},
        LoadCase{"chip.s37", TwiceSRecords, "S-record Files", "]Q[7]ZXW", "8", shLetters,
                 "Corvane/200 ZERO Zuzar - chip.bin", QDumpLine,
                 "The file holds 32 bytes beyond $1F, the image repeated, as a chip whose upper "
                 "address lines are not connected gives it: the image is the bytes at $00 to $1F, "
                 "and the rest is left out.",
                 QImage},
        // A read whose first byte is 3A, ":" in ASCII (J with bit 5 set).
        LoadCase{"colon.bin", "\x3A" + QImage.substr(1), "", "~1[7]ZXW", "8", shLetters,
                 "Corvane/200 ZERO Zuzar - colon.bin", "$00  3A 1D 1B 1C 1F 11 17 19 ",
                 "The file is read as a chip read (BIN), as its name ends in .bin. It could also "
                 "be a broken Intel HEX file, as its first character other than a blank is \":\" "
                 "(line 1: malformed record).\n\nAs the teleprinter reads this file, the bytes "
                 "at $00 have bits 7 to 5 set, which it does not read: the text shows their "
                 "codes. A save keeps these bytes as they are until the text is edited."},
        // Without a shift code first, a fresh editor reads figures.
        LoadCase{"figures.bin", BinFileOf("\x04\x18"), "", " -", "2", shUnset,
                 "Corvane/200 ZERO Zuzar - figures.bin", "$00  04 18 00 00 00 00 00 00 "},
        // Found with "All Files"; the title says ".bin" all the same.
        LoadCase{"ROMDUMP", QImage, "All Files", "]Q[7]ZXW", "8", shLetters,
                 "Corvane/200 ZERO Zuzar - ROMDUMP.bin", QDumpLine}),
    [](const auto& info) { return NameOfCase(info.param.name); });

struct FailedLoadCase {
    const char* name;
    std::string bytes;
};

class FailedLoad : public FileCommands, public ::testing::WithParamInterface<FailedLoadCase> {};

TEST_P(FailedLoad, ShowsTheMessageAndKeepsTheWork) {
    Type("q7zxw");
    Run("MENCODE");
    WriteFile(sandbox / GetParam().name, GetParam().bytes);
    const auto seen = Run("MLOAD", {Choose(sandbox.Path(), GetParam().name), DismissMessage()});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].text, "Can't open file");
    // The message box is titled with the program's name.
    EXPECT_EQ(seen[1].title, std::filesystem::read_symlink("/proc/self/exe").filename().string());

    ExpectText("]Q[7]ZXW", "8");
    EXPECT_EQ(form.Answerback.Shift(), shLetters);
    EXPECT_EQ(form.Caption(), Title);
    EXPECT_EQ(Dump().size(), 5u);
    Run("MHDUMP");  // the image is still the one of the text
    const auto dump = Dump();
    ASSERT_EQ(dump.size(), 10u);
    EXPECT_EQ(dump[6], QDumpLine);
}

INSTANTIATE_TEST_SUITE_P(Files, FailedLoad,
                         ::testing::Values(FailedLoadCase{"short.bin",
                                                          BinFileOf("\x04\x18").substr(1)},
                                           FailedLoadCase{"empty.bin", ""},
                                           // An Intel HEX file with only the end record.
                                           FailedLoadCase{"end.hex", ":00000001FF\n"}),
                         [](const auto& info) { return NameOfCase(info.param.name); });

// A disk image named .bin, which the dialog's own filter lists, is refused
// for its size before a byte of it is read, and the window goes on.
TEST_F(FileCommands, LoadRefusesADiskImageForItsSize) {
    Type("q7zxw");
    Run("MENCODE");
    WriteFile(sandbox / "disk.bin", QImage);
    ASSERT_EQ(truncate((sandbox / "disk.bin").c_str(), off_t(1) << 30), 0);
    const auto seen = Run("MLOAD", {Choose(sandbox.Path(), "disk.bin"), DismissMessage()});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(std::find(seen[0].filters.begin(), seen[0].filters.end(),
                        SeenFilter{"BIN Files", {"disk.bin"}}),
              seen[0].filters.end());
    EXPECT_EQ(seen[1].text, "Can't open file");
    EXPECT_EQ(seen[1].detail, (sandbox / "disk.bin").string() +
                                  ": larger than 64 MiB, more than any chip read can be");
    ExpectText("]Q[7]ZXW", "8");
    EXPECT_EQ(form.Caption(), Title);
}

// Every file that the window writes removes only what a killed save of its
// own left beside it: the user's files of any other name stay.
TEST_F(FileCommands, SavesAndExportsKeepTheUsersFilesBesideTheirs) {
    const struct {
        const char* item;
        const char* file;
    } writers[] = {
        {"MSAVEBIN", "call.bin"},
        {"MSAVEIHEX", "call.hex"},
        {"MSAVESREC", "call.s19"},
        {"MSAVEWAV", "call.wav"},
    };
    Type("q7zxw");
    std::vector<std::string> expected;
    for (const auto& w : writers) {
        SCOPED_TRACE(w.item);
        const std::string name = w.file;
        const std::string mine[] = {"." + name + ".backup", "." + name + ".notes1",
                                    "." + name + ".OLD123"};
        const std::string left = "." + name + ".corvanecoder-save-AbC123xYz0";
        for (const std::string& file : {mine[0], mine[1], mine[2], left}) {
            WriteFile(sandbox / file, "the user's own notes");
            const timespec hourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
            ASSERT_EQ(utimensat(AT_FDCWD, (sandbox / file).c_str(), hourAgo, 0), 0);
        }
        Run(w.item, {Choose(sandbox.Path(), name)});
        expected.insert(expected.end(), std::begin(mine), std::end(mine));
        expected.push_back(name);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Entries(sandbox.Path()), expected);
        for (const std::string& file : mine)
            EXPECT_EQ(ReadFile(sandbox / file), "the user's own notes");
    }
}

// A PROM programmer's tool writes the HEX file; it loads like a BIN file and
// names the work.
TEST_F(FileCommands, LoadsIntelHexFromAnotherTool) {
    const Sandbox elsewhere;
    WriteFile(elsewhere / "chip.bin", QImage);
    const std::string hex = sandbox / "chip.hex", bin = elsewhere / "chip.bin";
    const auto run = test::RunProgram({"srec_cat", bin, "-Binary", "-o", hex, "-Intel"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(ReadFile(hex).starts_with(":"));

    const auto seen = Run("MLOAD", {Choose(sandbox.Path(), "chip.hex")});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].filters, OpenFilters("chip.hex"));
    ExpectText("]Q[7]ZXW", "8");
    EXPECT_EQ(form.Answerback.Shift(), shLetters);
    EXPECT_EQ(form.Caption(), Title + " - chip.bin");
    const auto dump = Dump();
    ASSERT_EQ(dump.size(), 5u);
    EXPECT_EQ(dump[1], QDumpLine);
    EXPECT_EQ(Run("MSAVEBIN", {CancelDialog()})[0].proposed, "chip.bin");
}

// File, Verify chip read...: the status line's checksum, the report in its
// own window, copied as text, and nothing of the work or its files changed.
TEST_F(FileCommands, VerifyReportsTheChipReadAndChangesNothing) {
    EXPECT_EQ(form.LCHECKSUM.Caption(), "Checksum: 0000");
    Type("q7zxw");
    // What a save would write, before any encoding.
    EXPECT_EQ(form.LCHECKSUM.Caption(), "Checksum: 00D3");
    std::string misburnt = QImage;
    misburnt[3] = '\x1D';
    WriteFile(sandbox / "chip.bin", misburnt);
    WriteFile(sandbox / "short.bin", QImage.substr(0, 31));
    const auto files = Entries(sandbox.Path());

    auto seen = Run("MVERIFY", {Choose(sandbox.Path(), "chip.bin")});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Verify chip read");
    EXPECT_EQ(seen[0].folder, sandbox.Path());
    std::vector<std::string> filters;
    for (const SeenFilter& filter : seen[0].filters) filters.push_back(filter.name);
    EXPECT_EQ(filters, (std::vector<std::string>{"BIN, HEX and S-record files", "BIN Files",
                                                 "HEX Files", "S-record Files", "All Files"}));
    ASSERT_TRUE(form.FVERIFY->Visible());
    EXPECT_EQ(form.FVERIFY->Caption(), "Verify chip read - chip.bin");
    const ui::Memo& report = form.FVERIFY->Memo1;
    ASSERT_GE(LineCount(report), 6);
    EXPECT_EQ(LineOf(report, 0), "Chip read: " + (sandbox / "chip.bin").string());
    EXPECT_EQ(LineOf(report, 1), "The chip differs from the work.");
    EXPECT_EQ(LineOf(report, 2), "Work's checksum: 00D3, chip's checksum: 00D4");
    EXPECT_EQ(LineOf(report, 5), "  $03: work 1C (figure 7), chip 1D (figure 1)");
    std::string shown;
    for (int i = 0; i < LineCount(report); ++i) shown += LineOf(report, i) + "\n";
    EXPECT_NE(shown.find("blocked at $03"), std::string::npos) << shown;

    gtk_button_clicked(GTK_BUTTON(Widget(form.FVERIFY->BCOPY)));
    test::HandlePendingEvents();
    EXPECT_EQ(ui::ClipboardText(), shown);

    // Encoded as a save encodes; the text, the name and the files as they were.
    EXPECT_TRUE(form.Answerback.Encoded());
    ExpectText("]Q[7]ZXW", "8");
    EXPECT_EQ(form.Caption(), Title);
    EXPECT_EQ(form.Answerback.BaseName(), "Noname");
    EXPECT_EQ(Entries(sandbox.Path()), files);
    EXPECT_EQ(ReadFile(sandbox / "chip.bin"), misburnt);

    // The same window again, with the new report.
    WriteFile(sandbox / "same.bin", QImage);
    seen = Run("MVERIFY", {Choose(sandbox.Path(), "same.bin")});
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_EQ(LineCount(report), 3);
    EXPECT_EQ(form.FVERIFY->Caption(), "Verify chip read - same.bin");
    EXPECT_EQ(LineOf(report, 0), "Chip read: " + (sandbox / "same.bin").string());
    EXPECT_EQ(LineOf(report, 1), "The chip holds the work's image, byte for byte.");
    EXPECT_EQ(LineOf(report, 2), "Checksum: 00D3");

    // A read that a load refuses is refused here too, and the report stays.
    seen = Run("MVERIFY", {Choose(sandbox.Path(), "short.bin"), DismissMessage()});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].text, "Can't open file");
    EXPECT_EQ(LineOf(report, 1), "The chip holds the work's image, byte for byte.");
    ExpectText("]Q[7]ZXW", "8");

    gtk_button_clicked(GTK_BUTTON(Widget(form.FVERIFY->Button1)));
    test::HandlePendingEvents();
    EXPECT_FALSE(form.FVERIFY->Visible());
}

// File, Export S-record file: the save dialog, a header that names the work,
// and records that srecord's tools read back to the BIN file's bytes.
TEST_F(FileCommands, ExportSRecordIsReadBackBySrecCat) {
    Type("q7zxw");
    auto seen = Run("MSAVESREC", {Choose(sandbox.Path(), "prom")});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Save as...");
    EXPECT_EQ(seen[0].proposed, "Noname.s19");
    EXPECT_EQ(seen[0].filters,
              (std::vector<SeenFilter>{{"S-record Files", {}}, {"All files", {}}}));
    EXPECT_EQ(Entries(sandbox.Path()), std::vector<std::string>{"prom.s19"});
    EXPECT_EQ(Dump().size(), 5u);  // encoded before the dialog
    const std::string text = ReadFile(sandbox / "prom.s19");
    // S0 with "Noname", the S1 records, their count and the end.
    EXPECT_TRUE(text.starts_with("S00900004E6F6E616D6598\n")) << text;
    EXPECT_TRUE(text.ends_with("\nS5030002FA\nS9030000FC\n")) << text;
    const auto run = test::RunProgram(
        {"srec_cat", sandbox / "prom.s19", "-motorola", "-o", sandbox / "back.bin", "-binary"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ReadFile(sandbox / "back.bin"), QImage);
    EXPECT_EQ(form.Caption(), Title);  // an export names nothing

    // A loaded work's header names it.
    WriteFile(sandbox / "call.bin", QImage);
    Run("MLOAD", {Choose(sandbox.Path(), "call.bin")});
    seen = Run("MSAVESREC", {Choose(sandbox.Path(), "call.srec")});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].proposed, "call.s19");
    EXPECT_TRUE(ReadFile(sandbox / "call.srec").starts_with("S007000063616C6C5C\n"));
}

// A verify of an S-record read: the window's title and the report's first
// line name the file, and a long report opens at its top.
TEST_F(FileCommands, VerifyOfAnSRecordReadNamesItAndOpensAtTheTop) {
    Type("q7zxw");
    WriteFile(sandbox / "work.bin", QImage);
    const auto run = test::RunProgram({"srec_cat", sandbox / "work.bin", "-binary", "-xor", "0xFF",
                                       "-o", sandbox / "inverted.s19", "-motorola"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto seen = Run("MVERIFY", {Choose(sandbox.Path(), "inverted.s19")});
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_TRUE(form.FVERIFY->Visible());
    EXPECT_EQ(form.FVERIFY->Caption(), "Verify chip read - inverted.s19");
    const ui::Memo& report = form.FVERIFY->Memo1;
    EXPECT_EQ(LineOf(report, 0), "Chip read: " + (sandbox / "inverted.s19").string());
    EXPECT_EQ(LineOf(report, 1), "The chip differs from the work.");
    test::HandlePendingEvents();
    GtkAdjustment* scroll =
        gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(Widget(report)));
    // Longer than the view: there is a bottom to open at.
    ASSERT_GT(gtk_adjustment_get_upper(scroll), gtk_adjustment_get_page_size(scroll));
    EXPECT_EQ(gtk_adjustment_get_value(scroll), 0.0);
    gtk_button_clicked(GTK_BUTTON(Widget(form.FVERIFY->Button1)));
    test::HandlePendingEvents();
}

// The plan for a used chip in the verify report, saved for the kind of chip
// picked, as Intel HEX or BIN by the name, beside the chip read; the work
// and its files stay as they are.
TEST_F(FileCommands, VerifySavesThePlanForTheKindOfChipPicked) {
    Type("q7zxw");
    std::string misburnt = QImage;
    misburnt[3] = '\x1D';
    const Sandbox reads;
    WriteFile(reads / "chip.bin", misburnt);
    Run("MVERIFY", {Choose(reads.Path(), "chip.bin")});
    const TFVERIFY& verify = *form.FVERIFY;
    std::string shown;
    for (int i = 0; i < LineCount(verify.Memo1); ++i) shown += LineOf(verify.Memo1, i) + "\n";
    EXPECT_NE(shown.find("  on a chip whose blank bits read 0 (a burn sets bits to 1):\n"
                         "    fillers, which print nothing: LTRS at $03 to $04, FIGS at "
                         "$05, LTRS at $06, FIGS at $07\n"),
              std::string::npos)
        << shown;
    EXPECT_TRUE(gtk_widget_get_sensitive(Widget(verify.BPLAN0)));
    EXPECT_TRUE(gtk_widget_get_sensitive(Widget(verify.BPLAN1)));

    // Blank at 0: 1D cannot become 7, and the fillers move it on to $08.
    auto seen = test::ClickButton(verify.BPLAN0, {Choose(sandbox.Path(), "plan.hex")});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Save plan for the chip");
    EXPECT_EQ(seen[0].folder, reads.Path());
    EXPECT_EQ(seen[0].proposed, "chip-plan.bin");
    std::vector<std::string> filters;
    for (const SeenFilter& filter : seen[0].filters) filters.push_back(filter.name);
    EXPECT_EQ(filters, (std::vector<std::string>{"BIN files", "HEX files", "All files"}));
    const auto back = test::RunProgram(
        {"srec_cat", sandbox / "plan.hex", "-Intel", "-o", sandbox / "plan0.bin", "-Binary"});
    ASSERT_EQ(back.exitCode, 0) << back.output;
    EXPECT_EQ(ReadFile(sandbox / "plan0.bin"),
              BinFileOf("\x1F\x1D\x1B\x1F\x1F\x1B\x1F\x1B\x1C\x1F\x11\x17\x19"));
    // Blank at 1, a burn clears 1D to 1C: the work's own image, the name
    // given its extension.
    seen = test::ClickButton(verify.BPLAN1, {Choose(sandbox.Path(), "plan1")});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(ReadFile(sandbox / "plan1.bin"), QImage);
    EXPECT_EQ(ReadFile(reads / "chip.bin"), misburnt);
    EXPECT_EQ(Entries(reads.Path()), std::vector<std::string>{"chip.bin"});
    ExpectText("]Q[7]ZXW", "8");
    EXPECT_EQ(form.Caption(), Title);
    EXPECT_EQ(form.Answerback.BaseName(), "Noname");

    // Blank at 1 the 00 after Q can take nothing: that button says no.
    WriteFile(reads / "short.bin", BinFileOf("\x1F\x1D"));
    Run("MVERIFY", {Choose(reads.Path(), "short.bin")});
    EXPECT_TRUE(gtk_widget_get_sensitive(Widget(verify.BPLAN0)));
    EXPECT_FALSE(gtk_widget_get_sensitive(Widget(verify.BPLAN1)));
    shown.clear();
    for (int i = 0; i < LineCount(verify.Memo1); ++i) shown += LineOf(verify.Memo1, i) + "\n";
    EXPECT_NE(shown.find("    no plan: every way is blocked at $02\n"), std::string::npos) << shown;
}

// A chip read saved again with no edit is written byte for byte, also the
// blank bytes, which read as LTRS; the dump shows them before and after.
TEST_F(FileCommands, LoadThenSaveKeepsAChipReadWhoseBlankBytesReadAsLtrs) {
    WriteFile(sandbox / "chip.bin", FfPadded);
    Run("MLOAD", {Choose(sandbox.Path(), "chip.bin"), DismissMessage()});
    ExpectText("]Q[7]ZXW" + std::string(24, ']'), "32");
    const auto seen = Run("MSAVEBIN", {Choose(sandbox.Path(), "copy.bin")});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(ReadFile(sandbox / "copy.bin"), FfPadded);
    Run("MSAVEIHEX", {Choose(sandbox.Path(), "copy.hex")});
    ASSERT_EQ(test::RunProgram({"srec_cat", sandbox / "copy.hex", "-Intel", "-o",
                                sandbox / "back.bin", "-Binary"})
                  .exitCode,
              0);
    EXPECT_EQ(ReadFile(sandbox / "back.bin"), FfPadded);
    const auto dump = Dump();
    ASSERT_EQ(dump.size(), 5u);  // no encoding came between
    EXPECT_EQ(dump[4], "$18  FF FF FF FF FF FF FF FF ");

    // After an edit the text is what a save writes.
    Type("\ba");
    Run("MSAVEBIN", {Choose(sandbox.Path(), "edited.bin")});
    EXPECT_EQ(ReadFile(sandbox / "edited.bin"),
              "\x1F\x1D\x1B\x1C\x1F\x11\x17\x19" + std::string(23, '\x1F') + "\x18");
}

TEST_F(FileCommands, CancelledLoadShowsTheWorkAfresh) {
    Type("q7zxw");
    Run("MENCODE");
    Run("MHDUMP");
    ASSERT_EQ(Dump().size(), 10u);
    Run("MLOAD", {CancelDialog()});
    const auto dump = Dump();
    ASSERT_EQ(dump.size(), 5u);
    EXPECT_EQ(dump[1], QDumpLine);
    ExpectText("]Q[7]ZXW", "8");
    EXPECT_EQ(form.Caption(), Title);
}

// A name in the file system's encoding that is not UTF-8 still opens; what
// the window and the dialogs show of it is valid UTF-8.
TEST_F(FileCommands, LoadsANameThatIsNotUtf8) {
    const std::string name = "caf\xE9.bin";
    WriteFile(sandbox / name, QImage);
    Run("MLOAD", {Choose(sandbox.Path(), name)});
    ExpectText("]Q[7]ZXW", "8");
    EXPECT_EQ(form.Caption(), Title + " - caf\uFFFD.bin");
    const auto seen = Run("MSAVEBIN", {CancelDialog()});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].proposed, "caf\uFFFD.bin");

    // The proposed name, taken as it stands, is the file loaded: the usual
    // question, and a save writes that file, no other.
    Type("a");
    Run("MSAVEBIN", {Choose(sandbox.Path(), "caf\uFFFD.bin"), KeepOldFile(), CancelDialog()});
    EXPECT_EQ(ReadFile(sandbox / name), QImage);
    const auto asked = Run("MSAVEBIN", {Choose(sandbox.Path(), "caf\uFFFD.bin"), ReplaceFile()});
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[1].text.find("caf\uFFFD.bin"), std::string::npos) << asked[1].text;
    EXPECT_EQ(Entries(sandbox.Path()), std::vector<std::string>{name});
    EXPECT_EQ(ReadFile(sandbox / name), BinFileOf("\x1F\x1D\x1B\x1C\x1F\x11\x17\x19\x18"));
    EXPECT_EQ(form.Caption(), Title + " - caf\uFFFD.bin");
}

// Where file names are stored in Latin-1, "café" typed in the dialog is the
// bytes c a f E9 on disk.
TEST_F(FileCommands, SavesAndLoadsANameInTheFileSystemsEncoding) {
    if (!IsRerun()) {
        test::Rerun latin1;
        latin1.env = {"G_FILENAME_ENCODING=ISO-8859-1"};
        EXPECT_RERUN_PASSES(RerunThisTest(latin1));
        return;
    }
    Type("q7zxw");
    Run("MSAVEBIN", {Choose(sandbox.Path(), "caf\u00E9")});
    EXPECT_EQ(Entries(sandbox.Path()), std::vector<std::string>{"caf\xE9.bin"});
    EXPECT_EQ(ReadFile(sandbox / "caf\xE9.bin"), QImage);
    EXPECT_EQ(form.Caption(), Title + " - caf\u00E9.bin");

    Type("\b\b\b");
    Run("MLOAD", {Choose(sandbox.Path(), "caf\xE9.bin")});
    ExpectText("]Q[7]ZXW", "8");
    EXPECT_EQ(form.Caption(), Title + " - caf\u00E9.bin");
    const auto seen = Run("MSAVEBIN", {CancelDialog()});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].proposed, "caf\u00E9.bin");
}

// Saving where the file cannot be written: in a folder the user may not write
// to, and on a full disk.
enum class Trouble { ReadOnlyFolder, FullDisk };

// Fills the small disk that `folder` is on; never a real one.
void FillDisk(const std::filesystem::path& folder) {
    struct statvfs disk;
    ASSERT_EQ(statvfs(folder.c_str(), &disk), 0);
    ASSERT_LE(disk.f_blocks * disk.f_frsize, 1u << 20) << folder << " is not a small disk";
    std::ofstream filler(folder / "filler", std::ios::binary);
    const std::string block(512, 'x');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
}

class SaveFailure : public FileCommands, public ::testing::WithParamInterface<Trouble> {
protected:
    bool NeedsChild() const {
        if (IsRerun()) return false;
        // Root may write everywhere: that case runs as nobody.
        return GetParam() == Trouble::FullDisk || test::RunsAsRoot();
    }

    void RunInChild() {
        if (GetParam() == Trouble::ReadOnlyFolder) {
            EXPECT_RERUN_PASSES(test::RerunAsNobody());
            return;
        }
        const Sandbox disk;
        EXPECT_RERUN_PASSES(test::RerunOnSmallDisk(disk.Path(), "64k"));
    }
};

TEST_P(SaveFailure, ShowsTheMessageAndKeepsTheOldFiles) {
    if (NeedsChild()) {
        RunInChild();
        return;
    }
    const std::filesystem::path folder =
        GetParam() == Trouble::FullDisk ? test::ChildFolder() : sandbox / "locked";
    if (GetParam() == Trouble::ReadOnlyFolder) mkdir(folder.c_str(), 0755);
    WriteFile(folder / "old.bin", "old bin");
    WriteFile(folder / "old.hex", "old hex");
    if (GetParam() == Trouble::ReadOnlyFolder)
        chmod(folder.c_str(), 0555);
    else
        ASSERT_NO_FATAL_FAILURE(FillDisk(folder));
    const auto before = Entries(folder);

    Type("q7zxw");
    const std::pair<const char*, const char*> saves[] = {{"MSAVEBIN", "old.bin"},
                                                         {"MSAVEIHEX", "old.hex"}};
    for (const auto& [item, name] : saves) {
        const auto seen = Run(item, {Choose(folder, name), ReplaceFile(), DismissMessage()});
        ASSERT_EQ(seen.size(), 3u) << item;
        EXPECT_EQ(seen[2].text, "Can't save file") << item;
    }
    EXPECT_EQ(ReadFile(folder / "old.bin"), "old bin");
    EXPECT_EQ(ReadFile(folder / "old.hex"), "old hex");
    EXPECT_EQ(Entries(folder), before);  // no temporary file left
    EXPECT_EQ(form.Caption(), Title);
    EXPECT_TRUE(form.Answerback.Encoded());
}

INSTANTIATE_TEST_SUITE_P(Folders, SaveFailure,
                         ::testing::Values(Trouble::ReadOnlyFolder, Trouble::FullDisk),
                         [](const auto& info) {
                             return info.param == Trouble::FullDisk ? "FullDisk" : "ReadOnlyFolder";
                         });

// What another program reads from the desktop's clipboard: xclip's output,
// while this process serves the clipboard from its main loop.
std::optional<std::string> ClipboardOfXclip() {
    const char* argv[] = {"xclip", "-selection", "clipboard", "-o", nullptr};
    GPid pid;
    gint out = -1;
    if (!g_spawn_async_with_pipes(
            nullptr, const_cast<gchar**>(argv), nullptr,
            static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), nullptr,
            nullptr, &pid, nullptr, &out, nullptr, nullptr))
        return std::nullopt;
    struct Exit {
        bool done = false;
        int status = 0;
    } exit;
    g_child_watch_add(
        pid,
        [](GPid child, gint status, gpointer data) {
            *static_cast<Exit*>(data) = {true, status};
            g_spawn_close_pid(child);
        },
        &exit);
    std::string text;
    char buffer[4096];
    while (!exit.done) g_main_context_iteration(nullptr, TRUE);
    for (ssize_t n; (n = read(out, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(out);
    if (!g_spawn_check_wait_status(exit.status, nullptr)) return std::nullopt;
    return text;
}

// File, Export tape...: through the real dialog, in the element order of the
// options, which its title names; the tests' own decoder reads the file.
TEST_F(FileCommands, ExportTapeIsReadBackAsWhatTheWorkPrints) {
    Type("corvane 12");
    auto seen = Run("MSAVETAPE", {Choose(sandbox.Path(), "call")});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Export tape: element 1 at bit 4, as piTelex's .ls");
    EXPECT_EQ(seen[0].proposed, "Noname.ls");
    EXPECT_EQ(seen[0].filters, (std::vector<SeenFilter>{{"Tapes", {}}, {"All files", {}}}));
    ASSERT_EQ(Entries(sandbox.Path()), std::vector<std::string>{"call.ls"});
    const auto played =
        test::TapeCodes(ReadFile(sandbox / "call.ls"), test::TapeBitOrder::Element1Bit4);
    ASSERT_TRUE(played);
    EXPECT_EQ(test::PrintedOf(*played), test::PrintedOfText(form.Answerback.Text()));
    EXPECT_EQ(test::PrintedOf(*played), "CORVANE 12");
    EXPECT_EQ(form.Caption(), Title);  // an export names nothing

    Run("MWIRINGBIT0");
    seen = Run("MSAVETAPE", {Choose(sandbox.Path(), "punch.bin")});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Export tape: element 1 at bit 0, as piTelex's .bin and WinTlx");
    const auto punched =
        test::TapeCodes(ReadFile(sandbox / "punch.bin"), test::TapeBitOrder::Element1Bit0);
    ASSERT_TRUE(punched);
    EXPECT_EQ(*punched, *played);
}

// File, Answerback for telex software...: both lines, and each Copy button
// puts its own on the desktop's clipboard, as another program reads it.
TEST_F(FileCommands, TelexSettingsAreCopiedToTheRealClipboard) {
    Type("corvane 12");
    Run("MTELEX");
    ASSERT_TRUE(form.FTELEX->Visible());
    TFTELEX& window = *form.FTELEX;
    ASSERT_EQ(LineCount(window.MPITELEX), 1);
    EXPECT_EQ(LineOf(window.MPITELEX, 0), R"("wru_id": "CORVANE >12")");
    EXPECT_EQ(LineOf(window.MWINTLX, 0), "corvane 12");
    gtk_button_clicked(GTK_BUTTON(Widget(window.BCOPYPITELEX)));
    test::HandlePendingEvents();
    const auto pitelex = ClipboardOfXclip();
    if (!pitelex) GTEST_SKIP() << "xclip cannot read the clipboard";
    EXPECT_EQ(*pitelex, R"("wru_id": "CORVANE >12")");
    gtk_button_clicked(GTK_BUTTON(Widget(window.BCOPYWINTLX)));
    test::HandlePendingEvents();
    EXPECT_EQ(ClipboardOfXclip(), "corvane 12");

    // What piTelex cannot say: each symbol named, and nothing to copy.
    form.BDEGClick();
    Run("MTELEX");
    ASSERT_EQ(LineCount(window.MPITELEX), 2);
    EXPECT_EQ(LineOf(window.MPITELEX, 0), "piTelex cannot send this answerback:");
    EXPECT_EQ(LineOf(window.MPITELEX, 1),
              "DEGREES at $0C: it is the Italian figures case of F, which is national in "
              "piTelex's table: piTelex has no character for it");
    EXPECT_FALSE(gtk_widget_is_sensitive(Widget(window.BCOPYPITELEX)));
    EXPECT_FALSE(gtk_widget_is_sensitive(Widget(window.BCOPYWINTLX)));
    gtk_button_clicked(GTK_BUTTON(Widget(window.Button1)));
    test::HandlePendingEvents();
    EXPECT_FALSE(window.Visible());
}

}  // namespace
}  // namespace corvane
