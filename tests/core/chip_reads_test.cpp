// Chip reads as PROM programmer software and srecord's tools make them: the
// same image in BIN, Intel HEX and S-record, reads of bigger chips, and
// files that are no chip read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bin_file.h"
#include "chip_verify.h"
#include "commands.h"
#include "image_file.h"
#include "intel_hex.h"
#include "s_record.h"
#include "sandbox.h"
#include "subprocess.h"
#include "work.h"

namespace corvane {
namespace {

using namespace std::string_literals;
using test::ReadFile;
using test::RunProgram;
using test::SandboxTest;
using test::WriteFile;

// A chip read with a shift and a code above 1F in it: 1F 1D 1B 1C 1F 11 17 19, E5.
const PromBytes ChipImage = [] {
    PromBytes image = EncodeText("]Q[7]ZXW");
    image[9] = 0xE5;
    return image;
}();

class ChipReads : public SandboxTest {
protected:
    std::string Path(const std::string& name) const { return (sandbox_ / name).string(); }

    // srec_cat from the BIN file `from` to `name`, in `format` with `options`.
    std::string SrecCat(const std::string& from, std::vector<std::string> filters,
                        const std::string& name, std::vector<std::string> format) {
        std::vector<std::string> argv{"srec_cat", Path(from), "-binary"};
        argv.insert(argv.end(), filters.begin(), filters.end());
        argv.insert(argv.end(), {"-o", Path(name)});
        argv.insert(argv.end(), format.begin(), format.end());
        const auto run = RunProgram(argv);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return Path(name);
    }

