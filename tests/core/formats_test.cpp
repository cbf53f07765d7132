// The edges of the file formats, against srecord's tools where they read the
// same file: chip reads whose bytes look like text, the extensions that name
// a format, and names shown in messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chip_verify.h"
#include "commands.h"
#include "file_path.h"
#include "image_file.h"
#include "sandbox.h"
#include "subprocess.h"
#include "work.h"

namespace corvane {
namespace {

using test::ReadFile;
using test::SandboxTest;
using test::WriteFile;

class Formats : public SandboxTest {
protected:
    std::string Path(const std::string& name) const { return (sandbox_ / name).string(); }
};

constexpr const char* ByName = "The file is read as a chip read (BIN), as its name ends in .bin.";
constexpr const char* BySize32 =
    "The file is read as a chip read (BIN), as its size, 32 bytes, is that of a chip.";
constexpr const char* AsText =
    "It could also be a text file, as its bytes are all printable characters, tabs and line ends.";

// Reads whose bytes start as a text record would, or are all tabs and line
// ends: read as BIN when the name or the size says chip read, with a note
// that says what else the file could be; refused when neither does.
TEST_F(Formats, ChipReadsThatLookLikeTextAreReadAsBinWithANote) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string bytes;
        std::string note;  // empty: refused with `error`
        std::string error = "";
    };
    // J (1A) with bit 5 set is ":"; 13 (S) and 11 (1) with it are "S1".
    const std::string colonJ = "\x3A\x1D\x1B\x1C"s + std::string(28, '\x1F');
    const std::string s1 = "\x53\x31\x1D\x1B"s + std::string(28, '\x01');
    const std::string blanksS1 = "\x20\x0A\x53\x31"s + std::string(28, '\x1F');
    std::string lineEnds;  // R L P: CR, LF and the tab in the image
    for (int i = 0; i < 32; ++i) lineEnds += "\x0A\x09\x0D"[i % 3];
    const std::string hexOf32 =
        "It could also be a broken Intel HEX file, as its first character other than a blank is "
        "\":\" (line 1: malformed record).";
    const std::string srecOf =
        "It could also be a broken S-record file, as its first characters "
        "other than blanks are S and a digit (line %: malformed record).";
    const auto srec = [&srecOf](char line) {
        std::string note = srecOf;
        note[note.find('%')] = line;
        return note;
    };
    const Case cases[] = {
        {"read.rom", colonJ, std::string(BySize32) + " " + hexOf32},
        {"read.rom", s1, std::string(BySize32) + " " + srec('1')},
        {"read.rom", blanksS1, std::string(BySize32) + " " + srec('2')},
        {"read.rom", lineEnds, std::string(BySize32) + " " + AsText},
        // By the name, at any size; by a size of a power of two, up to a big chip.
        {"READ.BIN", colonJ + "\x1F", std::string(ByName) + " " + hexOf32},
        {"read.bin", lineEnds + "\n", std::string(ByName) + " " + AsText},
        {"read", std::string(2048, '\n'),
         "The file is read as a chip read (BIN), as its size, 2048 bytes, is that of a chip. " +
             std::string(AsText)},
        // Text that cannot be a chip read stays refused.
        {"read.rom", colonJ + "\x1F", "", "not a valid Intel HEX file: line 1: malformed record"},
        {"read.rom", lineEnds + "\n", "",
         "a text file, not a chip read: no Intel HEX or S-record, and none of the codes below 20 "
         "hex that an image holds"},
        // A name of a text format says text whatever the size.
        {"read.hex", colonJ, "", "not a valid Intel HEX file: line 1: malformed record"},
        {"read.s19", s1, "", "not a valid S-record file: line 1: malformed record"},
        // Too short for a chip read: the records' reason.
        {"short.bin", ":00000001F\n", "", "not a valid Intel HEX file: line 1: malformed record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.bytes.substr(0, 8));
        WriteFile(sandbox_ / c.name, c.bytes);
        std::string error;
        const auto read = ReadImageFile(Path(c.name), &error);
        if (c.note.empty()) {
            EXPECT_FALSE(read);
            EXPECT_EQ(error, c.error);
            continue;
        }
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(error, "");
        EXPECT_EQ(std::string(read->image.begin(), read->image.end()), c.bytes.substr(0, 32));
        EXPECT_EQ(read->note, c.note);
        // The load and the verify both tell it, first.
        Work work;
        const LoadResult load = LoadWork(work, Path(c.name));
        ASSERT_TRUE(load.loaded);
        EXPECT_EQ(load.note.substr(0, c.note.size()), c.note);
        const VerifyResult verify = VerifyChip(work.Image(), Path(c.name), c.name);
        ASSERT_TRUE(verify.read);
        ASSERT_GE(verify.report.size(), 2u);
        EXPECT_EQ(verify.report[1], c.note);
    }
}

// A file that reads whole as records is read as records, whatever its name
// or size says.
TEST_F(Formats, RecordsThatReadWholeAreReadAsRecords) {
    const PromBytes image = EncodeText("]Q[7]ZXW");
    ASSERT_TRUE(WriteImageFile(Path("work.bin"), image, ImageFormat::Bin));
    for (const char* format : {"-intel", "-motorola"}) {
        SCOPED_TRACE(format);
        // Padded with blank lines to 256 bytes, a power of two.
        auto run = test::RunProgram(
            {"srec_cat", Path("work.bin"), "-binary", "-o", Path("r.bin"), format});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        std::string text = ReadFile(Path("r.bin"));
        ASSERT_LT(text.size(), 256u);
        text += std::string(256 - text.size(), '\n');
        WriteFile(sandbox_ / "r.bin", text);
        std::string error;
        const auto read = ReadImageFile(Path("r.bin"), &error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->image, image);
        EXPECT_EQ(read->note, "");
    }
}

// Each name of a text format writes that format, and srec_cat reads it back
// as the image; the records have the address size that the name asks for.
TEST_F(Formats, EachExtensionWritesItsFormatAndSrecCatReadsItBack) {
    struct Case {
        const char* name;
        const char* format;
        std::vector<std::string> kinds;  // the record kinds, line by line
    };
    const Case cases[] = {
        {"call.s19", "-motorola", {"S0", "S1", "S1", "S5", "S9"}},
        {"call.s28", "-motorola", {"S0", "S2", "S2", "S5", "S8"}},
        {"CALL.S28", "-motorola", {"S0", "S2", "S2", "S5", "S8"}},
        {"call.s37", "-motorola", {"S0", "S3", "S3", "S5", "S7"}},
        {"call.hex", "-intel", {":1", ":1", ":0"}},
        {"call.ihx", "-intel", {":1", ":1", ":0"}},
        {"call.IHEX", "-intel", {":1", ":1", ":0"}},
    };
    ASSERT_TRUE(WriteImageFile(Path("work.bin"), EncodeText("]Q[7]ZXW"), ImageFormat::Bin));
    Work work;
    ASSERT_TRUE(work.Load(Path("work.bin")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        ASSERT_TRUE(work.Save(Path(c.name), FormatOfName(c.name), &error)) << error;
        const std::string text = ReadFile(Path(c.name));
        std::vector<std::string> kinds;
        for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1)
            kinds.push_back(text.substr(at, 2));
        EXPECT_EQ(kinds, c.kinds) << text;
        const auto back =
            test::RunProgram({"srec_cmp", Path(c.name), c.format, Path("work.bin"), "-binary"});
        EXPECT_EQ(back.exitCode, 0) << back.output << text;
        const auto read = ReadImageFile(Path(c.name), &error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->image, work.Image());
    }
    // The S-record header names the work in every address size.
    EXPECT_EQ(ReadFile(Path("call.s37")).substr(0, 18), ReadFile(Path("call.s19")).substr(0, 18));
}

// What a message shows of a name: control characters, separators, controls
// of direction and bytes that are no UTF-8 escaped, the rest as it is.
TEST(ShownNames, ControlCharactersAreEscaped) {
    const std::pair<std::string, std::string> cases[] = {
        {"call.bin", "call.bin"},
        {"\x1B[31mRED", "\\e[31mRED"},
        {"new\nline.bin", "new\\nline.bin"},
        {"a\tb\rc\x7F\x01.bin", "a\\tb\\rc\\x7F\\x01.bin"},
        {"caf\xC3\xA9 \xE2\x80\x94 \xE5\x9B\xBE.bin", "caf\xC3\xA9 \xE2\x80\x94 \xE5\x9B\xBE.bin"},
        {"bad\xFF\xC3.bin", "bad\\xFF\\xC3.bin"},
        {"c1\xC2\x9B"
         "2J",
         "c1\\u009B2J"},
        {"evil\xE2\x80\xAEnib.exe", "evil\\u202Enib.exe"},
        {"line\xE2\x80\xA8sep", "line\\u2028sep"},
        {"back\\slash", "back\\slash"},
    };
    for (const auto& [name, shown] : cases) EXPECT_EQ(ShownName(name), shown);
}

TEST(ShownNames, LongTextsKeepTheirStartAndEnd) {
    EXPECT_EQ(Shortened("abcdefghij", 10), "abcdefghij");
    EXPECT_EQ(Shortened("abcdefghijk", 10), "abcd\u2026ghijk");
    // Characters, not bytes, are counted and kept whole.
    const std::string wide = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";  // 6 × é
    EXPECT_EQ(Shortened(wide, 6), wide);
    EXPECT_EQ(Shortened(wide, 5), "\xC3\xA9\xC3\xA9\u2026\xC3\xA9\xC3\xA9");
}

}  // namespace
}  // namespace corvane
