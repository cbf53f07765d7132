// Reading Intel HEX back: what our export and other tools write is taken,
// anything that does not give each of the 32 bytes exactly once is refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <vector>

#include "bin_file.h"
#include "file_path.h"
#include "hex_text.h"
#include "image_file.h"
#include "intel_hex.h"
#include "print_work.h"
#include "record_cases.h"
#include "sandbox.h"
#include "subprocess.h"
#include "work.h"

namespace corvane {
namespace {

using test::Counting;
using test::SandboxTest;
using test::WithCrLf;
using test::WriteFile;

// A record with its checksum: ":" count, address, type, data, checksum.
std::string Record(int type, unsigned address, const std::vector<int>& data) {
    // Bytes enter the record through `add`, which prints each one and counts it in the sum, so the
    // checksum fits whatever is written. Nothing is checked against the format: an unknown type or
    // data that does not suit the type is written as given, which refused cases such as Record(6,
    // 0, {0}) rely on.
    std::string record = ":";
    unsigned sum = 0;
    auto add = [&](unsigned byte) {
        // Room for two digits and the closing null. Without the mask, a value above FF would print
        // three digits and be cut to its first two.
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", byte & 0xFF);
        record += digits;
        sum += byte;
    };
    add(static_cast<unsigned>(data.size()));
    add(address >> 8);
    add(address & 0xFF);
    add(static_cast<unsigned>(type));
    for (const int byte : data) add(static_cast<unsigned>(byte));
    // The two's complement of the sum's low byte, worked out before `add` changes the sum. An end
    // record at address 0 sums to 1 and gets FF; the outer mask turns 100 into 00 when the low
    // byte is 0.
    add((0x100 - (sum & 0xFF)) & 0xFF);
    return record + "\n";
}

// Data records of up to `length` bytes holding the bytes 0x40 + address of
// the addresses first to last - 1, placed at `offset` (first by default).
std::string DataLines(unsigned length, unsigned first = 0, unsigned last = 32,
                      std::optional<unsigned> offset = {}) {
    std::string lines;
    // `length` must be above 0, or `at` never moves on.
    for (unsigned at = first; at < last; at += length) {
        std::vector<int> data;
        // The last record is cut at `last`: with 7 bytes a record, the fifth starts at 28 and
        // holds 4.
        for (unsigned i = at; i < std::min(at + length, last); ++i)
            data.push_back(static_cast<int>(0x40 + i));
        // The data follow `at`, while the record's address counts from `offset`. DataLines(16, 16,
        // 32, 0) gives one record at address 0 with the bytes 50 to 5F, which a segment record of
        // 0001 before it moves back to address 10.
        lines += Record(0, offset.value_or(first) + at - first, data);
    }
    return lines;
}

const std::string End = ":00000001FF\n";

std::string WithCr(std::string text) {
    for (char& c : text)
        if (c == '\n') c = '\r';
    return text;
}

using TextCase = test::RecordTextCase;

class HexText : public ::testing::TestWithParam<TextCase> {};

// A row of the table gives a name, the text, the reason for a refusal (empty or left out when the
// text is read) and what is expected past address 1F, as a count and a kind. DataRunsPast31 has a
// single byte there, at address 20, hence a count of 1.
TEST_P(HexText, IsReadOrRefused) { test::ExpectReadOrRefused<HexReader>(GetParam()); }

// Two data records of 43 characters and an end record of 11, each with its LF: 100 characters, on
// which the cuts at 43, 44 and 88 rest. It has to stand before the table that uses it, as objects
// at this level are set up in the order of their definitions.
const std::string Own = HexFileText(Counting());

// clang-format off
const TextCase TextCases[] = {
    {"OurOwnExport", Own},
    {"OneRecordOf32", DataLines(32) + End},
    {"RecordsOf1", DataLines(1) + End},
    {"RecordsOf7", DataLines(7) + End},
    {"RecordsInAnyOrder", DataLines(16, 16, 32) + DataLines(16, 0, 16) + End},
    {"LowerCase", test::LowerDigits(Own)},
    {"CrLf", WithCrLf(Own)},
    {"NoLineEndAtTheEnd", Own.substr(0, Own.size() - 1)},
    {"BlankLines", "\n  \n" + DataLines(16, 0, 16) + "\r\n\t\n" + DataLines(16, 16) + End + "\n \n"},
    {"EmptyDataRecord", Record(0, 0x20, {}) + Own},
    {"LinearAddressZero", Record(4, 0, {0, 0}) + Own},
    {"SegmentAddressZero", Record(2, 0, {0, 0}) + Own},
    {"SegmentThenOffsets", Record(2, 0, {0, 1}) + DataLines(16, 16, 32, 0) +
                           Record(2, 0, {0, 0}) + DataLines(16, 0, 16) + End},
    {"StartAddressesIgnored", Record(3, 0, {0, 0, 1, 0}) + DataLines(16) +
                              Record(5, 0, {0, 0, 0, 0x10}) + End},
    {"EndRecordWithAnAddress", DataLines(16) + Record(1, 0x1234, {})},
    {"ByteOrderMark", "\xEF\xBB\xBF" + Own},
    {"ByteOrderMarkThenBlankLine", "\xEF\xBB\xBF\r\n" + Own},

    {"BadChecksum", DataLines(16, 0, 16) + ":10001000505152535455565758595A5B5C5D5E5F01\n" + End,
     "line 2: bad checksum"},
    {"NotHexDigits", ":10000000404142434445464748494A4B4C4D4E4G" "40\n" + DataLines(16, 16) + End,
     "line 1: malformed record"},
    {"OddLength", DataLines(16, 0, 16) + ":0000000\n" + DataLines(16, 16) + End,
     "line 2: malformed record"},
    {"TooShort", DataLines(16) + ":000001FF\n", "line 3: malformed record"},
    {"CountDoesNotMatch", ":11000000404142434445464748494A4B4C4D4E4F38\n", "line 1: the byte count does not match the record"},
    {"TextAfterRecords", DataLines(16) + "garbage\n" + End, "line 3: not a record"},
    {"BlanksAroundRecords", " " + Own.substr(0, 43) + " \t\r\n\t" + Own.substr(44, 43) + "  \n" + End},
    {"BlankInsideARecord", DataLines(16) + ":0000 0001FF\n", "line 3: malformed record"},
    {"LoneCarriageReturns", WithCr(Own), "line 1: malformed record"},
    {"UnknownType", DataLines(16) + Record(6, 0, {0}) + End, "line 3: unknown record type 06"},
    {"UnknownTypeAbove9", Record(0x1A, 0, {}) + Own, "line 1: unknown record type 1A"},
    {"DataAt32", DataLines(16) + Record(0, 0x20, {0}) + End, "", {1, BeyondKind::Zeros}},
    {"DataRunsPast31", DataLines(16, 0, 16) + DataLines(17, 16, 33) + End, "", {1, BeyondKind::Other}},
    {"ImageRepeatedHigh", Own.substr(0, 88) + Record(4, 0, {0, 1}) + Own, "", {32, BeyondKind::Repeated}},
    // Missing addresses as ranges, as the rest of the program writes them.
    {"LinearAddressMovesTheDataAllMissing", Record(4, 0, {0, 1}) + Own, "addresses $00 to $1F missing"},
    {"SegmentMovesTheDataAllMissing", Record(2, 0, {0, 2}) + Own, "addresses $00 to $1F missing"},
    {"ByteTwice", DataLines(16) + Record(0, 0x1F, {0x5F}) + End, "line 3: address $1F given twice"},
    {"ByteMissing", DataLines(16, 0, 31) + End, "address $1F missing"},
    {"NothingButTheEndAsARange", End, "addresses $00 to $1F missing"},
    {"BytesMissingAsRanges", DataLines(16, 0, 3) + DataLines(16, 5, 30) + End, "addresses $03 to $04, $1E to $1F missing"},
    {"DataAfterTheEnd", DataLines(16, 0, 16) + End + DataLines(16, 16), "line 3: data after the end-of-file record"},
    {"SecondEnd", Own + End, "line 4: data after the end-of-file record"},
    {"ByteOrderMarkOnALaterLine", DataLines(16) + "\xEF\xBB\xBF" + End, "line 3: not a record"},
    {"NoEnd", DataLines(16), "no end-of-file record"},
    {"EndWithData", DataLines(16) + Record(1, 0, {0}), "line 3: malformed end-of-file record"},
    {"ShortAddressRecord", Record(4, 0, {0}) + Own, "line 1: malformed extended address record"},
    {"ShortStartRecord", Own.substr(0, 88) + Record(5, 0, {0, 0}) + End,
     "line 3: malformed start address record"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, HexText, ::testing::ValuesIn(TextCases), test::CaseName);

// Files: which reader a file goes to, and the name it gives the work.
class ImageFile : public SandboxTest {};

TEST_F(ImageFile, HexIsToldFromBinByItsFirstCharacter) {
    const PromBytes typical = EncodeText("]Q[7]ZXW");
    // Built from iterators, as the image holds zeros from its ninth byte on and a C string would
    // end at the first.
    const std::string typicalBin(typical.begin(), typical.end());
    const std::pair<std::string, std::string> files[] = {
        {"call.hex", HexFileText(typical)},
        {"call.bin", typicalBin},
        {"spaced.hex", " \t\r\n" + HexFileText(typical)},
        {"named.rom", HexFileText(typical)},  // the content decides, not the name
        {"binary.hex", typicalBin},
        {"marked.hex", "\xEF\xBB\xBF" + HexFileText(typical)},  // as some editors save it
        {"marked-spaced.hex", "\xEF\xBB\xBF\r\n" + HexFileText(typical)},
    };
    // All entries must give the same work, so a HEX file taken for BIN, or the reverse, shows up
    // as a refusal or another image.
    for (const auto& [name, content] : files) {
        SCOPED_TRACE(name);
        WriteFile(sandbox_ / name, content);
        Work work;
        ASSERT_TRUE(work.Load((sandbox_ / name).string()));
        EXPECT_EQ(work.Image(), typical);
        EXPECT_EQ(work.Text(), "]Q[7]ZXW");
        EXPECT_EQ(work.BaseName(), BaseNameOf(name));
    }
    // Codes that are blanks in ASCII stay codes of a BIN image: ) 4 0.
    WriteFile(sandbox_ / "blanks.bin", "\t\n\r\x1F\x18" + std::string(27, '\0'));
    // One Work takes both of the BIN files, so the second load must replace the whole image of the
    // first.
    Work work;
    ASSERT_TRUE(work.Load((sandbox_ / "blanks.bin").string()));
    // The codes 09, 0A, 0D, 1F and 18 give one symbol each, and the zeros after them add none.
    EXPECT_EQ(work.Text(), ")40]A");
    // A BIN image may start with the mark's bytes too.
    const std::string marked = "\xEF\xBB\xBF\x1F\x18" + std::string(27, '\0');
    // After the mark comes 1F, not a colon, which is what sets this file apart from marked.hex.
    // Mark, two codes and 27 zeros make the 32 bytes of a BIN file.
    WriteFile(sandbox_ / "marked.bin", marked);
    ASSERT_TRUE(work.Load((sandbox_ / "marked.bin").string()));
    // Compared byte by byte, as EF, BB and BF lie above 1F, the highest code, and the text would
    // not prove that they were kept.
    EXPECT_EQ(std::string(work.Image().begin(), work.Image().end()), marked);
}

TEST_F(ImageFile, RefusedFilesChangeNothingAndSayWhy) {
    // In bad.hex the end record's checksum reads FE instead of FF. Both data records before it are
    // good, so a load that stored bytes as it read them would leave traces in the work.
    const std::pair<std::string, std::string> files[] = {
        {"short.bin", std::string(31, '\x04')},
        {"bad.hex", Own.substr(0, Own.size() - 2) + "E\n"},
        {"long-line.hex", ":" + std::string(100000, '0') + "\n"},
    };
    // Matched to `files` by position: a new file needs its reason at the same place.
    const char* reasons[] = {
        "holds 31 bytes, a BIN file needs 32",
        "not a valid Intel HEX file: line 3: bad checksum",
        "not a valid Intel HEX file: line 1: line too long for a record",
    };
    for (std::size_t i = 0; i < std::size(files); ++i) {
        SCOPED_TRACE(files[i].first);
        WriteFile(sandbox_ / files[i].first, files[i].second);
        Work work;
        // The key makes this work differ from a new one; otherwise a failed load that cleared it
        // would still equal `before`.
        work.KeyPress('q');
        const Work before = work;
        std::string error;
        EXPECT_FALSE(work.Load((sandbox_ / files[i].first).string(), &error));
        EXPECT_EQ(error, reasons[i]);
        EXPECT_EQ(work, before);
    }
    std::string error;
    // The reasons for a missing file and for a directory are the system's own texts for ENOENT and
    // EISDIR, with no words about a format before them.
    EXPECT_FALSE(ReadImageFile((sandbox_ / "missing.hex").string(), &error));
    EXPECT_EQ(error, "No such file or directory");
    // On Linux a directory can be opened for reading and fails only at the read, so checking the
    // open alone would not find this.
    EXPECT_FALSE(ReadImageFile(sandbox_.Path().string(), &error));
    EXPECT_EQ(error, "Is a directory");
}

TEST_F(ImageFile, LongRunsOfBlanksAreBlankLines) {
    const std::string blanks(20000, ' ');
    // `Own` ends in a line end, so the blanks make one line of their own before the records and
    // one after them.
    WriteFile(sandbox_ / "wide.hex", blanks + "\n" + Own + blanks + "\n");
    // Comparing the whole ChipRead also demands that nothing is reported besides the image.
    EXPECT_EQ(ReadImageFile((sandbox_ / "wide.hex").string()), (ChipRead{Counting(), {}}));
    // The cut at 44 falls just after the first record's LF, so the blanks lead the second record's
    // line and are passed over.
    WriteFile(sandbox_ / "late.hex", Own.substr(0, 44) + blanks + Own.substr(44));
    EXPECT_EQ(ReadImageFile((sandbox_ / "late.hex").string()), (ChipRead{Counting(), {}}));
    // The cut at 50 leaves ":10001" of the second record before the blanks. Inside a record the
    // run counts towards the line's length, so the reason differs from that of the single blank in
    // BlankInsideARecord.
    WriteFile(sandbox_ / "split.hex", Own.substr(0, 50) + blanks + Own.substr(50));
    std::string error;
    EXPECT_FALSE(ReadImageFile((sandbox_ / "split.hex").string(), &error));
    EXPECT_EQ(error, "not a valid Intel HEX file: line 2: line too long for a record");
}

// Data that runs past FFFF: inside a segment it wraps inside the segment's
// 64 KiB; after a linear address it runs on, and wraps at 4 GiB.
TEST_F(ImageFile, AddressesWrapAsSrecCatReadsThem) {
    std::vector<int> data;  // 16 bytes below FFFF, 32 past it
    for (int i = 0; i < 48; ++i) data.push_back(0x40 + i);
    // One record of 48 bytes at FFF0: 40 to 4F fill FFF0 to FFFF, and 50 to 6F make a full image
    // if the address goes back to 0.
    const std::string wrapped = Record(0, 0xFFF0, data) + Record(1, 0, {});
    // The flag is true where the bytes past FFFF land on 00 to 1F. Segment 0000 wraps there, also
    // after 1234, as the later record replaces the earlier. Segment FFFF wraps to its own start,
    // FFFF0. Linear FFFF puts the record at FFFFFFF0, 16 bytes below 4 GiB, so it comes back to 0.
    // With linear 0000, or no address record, the data run on to 10000 and miss the image.
    const std::pair<std::string, bool> cases[] = {
        {Record(2, 0, {0x00, 0x00}) + wrapped, true},
        {Record(2, 0, {0x12, 0x34}) + Record(2, 0, {0x00, 0x00}) + wrapped, true},
        {Record(2, 0, {0xFF, 0xFF}) + wrapped, false},  // the segment at FFFF0
        {Record(4, 0, {0xFF, 0xFF}) + wrapped, true},
        {Record(4, 0, {0x00, 0x00}) + wrapped, false},
        {wrapped, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string file = (sandbox_ / ("wrap" + std::to_string(i) + ".hex")).string();
        WriteFile(file, cases[i].first);
        test::ExpectReadAsSrecCatReads(file, "-intel", cases[i].second);
    }
}

// What PROM programmer tools write from a BIN file, read back by us.
TEST_F(ImageFile, ReadsWhatOtherToolsWrite) {
    const PromBytes image = Counting();
    const std::string bin = (sandbox_ / "image.bin").string();
    ASSERT_TRUE(WriteBinFile(bin, image));
    // "@" stands for the output file, whose name is made in the loop. The second srec_cat call
    // asks for other record lengths and CR LF line ends. Python counts "-c" as sys.argv[0], so the
    // BIN file is argument 1 and the HEX file argument 2.
    const std::vector<std::vector<std::string>> tools = {
        {"srec_cat", bin, "-Binary", "-o", "@", "-Intel"},
        {"srec_cat", bin, "-Binary", "-o", "@", "-Intel", "-Output_Block_Size", "5", "-CRLF"},
        {"objcopy", "-I", "binary", "-O", "ihex", bin, "@"},
        {"/usr/bin/python3", "-c",
         "import sys, intelhex; h = intelhex.IntelHex(); h.loadbin(sys.argv[1]); "
         "h.write_hex_file(sys.argv[2])",
         bin, "@"},
    };
    for (std::size_t i = 0; i < tools.size(); ++i) {
        std::vector<std::string> argv = tools[i];
        const std::string hex = (sandbox_ / ("tool" + std::to_string(i) + ".hex")).string();
        // Only an argument that is exactly "@" is replaced, never one that merely contains it.
        for (auto& arg : argv)
            if (arg == "@") arg = hex;
        SCOPED_TRACE(argv[0] + " #" + std::to_string(i));
        const auto run = test::RunProgram(argv);
        // A tool that is missing or fails ends the test here as a failure, and the tools after it
        // are not tried.
        ASSERT_EQ(run.exitCode, 0) << run.output;
        std::string error;
        EXPECT_EQ(ReadImageFile(hex, &error), (ChipRead{image, {}})) << error << "\n"
                                                                     << test::ReadFile(hex);
    }
}

}  // namespace
}  // namespace corvane
