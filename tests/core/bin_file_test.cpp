// Loading BIN files into the coder, and the names a file gives the work.
#include "bin_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "coder.h"
#include "print_coder.h"
#include "sandbox.h"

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

// A coder with work in it: a typed text, an older image, a saved name.
Coder Worked() {
    Coder coder;
    for (char key : std::string("q7zxw")) coder.KeyPress(key);
    coder.Encode();
    coder.KeyPress('1');
    coder.FileBaseName = "call";
    return coder;
}

class FailedLoadOf : public test::FileCaseTest {};

TEST_P(FailedLoadOf, LeavesTheWorkExactlyAsItWas) {
    const fs::path path = GetParam().make(sandbox_.Path());
    Coder coder = Worked();
    const Coder before = coder;
    EXPECT_FALSE(coder.LoadBin(path.string()));
    EXPECT_EQ(coder, before);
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
    Coder coder = Worked();
    ASSERT_TRUE(coder.LoadBin((sandbox_ / "call.v2.bin").string()));
    EXPECT_EQ(std::string(coder.PromImage.begin(), coder.PromImage.end()), bytes.substr(0, 32));
    EXPECT_EQ(coder.AutoresponseText, "]Q[7]ZXW");
    EXPECT_EQ(coder.ShiftState, shLetters);
    EXPECT_EQ(coder.FileBaseName, "call.v2");
    EXPECT_FALSE(coder.Encoded);  // loading leaves it as it was
    EXPECT_EQ(coder.CharCount, 8);
    EXPECT_EQ(coder.Display(), (EditorDisplay{"]Q[7]ZXW_", "8", false}));
}

TEST_F(Load, LeadingZeroGivesAnEmptyText) {
    WriteFile(sandbox_ / "blank.bin", Bytes({0x00, 0x1F, 0x18}, 32));
    Coder coder = Worked();
    coder.Encode();
    ASSERT_TRUE(coder.LoadBin((sandbox_ / "blank.bin").string()));
    EXPECT_TRUE(coder.Encoded);
    EXPECT_EQ(coder.AutoresponseText, "");
    EXPECT_EQ(coder.CharCount, 0);
    EXPECT_EQ(coder.Display(), (EditorDisplay{"_", "0", false}));
}

TEST_F(Load, FullImageTurnsTheCounterRed) {
    WriteFile(sandbox_ / "full", std::string(32, '\x04'));
    Coder coder;
    ASSERT_TRUE(coder.LoadBin((sandbox_ / "full").string()));
    EXPECT_EQ(coder.AutoresponseText, std::string(32, ' '));
    EXPECT_EQ(coder.FileBaseName, "full");
    EXPECT_EQ(coder.Display(), (EditorDisplay{std::string(32, ' ') + "_", "32", true}));
}

TEST_F(Load, DecodesFromTheShiftInForce) {
    WriteFile(sandbox_ / "a.bin", Bytes({0x04, 0x18}, 32));
    const std::pair<TShiftState, std::string> cases[] = {
        {shLetters, " A"}, {shFigures, " -"}, {shUnset, " -"}};
    for (const auto& [shift, text] : cases) {
        Coder coder;
        coder.ShiftState = shift;
        ASSERT_TRUE(coder.LoadBin((sandbox_ / "a.bin").string()));
        EXPECT_EQ(coder.AutoresponseText, text);
        EXPECT_EQ(coder.ShiftState, shift);
    }
}

TEST_F(Load, ThroughASymbolicLinkNamesTheWorkAfterTheLink) {
    WriteFile(sandbox_ / "real.bin", Bytes({0x1F, 0x18}, 32));
    fs::create_symlink("real.bin", sandbox_ / "alias.bin");
    Coder coder;
    ASSERT_TRUE(coder.LoadBin((sandbox_ / "alias.bin").string()));
    EXPECT_EQ(coder.AutoresponseText, "]A");
    EXPECT_EQ(coder.FileBaseName, "alias");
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

TEST(FileNames, TitleAlwaysShowsBin) {
    EXPECT_EQ(TitleForFile("test"), "Corvane/200 ZERO Zuzar - test.bin");
    EXPECT_EQ(TitleForFile(BaseNameOf("image.rom")), "Corvane/200 ZERO Zuzar - image.bin");
    EXPECT_EQ(TitleForFile(BaseNameOf("a.b.c")), "Corvane/200 ZERO Zuzar - a.b.bin");
}

}  // namespace
}  // namespace corvane
