// Loading BIN files into the work, and the names a file gives the work.
#include "bin_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <numeric>
#include <random>

#include "cases.h"
#include "checksum.h"
#include "code_sheet.h"
#include "commands.h"
#include "file_path.h"
#include "hex_text.h"
#include "image_of.h"
#include "intel_hex.h"
#include "print_work.h"
#include "sandbox.h"
#include "work.h"
#include "work_commands.h"

namespace corvane {

namespace {

namespace fs = std::filesystem;
using test::SandboxTest;
using test::WriteFile;

std::string Bytes(std::initializer_list<int> leading, std::size_t size) {
    std::string bytes(size, '\0');
    std::size_t i = 0;
    for (int b : leading) bytes[i++] = static_cast<char>(b);
    return bytes;
}

std::string BytesInHex(const PromBytes& bytes) {
    std::string out;
    for (const std::uint8_t b : bytes)
        out += "0123456789ABCDEF"[b >> 4] + std::string(1, "0123456789ABCDEF"[b & 15]) + " ";
    return out;
}

// A work with work in it: a typed text, an older image, a saved name.
Work Worked(const fs::path& folder) {
    Work work;
    for (char key : std::string("q7zxw")) work.KeyPress(key);
    work.Encode();
    EXPECT_TRUE(work.Save((folder / "call.bin").string(), ImageFormat::Bin));
    work.KeyPress('1');
    return work;
}

class FailedLoadOf : public test::FileCaseTest {};

TEST_P(FailedLoadOf, LeavesTheWorkExactlyAsItWas) {
    const fs::path path = GetParam().make(sandbox_.Path());
    Work work = Worked(sandbox_.Path());
    const Work before = work;
    EXPECT_FALSE(work.Load(path.string()));
    EXPECT_EQ(work, before);
}

const test::FileCase FailedLoads[] = {
    {"ShortFile",
     [](const fs::path& d) {
         WriteFile(d / "short.bin", Bytes({0x1F, 0x18, 0x18}, 31));
         return d / "short.bin";
     }},
    {"EmptyFile",
     [](const fs::path& d) {
         WriteFile(d / "empty.bin", "");
         return d / "empty.bin";
     }},
    {"MissingFile", [](const fs::path& d) { return d / "missing.bin"; }},
    {"Folder",
     [](const fs::path& d) {
         fs::create_directory(d / "folder.bin");
         return d / "folder.bin";
     }},
    {"Fifo",  // must not hang waiting for a writer
     [](const fs::path& d) {
         mkfifo((d / "pipe.bin").c_str(), 0644);
         return d / "pipe.bin";
     }},
    {"DanglingLink",
     [](const fs::path& d) {
         fs::create_symlink("nowhere.bin", d / "link.bin");
         return d / "link.bin";
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, FailedLoadOf, ::testing::ValuesIn(FailedLoads), test::CaseName);

class Load : public SandboxTest {};

TEST_F(Load, LongerFileGivesItsFirst32Bytes) {
    std::string bytes = Bytes({0x1F, 0x1D, 0x1B, 0x1C, 0x1F, 0x11, 0x17, 0x19}, 33);
    bytes[32] = 0x18;  // past the image: never read
    bytes[31] = 0x01;  // after the zero that ends the text: in the image, not in the text
    WriteFile(sandbox_ / "call.v2.bin", bytes);
    Work work = Worked(sandbox_.Path());
    ASSERT_TRUE(work.Load((sandbox_ / "call.v2.bin").string()));
    EXPECT_EQ(std::string(work.Image().begin(), work.Image().end()), bytes.substr(0, 32));
    EXPECT_EQ(work.Text(), "]Q[7]ZXW");
    EXPECT_EQ(work.Shift(), shLetters);
    EXPECT_EQ(work.BaseName(), "call.v2");
    EXPECT_TRUE(work.Encoded());  // a save writes the file's bytes until the text is edited
    EXPECT_EQ(work.SymbolCount(), 8);
    EXPECT_EQ(work.Display(), (EditorDisplay{"]Q[7]ZXW_", "8", false}));
}

TEST_F(Load, LeadingZeroGivesAnEmptyText) {
    WriteFile(sandbox_ / "blank.bin", Bytes({0x00, 0x1F, 0x18}, 32));
    Work work = Worked(sandbox_.Path());
    work.Encode();
    ASSERT_TRUE(work.Load((sandbox_ / "blank.bin").string()));
    EXPECT_TRUE(work.Encoded());
    EXPECT_EQ(work.Text(), "");
    EXPECT_EQ(work.SymbolCount(), 0);
    EXPECT_EQ(work.Display(), (EditorDisplay{"_", "0", false}));
}

TEST_F(Load, FullImageTurnsTheCounterRed) {
    WriteFile(sandbox_ / "full", std::string(32, '\x04'));
    Work work;
    ASSERT_TRUE(work.Load((sandbox_ / "full").string()));
    EXPECT_EQ(work.Text(), std::string(32, ' '));
    EXPECT_EQ(work.BaseName(), "full");
    EXPECT_EQ(work.Display(), (EditorDisplay{std::string(32, ' ') + "_", "32", true}));
}

TEST_F(Load, DecodesFromTheShiftInForce) {
    WriteFile(sandbox_ / "a.bin", Bytes({0x04, 0x18}, 32));
    const std::pair<TShiftState, std::string> cases[] = {
        {shLetters, " A"}, {shFigures, " -"}, {shUnset, " -"}};
    for (const auto& [shift, text] : cases) {
        Work work;
        if (shift == shLetters) work.PressLtrs();
        if (shift == shFigures) work.PressFigs();
        ASSERT_TRUE(work.Load((sandbox_ / "a.bin").string()));
        EXPECT_EQ(work.Text(), text);
        EXPECT_EQ(work.Shift(), shift);
    }
}

TEST_F(Load, ThroughASymbolicLinkNamesTheWorkAfterTheLink) {
    WriteFile(sandbox_ / "real.bin", Bytes({0x1F, 0x18}, 32));
    fs::create_symlink("real.bin", sandbox_ / "alias.bin");
    Work work;
    ASSERT_TRUE(work.Load((sandbox_ / "alias.bin").string()));
    EXPECT_EQ(work.Text(), "]A");
    EXPECT_EQ(work.BaseName(), "alias");
}

// A chip read keeps what the chip holds, also what the text cannot show,
// until the text is edited.
TEST_F(Load, ThenSaveWritesTheFileByteForByte) {
    std::string read = Bytes({0x1F, 0x18, 0x13, 0x0E, 0x12, 0x10, 0x16, 0x0B}, 32);
    std::fill(read.begin() + 8, read.end(), '\xFF');  // an EPROM's blank bytes
    WriteFile(sandbox_ / "chip.bin", read);
    Work work = Worked(sandbox_.Path());
    ASSERT_TRUE(work.Load((sandbox_ / "chip.bin").string()));
    // The blank bytes are LTRS to the teleprinter, which sends them.
    EXPECT_EQ(work.Text(), "]ABCDEFG" + std::string(24, ']'));
    ASSERT_TRUE(work.Encoded());
    ASSERT_TRUE(work.Save((sandbox_ / "again.bin").string(), ImageFormat::Bin));
    EXPECT_EQ(test::ReadFile(sandbox_ / "again.bin"), read);
    ASSERT_TRUE(work.Save((sandbox_ / "again.hex").string(), ImageFormat::IntelHex));
    EXPECT_EQ(test::ImageOfHexText(test::ReadFile(sandbox_ / "again.hex")), work.Image());

    // An edit makes the next save encode the text: its upper bits go.
    work.KeyPress(BackspaceKey);
    EXPECT_FALSE(work.Encoded());
    work.Encode();
    EXPECT_EQ(work.Image(), EncodeText("]ABCDEFG" + std::string(23, ']')));
}

// The measured read: 1F 18 13 0E FF FF 00 55 and blank bytes, "]ABC]]" on
// screen (FF is LTRS). Keys and buttons that add nothing keep the chip's bytes.
TEST_F(Load, KeysThatChangeNothingKeepTheFileBytes) {
    std::string read(32, '\xFF');
    read.replace(0, 8, std::string("\x1F\x18\x13\x0E\xFF\xFF\x00\x55", 8));
    WriteFile(sandbox_ / "chip.bin", read);
    Work work;
    ASSERT_TRUE(work.Load((sandbox_ / "chip.bin").string()));
    ASSERT_EQ(work.Text(), "]ABC]]");
    for (const char32_t key : {U'\x1B', U'\r', U'#', U'\t', U'\x7F', U'\u00E8'}) work.KeyPress(key);
    EXPECT_TRUE(work.Encoded());
    ASSERT_TRUE(work.Save((sandbox_ / "again.bin").string(), ImageFormat::Bin));
    EXPECT_EQ(test::ReadFile(sandbox_ / "again.bin"), read);
}

// After a load of any bytes, keys and buttons that leave the text as it is
// leave the image a save writes, and so its checksum, as the file holds it;
// the first that changes the text makes a save write the text's encoding.
TEST_F(Load, OnlyAChangeOfTheTextEncodesAgain) {
    std::mt19937 random(test::TestSeed(20261217));
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    // Mostly keys that are no symbol, and symbols for a full text to refuse.
    const std::u32string keys = U"!#_\r\t\x1B\x7F\u00E8\u20AC\b a1[]<^*~|";
    const std::string path = (sandbox_ / "read.bin").string();
    for (int round = 0; round < 500; ++round) {
        PromBytes bytes;
        // Half the reads have no end before address $1F: a full text.
        const bool full = pick(2) == 0;
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(full ? 1 + pick(31) + 32 * pick(8) : pick(256));
        WriteFile(path, std::string(bytes.begin(), bytes.end()));
        const int sum = std::accumulate(bytes.begin(), bytes.end(), 0) & 0xFFFF;
        Work work;
        // Bytes that begin like an Intel HEX file are read as one.
        if (!work.Load(path)) continue;
        const std::string loaded = work.Text();
        std::string script;
        bool edited = false;
        for (int step = 0; step < 24 && !edited; ++step) {
            if (pick(3) == 0) {
                const test::WorkCommand& button = test::WorkCommands[pick(test::ButtonCount)];
                (work.*button.run)();
                script += "{" + std::string(button.name) + "}";
            } else {
                const char32_t key = keys[pick(static_cast<int>(keys.size()))];
                work.KeyPress(key == U'\b' ? BackspaceKey : key);
                script += " key " + std::to_string(key);
            }
            SCOPED_TRACE(script + " after a load of " + BytesInHex(bytes));
            edited = work.Text() != loaded;
            if (edited) {
                EXPECT_FALSE(work.Encoded());
                EXPECT_EQ(work.Image(), EncodeText(work.Text()));
            } else {
                ASSERT_TRUE(work.Encoded());
                ASSERT_EQ(work.Image(), bytes);
                ASSERT_EQ(Checksum(work.Image()), sum);
            }
        }
    }
}

// Bytes above 1F are read by their bits 4 to 0, no longer left out: the note
// names them, an FF padding read as LTRS, and the bytes after the end.
TEST(LeftOut, TheNoteNamesUpperBitsFFPaddingAndBytesAfterTheEnd) {
    struct Case {
        PromBytes image;
        std::string note;  // empty: no note
    };
    const std::string keeps = ". A save keeps these bytes as they are until the text is edited.";
    PromBytes padded = EncodeText("]AB");
    std::fill(padded.begin() + 3, padded.end(), 0xFF);
    PromBytes scattered = EncodeText("]ABCDEFGHIJ");
    scattered[1] = 0x38;   // bits 7 to 5 set
    scattered[12] = 0x01;  // after the end mark at 11
    scattered[14] = 0x1F;
    scattered[15] = 0x1F;
    PromBytes endedByE0 = EncodeText("]AB");
    endedByE0[3] = 0xE0;
    endedByE0[4] = 0xFF;
    const Case cases[] = {
        {EncodeText("]Q[7]ZXW"), ""},  // the zeros that end a text are its padding
        {EncodeText(std::string(32, ' ')), ""},
        {EncodeText(std::string(32, ']')), ""},
        {PromBytes{}, ""},
        {padded,
         "As the teleprinter reads this file, the bytes at $03 to $1F read as LTRS: the "
         "teleprinter sends them and prints nothing" +
             keeps},
        {scattered,
         "As the teleprinter reads this file, the bytes at $01 have bits 7 to 5 set, which it does "
         "not read: the text shows their codes; the bytes at $0C, $0E to $0F come after the end, "
         "and it does not send them" +
             keeps},
        {endedByE0,
         "As the teleprinter reads this file, the bytes at $03 have bits 7 to 5 set, which it does "
         "not read: the text shows their codes; the bytes at $04 come after the end, and it does "
         "not send them" +
             keeps},
        {test::AllOf(0xFF),
         "As the teleprinter reads this file, the bytes at $00 to $1F read as "
         "LTRS: the teleprinter sends them and prints nothing" +
             keeps},
    };
    const test::Sandbox sandbox;
    for (const Case& c : cases) {
        const std::string path = (sandbox / "read.bin").string();
        ASSERT_TRUE(WriteBinFile(path, c.image));
        Work work;
        const LoadResult load = LoadWork(work, path);
        ASSERT_TRUE(load.loaded) << load.error;
        EXPECT_EQ(load.note, c.note) << work.Text();
    }
}

struct NameCase {
    const char* path;
    const char* base;
};

TEST(FileNames, BaseNameDropsFolderAndLastExtension) {
    const NameCase cases[] = {
        {"test.bin", "test"},
        {"image.rom", "image"},
        {"a.b.c", "a.b"},
        {"noext", "noext"},
        {"dir.x/name", "name"},
        {"dir.x/a.b", "a"},
        {"/abs/dir.x/call.hex", "call"},
        {"./call.bin", "call"},
        {"/call", "call"},
        {"name.", "name"},
    };
    for (const auto& c : cases) EXPECT_EQ(BaseNameOf(c.path), c.base) << c.path;
}

TEST(FileNames, FolderAndNameOfAPath) {
    const NameCase cases[] = {
        {"test.bin", "."}, {"/call", "/"}, {"dir.x/a.b", "dir.x"}, {"/abs/dir/", "/abs/dir"}};
    for (const auto& c : cases) EXPECT_EQ(FolderOf(c.path), c.base) << c.path;
    EXPECT_EQ(NameOf("/abs/dir.x/call.hex"), "call.hex");
    EXPECT_EQ(NameOf("/abs/dir/"), "");
    EXPECT_TRUE(HasExtension("dir/.profile"));
    EXPECT_FALSE(HasExtension("dir.x/name"));
}

// How the files a work was loaded from or saved to name it in the title,
// on the sheet and in the dialogs.
struct NamingCase {
    const char* name;
    std::function<void(Work&, const fs::path& folder)> files;
    const char* title;
    const char* sheetName;
    const char* proposedHex;
};

void PrintTo(const NamingCase& c, std::ostream* os) { *os << c.name; }

class Naming : public SandboxTest, public ::testing::WithParamInterface<NamingCase> {};

TEST_P(Naming, TitleSheetAndDialogsAgree) {
    const NamingCase& c = GetParam();
    WriteFile(sandbox_ / "call.hex", ":020000001F1EC1\n:00000001FF\n");  // refused: too short
    WriteFile(sandbox_ / "chip.hex", HexFileText(EncodeText("]AB")));
    WriteFile(sandbox_ / "a.b.c", Bytes({0x1F, 0x18}, 32));
    Work work;
    c.files(work, sandbox_.Path());
    EXPECT_EQ(work.Title(), c.title);
    EXPECT_EQ(work.SheetName(), c.sheetName);
    EXPECT_EQ(MakeCodeSheet(work, "2026-12-16").Name, c.sheetName);
    EXPECT_EQ(work.ProposedFileName(".hex"), c.proposedHex);
}

void Load(Work& work, const fs::path& file) { work.Load(file.string()); }
void Save(Work& work, const fs::path& file) { work.Save(file.string(), ImageFormat::Bin); }
void Export(Work& work, const fs::path& file) { work.Save(file.string(), ImageFormat::IntelHex); }

// clang-format off
const NamingCase NamingCases[] = {
    {"Fresh", [](Work&, const fs::path&) {},
     "Corvane/200 ZERO Zuzar", "Noname", "Noname.hex"},
    {"LoadedHexShowsBin", [](Work& w, const fs::path& d) { Load(w, d / "chip.hex"); },
     "Corvane/200 ZERO Zuzar - chip.bin", "chip.bin", "chip.hex"},
    {"LoadKeepsTheLastDot", [](Work& w, const fs::path& d) { Load(w, d / "a.b.c"); },
     "Corvane/200 ZERO Zuzar - a.b.bin", "a.b.bin", "a.b.hex"},
    {"FailedLoadNamesNothing", [](Work& w, const fs::path& d) { Load(w, d / "call.hex"); },
     "Corvane/200 ZERO Zuzar", "Noname", "Noname.hex"},
    {"SavedUnderAnyExtensionShowsBin",
     [](Work& w, const fs::path& d) { Save(w, d / "image.rom"); },
     "Corvane/200 ZERO Zuzar - image.bin", "image.bin", "image.hex"},
    {"SavedAsNoname", [](Work& w, const fs::path& d) { Save(w, d / "Noname.bin"); },
     "Corvane/200 ZERO Zuzar - Noname.bin", "Noname.bin", "Noname.hex"},
    {"ExportNamesNothing", [](Work& w, const fs::path& d) { Export(w, d / "out.hex"); },
     "Corvane/200 ZERO Zuzar", "Noname", "Noname.hex"},
    {"ExportKeepsTheName",
     [](Work& w, const fs::path& d) { Load(w, d / "chip.hex"); Export(w, d / "out.hex"); },
     "Corvane/200 ZERO Zuzar - chip.bin", "chip.bin", "chip.hex"},
    {"FailedSaveKeepsTheName",
     [](Work& w, const fs::path& d) { Load(w, d / "chip.hex"); Save(w, d / "none/x.bin"); },
     "Corvane/200 ZERO Zuzar - chip.bin", "chip.bin", "chip.hex"},
    // The file's own bytes are proposed; what is not UTF-8 shows as U+FFFD,
    // each byte on its own, and the valid characters around it stay.
    {"NameNotUtf8", [](Work& w, const fs::path& d) { Save(w, d / "caff\xe8-\xc3\xa8.bin"); },
     "Corvane/200 ZERO Zuzar - caff\uFFFD-\u00E8.bin", "caff\uFFFD-\u00E8.bin",
     "caff\xe8-\xc3\xa8.hex"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Files, Naming, ::testing::ValuesIn(NamingCases), test::CaseName);

TEST(FileNames, FormatFollowsTheExtension) {
    for (const char* name : {"a.hex", "dir/A.HEX", "x.Hex", ".hex"})
        EXPECT_EQ(FormatOfName(name), ImageFormat::IntelHex) << name;
    for (const char* name : {"a.bin", "hex", "a.hex.bin", "a.hexx", "dir.hex/a", ""})
        EXPECT_EQ(FormatOfName(name), ImageFormat::Bin) << name;
}

}  // namespace
}  // namespace corvane