    void SetUp() override { ASSERT_TRUE(WriteBinFile(Path("work.bin"), ChipImage)); }
};

// What a load gives: the work and its note.
struct Loaded {
    Work work;
    std::string note;
    std::string error;
};

Loaded LoadOf(const std::string& path) {
    Loaded loaded;
    const LoadResult load = LoadWork(loaded.work, path);
    loaded.note = load.note;
    loaded.error = load.error;
    return loaded;
}

TEST_F(ChipReads, SRecordsOfSrecCatLoadAsTheBinDoes) {
    const Loaded bin = LoadOf(Path("work.bin"));
    ASSERT_EQ(bin.error, "");
    const std::vector<std::vector<std::string>> formats = {
        {"-motorola"},
        {"-motorola", "-Address_Length", "2"},
        {"-motorola", "-Address_Length", "3"},
        {"-motorola", "-Address_Length", "4"},
        {"-motorola", "-Address_Length", "3", "-disable", "header"},
        {"-motorola", "-Address_Length", "4", "-disable", "header", "-disable", "data-count",
         "-execution-start-address", "0"},
        {"-motorola", "-disable", "data-count", "-execution-start-address", "0"},
        {"-motorola", "-Output_Block_Size", "5", "-CRLF"},
    };
    for (std::size_t i = 0; i < formats.size(); ++i) {
        const std::string name = "read" + std::to_string(i) + ".s19";
        const std::string path = SrecCat("work.bin", {}, name, formats[i]);
        SCOPED_TRACE(ReadFile(path));
        const Loaded read = LoadOf(path);
        EXPECT_EQ(read.error, "");
        EXPECT_EQ(read.work.Image(), bin.work.Image());
        EXPECT_EQ(read.work.Text(), bin.work.Text());
        EXPECT_EQ(read.note, bin.note);
        EXPECT_EQ(read.work.BaseName(), "read" + std::to_string(i));
    }
}

TEST_F(ChipReads, SrecCatsRefusedSRecordsSayWhy) {
    struct Refused {
        std::vector<std::string> format;
        std::string edit;  // replaces the file's last line but one ("" leaves it)
        const char* reason;
    };
    // srec_cat writes no end record without a start address.
    const std::string noEnd =
        SrecCat("work.bin", {}, "no-end.s19", {"-motorola", "-disable", "data-count"});
    std::string error;
    EXPECT_FALSE(ReadImageFile(noEnd, &error));
    EXPECT_EQ(error,
              "not a valid S-record file: no end record (S7, S8 or S9), and no count record (S5 or "
              "S6) last");

    const std::string good = ReadFile(
        SrecCat("work.bin", {}, "good.s19", {"-motorola", "-execution-start-address", "0"}));
    const std::pair<std::string, std::string> cases[] = {
        {good.substr(0, good.find("S5")) + "S5030002FA\nS9030000FC\n",
         "line 3: the count record gives 2 data records, 1 came before it"},
        {good + good.substr(good.find("S1")), "line 5: data after the end record"},
        {std::string(good).replace(good.find("S1") + 6, 2, "1E"), "line 2: bad checksum"},
    };
    for (const auto& [text, reason] : cases) {
        WriteFile(sandbox_ / "bad.s19", text);
        EXPECT_FALSE(ReadImageFile(Path("bad.s19"), &error)) << text;
        EXPECT_EQ(error, "not a valid S-record file: " + reason) << text;
    }
}

TEST_F(ChipReads, TheThreeFormatsVerifyAlike) {
    const std::string files[] = {
        Path("work.bin"),
        SrecCat("work.bin", {}, "read.hex", {"-intel"}),
        SrecCat("work.bin", {}, "read.s19", {"-motorola"}),
    };
    const PromBytes work = EncodeText("]Q[7]ZXX");
    std::vector<std::string> first;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        VerifyResult verify = VerifyChip(work, file, file);
        ASSERT_TRUE(verify.read);
        std::vector<std::string> report = std::move(verify.report);
        EXPECT_EQ(report.front(), "Chip read: " + file);
        report.erase(report.begin());
        if (first.empty()) first = report;
        EXPECT_EQ(report, first);
    }
    EXPECT_EQ(first.front(), "The chip differs from the work.");
}

TEST_F(ChipReads, SrecCatReadsOurExportBack) {
    Work work;
    ASSERT_TRUE(work.Load(Path("work.bin")));
    std::string error;
    ASSERT_TRUE(work.Save(Path("export.s19"), ImageFormat::SRecord, &error)) << error;
    const std::string text = ReadFile(Path("export.s19"));
    EXPECT_EQ(text.substr(0, text.find('\n')), "S0070000776F726B35");  // "work"
    const auto run = RunProgram(
        {"srec_cat", Path("export.s19"), "-motorola", "-o", Path("back.bin"), "-binary"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ReadFile(Path("back.bin")), ReadFile(Path("work.bin")));
    // srecord's own comparison, which reads the header, count and end too.
    const auto compare =
        RunProgram({"srec_cmp", Path("export.s19"), "-motorola", Path("work.bin"), "-binary"});
    EXPECT_EQ(compare.exitCode, 0) << compare.output;
    // An export leaves the work's name as it was.
    EXPECT_EQ(work.BaseName(), "work");
}

// A bigger chip's read: the image, then more, in each of the three formats.
TEST_F(ChipReads, BiggerReadsGiveTheImageAndSayWhatIsBeyond) {
    struct Bigger {
        const char* name;
        std::vector<std::string> filters;
        const char* note;
    };
    const Bigger cases[] = {
        {"repeated",
         {Path("work.bin"), "-binary", "-offset", "32"},
         "The file holds 32 bytes beyond $1F, the image repeated, as a chip whose upper address "
         "lines are not connected gives it: the image is the bytes at $00 to $1F, and the rest is "
         "left out."},
        {"blank",
         {"-fill", "0xFF", "0", "2048"},
         "The file holds 2016 bytes beyond $1F, all FF: the image is the bytes at $00 to $1F, and "
         "the rest is left out."},
        {"zeros",
         {"-fill", "0x00", "0", "64"},
         "The file holds 32 bytes beyond $1F, all 00: the image is the bytes at $00 to $1F, and "
         "the rest is left out."},
        {"other",
         {"-generate", "32", "256", "-repeat-data", "1", "2", "3"},
         "The file holds 224 bytes beyond $1F, other data: the image is the bytes at $00 to $1F, "
         "and the rest is left out."},
    };
    const Loaded alone = LoadOf(Path("work.bin"));
    for (const Bigger& c : cases) {
        const std::string files[] = {
            SrecCat("work.bin", c.filters, std::string(c.name) + ".bin", {"-binary"}),
            SrecCat("work.bin", c.filters, std::string(c.name) + ".hex", {"-intel"}),
            SrecCat("work.bin", c.filters, std::string(c.name) + ".s19", {"-motorola"}),
        };
        for (const std::string& file : files) {
            SCOPED_TRACE(file);
            const Loaded read = LoadOf(file);
            ASSERT_EQ(read.error, "");
            EXPECT_EQ(read.work.Image(), ChipImage);
            EXPECT_EQ(read.work.Text(), alone.work.Text());
            // The bytes beyond first, then what the text leaves out, as alone.
            EXPECT_EQ(read.note, std::string(c.note) + "\n\n" + alone.note);
        }
    }
}

TEST_F(ChipReads, FilesThatAreNoChipReadAreRefusedWithTheirReason) {
    const std::string hex = HexFileText(ChipImage);
    std::string utf16le = "\xFF\xFE", utf16be = "\xFE\xFF";
    for (const char c : hex) {
        utf16le += {c, '\0'};
        utf16be += {'\0', c};
    }
    const std::string utf16 =
        "a text in UTF-16, not a chip read (HEX and S-record files are plain ASCII)";
    const std::string text =
        "a text file, not a chip read: no Intel HEX or S-record, and none of the codes below 20 "
        "hex that an image holds";
    const std::pair<std::string, std::string> cases[] = {
        {utf16le, utf16},
        {utf16be, utf16},
        {"# CorvaneCoder\r\n\r\nPrepares the answerback PROM of the teleprinter.\r\n", text},
        {"\xEF\xBB\xBFSome notes\tabout the chip\n", text},
        {"Short\n", text},
    };
    for (const auto& [content, reason] : cases) {
        SCOPED_TRACE(content);
        WriteFile(sandbox_ / "file", content);
        Work work;
        work.KeyPress('q');
        const Work before = work;
        std::string error;
        EXPECT_FALSE(work.Load(Path("file"), &error));
        EXPECT_EQ(error, reason);
        EXPECT_EQ(work, before);
    }
}

// Files that look a little like text or S-record are still BIN images.
TEST_F(ChipReads, BinImagesThatLookLikeTextStayBin) {
    const std::string cases[] = {
        // S (53, bits 4-0 13) before codes: not a record type digit.
        "S\x1F\x18\x13"s + std::string(28, '\0'),
        // Printable bytes without a line end.
        std::string(32, 'A'),
        // Line ends among codes below 20 hex.
        "\x1F\x18\n\x13\r"s + std::string(27, '\x05'),
        // Part of a UTF-8 byte-order mark before a text: no text starts so.
        "\xEF\xBB:00000001FF\n"s + std::string(18, 'A'),
        // A byte-order mark of UTF-16 before codes that no text holds.
        "\xFF\xFE\xE3\xF0"s + std::string(28, '\xFF'),
        "\xFF\xFE\x0A\x00"s + std::string(28, '\0'),
    };
    for (const std::string& content : cases) {
        SCOPED_TRACE(content);
        WriteFile(sandbox_ / "chip.bin", content);
        std::string error;
        const auto read = ReadImageFile(Path("chip.bin"), &error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(std::string(read->image.begin(), read->image.end()), content);
    }
}

}  // namespace
}  // namespace corvane
