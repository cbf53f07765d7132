// Motorola S-record in both directions: our export, what srecord's tools
// write, and the strict reading that refuses anything else.
#include "s_record.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "bin_file.h"
#include "hex_text.h"
#include "image_file.h"
#include "record_cases.h"
#include "sandbox.h"
#include "subprocess.h"
#include "work.h"

namespace corvane {
namespace {

using test::Counting;
using test::ReadOfText;
using test::SandboxTest;
using test::WithCrLf;
using test::WriteFile;

// A record with its checksum: "S", the type, the count, an address of
// `addressBytes` bytes, the data and the ones' complement of their sum.
std::string SRecord(char type, unsigned addressBytes, unsigned address,
                    const std::vector<int>& data) {
    // The text starts with "S" and the type digit, and neither goes into the sum. The checksum
    // covers only what passes through add: the count, the address and the data.
    std::string record = {'S', type};
    unsigned sum = 0;
    auto add = [&](unsigned byte) {
        // Two hex digits and the terminating zero. The mask keeps wider values, such as a shifted
        // address or the inverted sum, to their low byte, so two digits are enough.
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", byte & 0xFF);
        record += digits;
        sum += byte & 0xFF;
    };
    // The count covers the address, the data and the checksum byte itself: 2 address bytes and 16
    // data bytes give 19, written 13. It is one byte, so an S1 record can carry at most 252 data
    // bytes before the count wraps.
    add(static_cast<unsigned>(addressBytes + data.size() + 1));
    // High byte first: address 0x0010 in two bytes gives 00, then 10. Address bits above the
    // chosen width are dropped.
    for (unsigned i = addressBytes; i-- > 0;) add(address >> (8 * i));
    for (const int byte : data) add(static_cast<unsigned>(byte));
    // The argument is worked out before add changes the sum. For the end record S9030000FC the sum
    // is 03 and its complement FC.
    add(~sum);
    return record + "\n";
}

// S1 records of up to `length` bytes holding 0x40 + address for the
// addresses first to last - 1.
std::string SData(unsigned length, unsigned first = 0, unsigned last = 32, char type = '1') {
    // S1 has 16-bit addresses, S2 24-bit and S3 32-bit ones.
    const unsigned addressBytes = type == '1' ? 2 : type == '2' ? 3 : 4;
    std::string lines;
    // The length must not be 0, or the loop would never advance.
    for (unsigned at = first; at < last; at += length) {
        std::vector<int> data;
        // The last record is cut short at the end of the range: 0 to 31 in steps of 16 gives 16
        // bytes, then 15, which is how the ByteMissing case leaves out $1F.
        for (unsigned i = at; i < std::min(at + length, last); ++i)
            data.push_back(static_cast<int>(0x40 + i));
        lines += SRecord(type, addressBytes, at, data);
    }
    return lines;
}

// The image 0x40 + address, given again from `at` on in two S1 records.
std::string SImageAt(unsigned at) {
    std::string lines;
    for (unsigned half = 0; half < 32; half += 16) {
        std::vector<int> data;
        // The values start again at 0x40 whatever the address, which makes this a repeat of the
        // image. SData carried on past 32 gives 0x60 and up instead, the data of OtherDataBeyond.
        for (unsigned i = half; i < half + 16; ++i) data.push_back(static_cast<int>(0x40 + i));
        lines += SRecord('1', 2, at + half, data);
    }
    return lines;
}

// These strings must stay above SRecordCases: the table joins them while it is initialised, and
// globals of one source file are initialised in the order they are defined.
const std::string SHeader = SRecord('0', 2, 0, {'c', 'h', 'i', 'p'});
const std::string SEnd = "S9030000FC\n";

// The number of records sits in the address field and there is no data: two records give
// S5030002FA. Only data records count, not the header.
std::string SCount(unsigned records) { return SRecord('5', 2, records, {}); }

using TextCase = test::RecordTextCase;

class SRecordText : public ::testing::TestWithParam<TextCase> {};

TEST_P(SRecordText, IsReadOrRefused) { test::ExpectReadOrRefused<SRecordReader>(GetParam()); }

const std::string OwnSRecords = SRecordFileText(Counting(), "chip");

// clang-format off
const TextCase SRecordCases[] = {
    {"OurOwnExport", OwnSRecords},
    {"HeaderDataCountEnd", SHeader + SData(16) + SCount(2) + SEnd},
    {"NoHeader", SData(16) + SCount(2) + SEnd},
    {"NoCount", SHeader + SData(16) + SEnd},
    {"CountLastAsSrecCatWritesIt", SHeader + SData(32) + SCount(1)},
    {"RecordsOf1", SData(1) + SEnd},
    {"RecordsInAnyOrder", SData(16, 16, 32) + SData(16, 0, 16) + SEnd},
    {"TwentyFourBitAddresses", SData(16, 0, 32, '2') + "S804000000FB\n"},
    {"ThirtyTwoBitAddresses", SData(16, 0, 32, '3') + "S70500000000FA\n"},
    {"TwentyFourBitCount", SData(8) + SRecord('6', 3, 4, {}) + SEnd},
    {"LowerCaseDigits", test::LowerDigits(OwnSRecords)},
    {"CrLf", WithCrLf(OwnSRecords)},
    {"NoLineEndAtTheEnd", OwnSRecords.substr(0, OwnSRecords.size() - 1)},
    {"BlankLinesAndBlanksAroundRecords", "\n \n\t" + SData(16, 0, 16) + " \r\n\n" + SData(16, 16) + "  " + SEnd + "\n\t\n"},
    {"ByteOrderMark", "\xEF\xBB\xBF" + OwnSRecords},
    {"HeaderAnywhere", SData(16, 0, 16) + SHeader + SData(16, 16) + SEnd},
    {"ImageRepeated", SData(16) + SImageAt(0x20) + SImageAt(0x7E0) + SCount(6), "", {64, BeyondKind::Repeated}},
    {"OtherDataBeyond", SData(16, 0, 48) + SEnd, "", {16, BeyondKind::Other}},
    {"BlankInsideARecord", SHeader + SData(16, 0, 16) + "S113001050515253545556575859 5A5B5C5D5E5F00\n", "line 3: malformed record"},
    {"WrongChecksum", SData(16, 0, 16) + "S1130010505152535455565758595A5B5C5D5E5F01\n" + SEnd, "line 2: bad checksum"},
    {"WrongCount", SHeader + SData(16) + SCount(3) + SEnd, "line 4: the count record gives 3 data records, 2 came before it"},
    {"CountWithData", SData(16) + SRecord('5', 2, 2, {0}) + SEnd, "line 3: malformed count record"},
    {"NoEnd", SHeader + SData(16), "no end record (S7, S8 or S9), and no count record (S5 or S6) last"},
    {"DataAfterTheEnd", SData(16, 0, 16) + SEnd + SData(16, 16), "line 3: data after the end record"},
    {"SecondEnd", OwnSRecords + SEnd, "line 6: data after the end record"},
    {"EndWithData", SData(16) + SRecord('9', 2, 0, {0}), "line 3: malformed end record"},
    {"ReservedType", SRecord('4', 2, 0, {}) + OwnSRecords, "line 1: unknown record type S4"},
    {"NoTypeDigit", SData(16) + "SX030000FC\n" + SEnd, "line 3: malformed record"},
    {"NotHexDigits", "S1130000404142434445464748494A4B4C4D4E4G00\n" + SData(16, 16) + SEnd, "line 1: malformed record"},
    {"OddLength", SData(16) + "S903000\n", "line 3: malformed record"},
    {"CountDoesNotMatch", "S1140000404142434445464748494A4B4C4D4E4F8B\n", "line 1: the byte count does not match the record"},
    {"TooShortForItsAddress", SData(16) + "S3030000FC\n", "line 3: malformed record"},
    {"TextAfterRecords", SData(16) + "garbage\n" + SEnd, "line 3: not a record"},
    {"IntelHexLine", SData(16) + ":00000001FF\n", "line 3: not a record"},
    {"ByteTwice", SData(16) + SRecord('1', 2, 0x1F, {0x5F}) + SEnd, "line 3: address $1F given twice"},
    {"ByteMissing", SData(16, 0, 31) + SEnd, "address $1F missing"},
    {"LineTooLong", "S1" + std::string(600, '0') + "\n", "line 1: line too long for a record"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, SRecordText, ::testing::ValuesIn(SRecordCases), test::CaseName);

TEST(SRecordExport, HeaderNamesTheWorkThenDataCountAndEnd) {
    // The expected records are written out as literals, not built with SRecord, so a mistake in
    // that helper cannot hide one in the export. "call" becomes 63616C6C, and the 32 bytes are
    // split into records at 0x0000 and 0x0010.
    EXPECT_EQ(SRecords(EncodeText("]Q[7]ZXW"), "call"),
              (std::vector<std::string>{
                  "S007000063616C6C5C", "S11300001F1D1B1C1F111719000000000000000019",
                  "S113001000000000000000000000000000000000DC", "S5030002FA", "S9030000FC"}));
}

// Data past the top of its addresses: S3 records wrap at 4 GiB; S1 and S2
// records run on past 64 KiB and 16 MiB, into the 32-bit addresses.
class SRecordWrap : public SandboxTest {};

TEST_F(SRecordWrap, AddressesWrapAsSrecCatReadsThem) {
    std::vector<int> data;  // 16 bytes below the top, 32 past it
    for (int i = 0; i < 48; ++i) data.push_back(0x40 + i);
    // The flag is true where the 32 bytes past the top land on addresses 0 to 31. From 0xFFFFFFF0
    // an S3 record does that, with 0x50 to 0x6F. The S2 and S1 records run on to 0x1000000 and
    // 0x10000, so nothing reaches address 0.
    const std::pair<std::string, bool> cases[] = {
        {SRecord('3', 4, 0xFFFFFFF0, data) + "S70500000000FA\n", true},
        {SRecord('3', 4, 0xFFFFFFF0, data) + SCount(1), true},
        {SRecord('2', 3, 0xFFFFF0, data) + "S804000000FB\n", false},
        {SRecord('1', 2, 0xFFF0, data) + SEnd, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The index gives each case its own file in the sandbox.
        const std::string file = (sandbox_ / ("wrap" + std::to_string(i) + ".s19")).string();
        WriteFile(file, cases[i].first);
        test::ExpectReadAsSrecCatReads(file, "-motorola", cases[i].second);
    }
}

}  // namespace
}  // namespace corvane
