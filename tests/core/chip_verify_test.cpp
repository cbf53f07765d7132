// The checksum against srecord's own, and verify against chip reads that
// srec_cat makes from the work's file, as a PROM programmer would read them.
#include "chip_verify.h"

#include <gtest/gtest.h>

#include <random>

#include "bin_file.h"
#include "cases.h"
#include "checksum.h"
#include "expected_text.h"
#include "image_file.h"
#include "image_of.h"
#include "plan_oracle.h"
#include "print_work.h"
#include "prom_image.h"
#include "sandbox.h"
#include "subprocess.h"

namespace corvane {
namespace {

using test::AllOf;
using test::ImageOf;
using test::ReadFile;
using test::RunProgram;
using test::SandboxTest;

const PromBytes Typical = EncodeText("]Q[7]ZXW");  // 1F 1D 1B 1C 1F 11 17 19

PromBytes Seeded(unsigned seed) {
    std::mt19937 random(seed);
    PromBytes image;
    for (auto& byte : image) byte = static_cast<std::uint8_t>(random());
    return image;
}

std::vector<int> Range(int first, int end) {
    std::vector<int> addresses;
    for (int i = first; i < end; ++i) addresses.push_back(i);
    return addresses;
}

std::vector<int> AddressesOf(const std::vector<ByteDifference>& differences) {
    std::vector<int> addresses;
    for (const ByteDifference& d : differences) addresses.push_back(d.address);
    return addresses;
}

struct ChecksumCase {
    const char* name;
    PromBytes image;
};

void PrintTo(const ChecksumCase& c, std::ostream* os) { *os << c.name; }

class ChecksumAgainstSrecord : public SandboxTest,
                               public ::testing::WithParamInterface<ChecksumCase> {};

// srecord's checksum filter writes the 16-bit byte sum behind the image;
// cropped to those two bytes, it is the checksum in big-endian order.
TEST_P(ChecksumAgainstSrecord, SumOfTheBytesKeptTo16Bits) {
    const PromBytes& image = GetParam().image;
    const auto bin = sandbox_ / "image.bin", sum = sandbox_ / "sum.bin";
    ASSERT_TRUE(WriteBinFile(bin.string(), image));
    const auto run =
        RunProgram({"srec_cat", bin, "-binary", "-Checksum_Positive_Big_Endian", "32", "2", "1",
                    "-crop", "32", "34", "-offset", "-32", "-o", sum, "-binary"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string bytes = ReadFile(sum);
    ASSERT_EQ(bytes.size(), 2u);
    const unsigned srecord =
        static_cast<unsigned char>(bytes[0]) << 8 | static_cast<unsigned char>(bytes[1]);
    EXPECT_EQ(Checksum(image), srecord);
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04X", srecord);
    EXPECT_EQ(ChecksumText(image), digits);
    EXPECT_EQ(ChecksumLine(image), std::string("Checksum: ") + digits);
}

const ChecksumCase ChecksumCases[] = {
    {"Zero", PromBytes{}},
    {"Typical", Typical},
    {"FullText", EncodeText("]" + std::string(31, 'Y'))},
    {"AllFF", AllOf(0xFF)},  // above 16 bits' worth of nothing: 1FE0
    {"Random1", Seeded(1)},
    {"Random2", Seeded(2)},
};

INSTANTIATE_TEST_SUITE_P(Images, ChecksumAgainstSrecord, ::testing::ValuesIn(ChecksumCases),
                         test::CaseName);

// A read of the chip holding Typical, made by srec_cat from the work's BIN.
struct ReadCase {
    const char* name;
    std::vector<std::string> filters;  // srec_cat's, between input and output
    const char* readName;              // the read's file; .hex is written as Intel HEX
    std::vector<int> differences;      // addresses where the code elements differ
    std::vector<int> upperBitsOnly;
    ReadMistake mistake;
    int movedBy = 0;
    std::vector<int> afterTheEnd = {};  // after the ends of both
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class VerifyRead : public SandboxTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(VerifyRead, NamesEveryDifferenceAndTheMistake) {
    const ReadCase& c = GetParam();
    const auto work = sandbox_ / "work.bin", read = sandbox_ / c.readName;
    ASSERT_TRUE(WriteBinFile(work.string(), Typical));
    std::vector<std::string> command{"srec_cat", work.string(), "-binary"};
    command.insert(command.end(), c.filters.begin(), c.filters.end());
    command.insert(command.end(),
                   {"-o", read.string(),
                    FormatOfName(c.readName) == ImageFormat::IntelHex ? "-intel" : "-binary"});
    const auto run = RunProgram(command);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::string error;
    const auto chip = ReadImageFile(read.string(), &error);
    ASSERT_TRUE(chip) << error;
    const ChipComparison comparison = CompareChip(Typical, chip->image);
    EXPECT_EQ(AddressesOf(comparison.differences), c.differences);
    EXPECT_EQ(AddressesOf(comparison.upperBitsOnly), c.upperBitsOnly);
    EXPECT_EQ(AddressesOf(comparison.afterTheEnd), c.afterTheEnd);
    EXPECT_EQ(comparison.mistake, c.mistake);
    EXPECT_EQ(comparison.movedBy, c.movedBy);
    EXPECT_EQ(comparison.Identical(),
              c.differences.empty() && c.upperBitsOnly.empty() && c.afterTheEnd.empty());
    EXPECT_EQ(comparison.SendsWorksAnswerback(), c.differences.empty());
    for (const ByteDifference& d : comparison.differences) {
        EXPECT_EQ(d.work, Typical[d.address]);
        EXPECT_EQ(d.chip, chip->image[d.address]);
    }
}

const ReadCase ReadCases[] = {
    {"SameAsIntelHex", {}, "read.hex", {}, {}, ReadMistake::None},
    // The inverted read ends at once (E0): the rest is after both ends.
    {"Inverted",
     {"-xor", "0xFF"},
     "read.bin",
     Range(0, 9),
     {},
     ReadMistake::Inverted,
     0,
     Range(9, 32)},
    {"MovedLater", {"-offset", "1"}, "read.bin", Range(0, 9), {}, ReadMistake::Moved, 1},
    {"MovedEarlier",
     {"-crop", "2", "32", "-offset", "-2", "-fill", "0", "0", "32"},
     "read.bin",
     Range(0, 8),
     {},
     ReadMistake::Moved,
     -2},
    {"NeverBurntZeros",
     {"-exclude", "0", "32", "-fill", "0", "0", "32"},
     "read.bin",
     Range(0, 8),
     {},
     ReadMistake::NeverBurntZeros},
    {"NeverBurntOnes",
     {"-exclude", "0", "32", "-fill", "0xFF", "0", "32"},
     "read.bin",
     // 1F at 0 and 4 reads FF only in the upper bits.
     {1,  2,  3,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
      17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31},
     {0, 4},
     ReadMistake::NeverBurntOnes},
    {"OneByteChanged",
     {"-exclude", "3", "4", "-generate", "3", "4", "-constant", "0x1D"},
     "read.bin",
     {3},
     {},
     ReadMistake::None},
    {"OneByteChangedAsIntelHex",
     {"-exclude", "3", "4", "-generate", "3", "4", "-constant", "0x1D"},
     "read.hex",
     {3},
     {},
     ReadMistake::None},
    {"OneByteUpperBitsOnly",
     {"-exclude", "5", "6", "-generate", "5", "6", "-constant", "0xB1"},
     "read.bin",
     {},
     {5},
     ReadMistake::None},
    {"UpperBitsSetEverywhere",
     {"-or", "0xE0"},
     "read.bin",
     {},
     Range(0, 9),
     ReadMistake::None,
     0,
     Range(9, 32)},
};

INSTANTIATE_TEST_SUITE_P(Reads, VerifyRead, ::testing::ValuesIn(ReadCases), test::CaseName);

// A read too short for a chip is refused as a load refuses it.
TEST_F(VerifyRead, ShortReadIsRefusedAsALoadRefusesIt) {
    const auto work = sandbox_ / "work.bin", read = sandbox_ / "short.bin";
    ASSERT_TRUE(WriteBinFile(work.string(), Typical));
    const auto run =
        RunProgram({"srec_cat", work, "-binary", "-crop", "0", "31", "-o", read, "-binary"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string error;
    EXPECT_FALSE(ReadImageFile(read.string(), &error));
    EXPECT_EQ(error, "holds 31 bytes, a BIN file needs 32");
}

// No tool reverses five bits: the reversed codes are worked out by hand.
TEST(VerifyReadByHand, ElementsInReverseOrder) {
    const PromBytes reversed = ImageOf({0x1F, 0x17, 0x1B, 0x07, 0x1F, 0x11, 0x1D, 0x13});
    const ChipComparison c = CompareChip(Typical, reversed);
    EXPECT_EQ(c.mistake, ReadMistake::ElementsReversed);
    // 1F, 1B and 11 read the same either way round.
    EXPECT_EQ(AddressesOf(c.differences), (std::vector<int>{1, 3, 6, 7}));
}

// Pairs of work and chip, and which addresses keep each kind of chip from
// taking the work.
Reburn Burn(std::vector<int> blocking, std::vector<int> upper = {}, std::vector<int> after = {}) {
    return {std::move(blocking), std::move(upper), std::move(after)};
}

struct ReburnCase {
    const char* name;
    PromBytes work, chip;
    Reburn blankZero, blankOne;
};

void PrintTo(const ReburnCase& c, std::ostream* os) { *os << c.name; }

class ReburnVerdict : public ::testing::TestWithParam<ReburnCase> {};

TEST_P(ReburnVerdict, BlockingAddressesForBothKinds) {
    const ReburnCase& c = GetParam();
    const ChipComparison comparison = CompareChip(c.work, c.chip);
    EXPECT_EQ(comparison.blankZero, c.blankZero);
    EXPECT_EQ(comparison.blankOne, c.blankOne);
}

// The work's codes up to its end must be reached; bits 7 to 5 and the bytes
// after the end stay as the chip has them where a burn cannot change them.
// clang-format off
const ReburnCase ReburnCases[] = {
    {"Identical", Typical, Typical, {}, {}},
    // A blank chip of either kind: on the second, the end cannot be burnt
    // to 00; on the first, the codes at 0 and 4 are there already, FF.
    {"BlankZeros", Typical, PromBytes{}, {}, Burn(Range(0, 8))},
    {"BlankOnes", Typical, AllOf(0xFF), Burn({1, 2, 3, 5, 6, 7, 8}, {0, 4}, Range(9, 32)), {}},
    // 1C wanted, 1D burnt: bit 0 cannot be cleared on the first kind.
    {"ExtraBit", Typical, ImageOf({0x1F, 0x1D, 0x1B, 0x1D, 0x1F, 0x11, 0x17, 0x19}), Burn({3}), {}},
    // 1D wanted, 1C burnt: bit 0 cannot be set on the second kind.
    {"MissingBit", ImageOf({0x1D}), ImageOf({0x1C}), {}, Burn({0})},
    {"BothWays", ImageOf({0x0F, 0x03}), ImageOf({0x10, 0x03}), Burn({0}), Burn({0})},
    // A shorter text on a chip already burnt with a longer one: its end.
    {"ShorterText", EncodeText("]AB"), EncodeText("]ABC"), Burn({3}), {}},
    {"LongerText", EncodeText("]ABC"), EncodeText("]AB"), {}, Burn({3})},
    // Bits the teleprinter does not read no longer block a burn (they once
    // did): they stay.
    {"UpperBitsDoNotBlock", ImageOf({0x1F, 0x00}), ImageOf({0xFF, 0x20}), Burn({}, {0, 1}), {}},
    {"UpperAndCodeBits", ImageOf({0x1F, 0x00}), ImageOf({0xFF, 0x01}), Burn({1}, {0}), {}},
    // Nor do the bytes after the end, which the teleprinter does not send.
    {"AfterTheEndDoesNotBlock", ImageOf({0x18, 0x00, 0x00}), ImageOf({0x18, 0x00, 0x1F}), Burn({}, {}, {2}), {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Pairs, ReburnVerdict, ::testing::ValuesIn(ReburnCases), test::CaseName);

TEST(ChipReport, IdenticalGivesTheChecksum) {
    EXPECT_EQ(ChipReport(JudgeChip(Typical, Typical)),
              (std::vector<std::string>{"The chip holds the work's image, byte for byte.",
                                        "Checksum: 00D3"}));
}

TEST(ChipReport, DifferenceWithWhatEachByteStandsForAndTheVerdicts) {
    PromBytes chip = Typical;
    chip[3] = 0x1D;
    chip[8] = 0xE0;   // the end, with bits 7 to 5 set
    chip[10] = 0xFF;  // after the end
    const std::string report = ReportText(ChipReport(JudgeChip(Typical, chip)));
    EXPECT_EQ(report, test::ExpectedText("core/report_code_upper_bits_after_the_end.txt", report));
}

// Bits 7 to 5 and the bytes after the end do not change what is sent: they
// no longer make the chip differ, nor block a re-burn.
TEST(ChipReport, TheTeleprinterSendsTheWorksAnswerbackThroughUpperBitsAndAfterTheEnd) {
    PromBytes chip = Typical;
    for (int i = 0; i < 4; ++i) chip[i] |= 0xE0;
    chip[20] = 0xFF;
    const ChipComparison c = CompareChip(Typical, chip);
    EXPECT_TRUE(c.SendsWorksAnswerback());
    EXPECT_FALSE(c.Identical());
    const std::string report = ReportText(ChipReport(JudgeChip(Typical, chip)));
    EXPECT_EQ(report, test::ExpectedText("core/report_sends_the_work.txt", report));
}

// A chip that ends before the work: its bytes after its end are not sent.
TEST(ChipReport, NamesTheChipsBytesAfterItsEndAsNotSent) {
    const PromBytes chip = ImageOf({0x1F, 0x00, 0xFF, 0xE1});
    const std::string report = ReportText(ChipReport(JudgeChip(Typical, chip)));
    EXPECT_NE(report.find("  $01: work 1D (letter Q), chip 00 (end)\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("  $02: work 1B (FIGS), chip FF (after the end, not sent: code 1F)\n"),
              std::string::npos)
        << report;
    EXPECT_NE(
        report.find("  $03: work 1C (figure 7), chip E1 (after the end, not sent: code 01)\n"),
        std::string::npos)
        << report;
    EXPECT_NE(report.find("blocked at $02 to $03\n"), std::string::npos) << report;
}

// A plan burnt and read back: the teleprinter prints the work's answerback
// from it, its fillers printing nothing; LTRS before a figure is no filler.
TEST(ChipReport, PlanReadBackSendsTheWorksAnswerbackWithFillers) {
    const PromBytes work = EncodeText("]CORVANE");
    const PromBytes read = ImageOf({0x1F, 0x0E, 0x03, 0x0A, 0x0F, 0x1B, 0x1F, 0x18, 0x06, 0x10});
    EXPECT_TRUE(CompareChip(work, read).SendsWorksAnswerback());
    EXPECT_EQ(ChipReport(JudgeChip(work, read))[0],
              "The chip differs from the work, yet the teleprinter prints the work's answerback "
              "from it: the fillers it sends, FIGS at $05, LTRS at $06, print nothing.");
    EXPECT_FALSE(CompareChip(Typical, EncodeText("]Q[]7]ZXW")).SendsWorksAnswerback());
}

// A chip that sends a FIGS of its own where the work has none, and none
// where the work repeats its FIGS: both print nothing.
TEST(ChipReport, NamesTheFillersAndTheWorksShiftCodesLeftOut) {
    const PromBytes work = EncodeText("]Q]W[7[8"), chip = EncodeText("]Q[]W[78");
    EXPECT_EQ(ChipReport(JudgeChip(work, chip))[0],
              "The chip differs from the work, yet the teleprinter prints the work's answerback "
              "from it: the fillers it sends, FIGS at $02, print nothing, and it leaves out the "
              "work's FIGS at $06, which print nothing too.");
}

// The first 20 codes of a work, then 12 bytes FF as an EPROM read loads
// them: the teleprinter prints the same from both images on every receiver,
// the LTRS that FF sends printing nothing, whichever of the two is the work;
// and either is the plan for a chip that holds the other.
TEST(ChipVerdict, TheSameAnswerWhicheverImageIsTheWork) {
    const PromBytes work = EncodeText("<^]CORVANE [123]OK<^");
    ASSERT_EQ(work[19], 0x08);
    PromBytes ffEnd = work;
    for (int a = 20; a < PromSize; ++a) ffEnd[a] = 0xFF;
    std::vector<ShiftCode> padding;
    for (int a = 20; a < PromSize; ++a) padding.push_back({a, LettersCode});

    const ChipComparison chipPadded = CompareChip(work, ffEnd),
                         workPadded = CompareChip(ffEnd, work);
    ASSERT_TRUE(chipPadded.SendsWorksAnswerback());
    ASSERT_TRUE(workPadded.SendsWorksAnswerback());
    EXPECT_EQ(*chipPadded.fillers, padding);
    EXPECT_TRUE(chipPadded.leftOut.empty());
    EXPECT_TRUE(workPadded.fillers->empty());
    EXPECT_EQ(workPadded.leftOut, padding);
    EXPECT_EQ(ChipReport(JudgeChip(ffEnd, work))[0],
              "The chip differs from the work, yet the teleprinter prints the work's answerback "
              "from it: it leaves out the work's LTRS at $14 to $1F, which print nothing.");
    for (const auto& [from, chip] : {std::pair{work, ffEnd}, std::pair{ffEnd, work}}) {
        const ChipVerdict verdict = JudgeChip(from, chip);
        for (const BlankBits kind : {BlankBits::Zero, BlankBits::One}) {
            const auto& plan = verdict.PlanFor(kind).plan;
            ASSERT_TRUE(plan);
            EXPECT_EQ(plan->image, chip);
            EXPECT_TRUE(plan->burns.empty());
        }
    }
}

// Pairs of images that send the same codes but for LTRS and FIGS, put in,
// taken out or changed, and FF after the end: the verdict is the same
// whichever is the work, and says that the chip sends the work's
// answerback exactly where every receiver of the tests' own teleprinter
// prints the same from both; such a chip is its own plan.
TEST(ChipVerdict, SymmetricOverPairsThatDifferInTheirShifts) {
    std::mt19937 random(test::TestSeed(4003));
    int same = 0, differ = 0;
    for (int pair = 0; pair < 3000; ++pair) {
        std::vector<std::uint8_t> codes;
        const auto pick = [&] {
            static constexpr std::uint8_t Shifts[] = {LettersCode, FiguresCode};
            static constexpr std::uint8_t Others[] = {0x02, 0x08, 0x04, 0x03, 0x10, 0x1D, 0x0F};
            return random() % 3 ? Others[random() % 7] : Shifts[random() % 2];
        };
        for (int n = static_cast<int>(random() % 16); n > 0; --n) codes.push_back(pick());
        std::vector<std::uint8_t> other;
        for (const std::uint8_t code : codes) {
            const bool shift = code == LettersCode || code == FiguresCode;
            switch (random() % 6) {
                case 0: other.push_back(random() % 2 ? LettersCode : FiguresCode); break;
                case 1:
                    if (shift) continue;  // left out
                    break;
                case 2:
                    if (shift) {  // the other shift
                        other.push_back(code == LettersCode ? FiguresCode : LettersCode);
                        continue;
                    }
                    break;
                default: break;
            }
            other.push_back(code);
        }
        PromBytes a{}, b{};
        std::copy(codes.begin(), codes.end(), a.begin());
        std::copy_n(other.begin(), std::min<std::size_t>(other.size(), PromSize), b.begin());
        if (random() % 4 == 0)
            for (std::size_t i = other.size(); i < PromSize; ++i) b[i] = 0xFF;
        const std::string context = test::HexBytes(a) + " /" + test::HexBytes(b);
        const bool prints = test::PrintFault(a, b).empty();
        ASSERT_EQ(CompareChip(a, b).SendsWorksAnswerback(), prints) << context;
        ASSERT_EQ(CompareChip(b, a).SendsWorksAnswerback(), prints) << context;
        if (prints) {
            ++same;
            for (const BlankBits kind : {BlankBits::Zero, BlankBits::One}) {
                ASSERT_TRUE(PlanBurn(a, b, kind).plan) << context;
                ASSERT_EQ(PlanBurn(a, b, kind).plan->image, b) << context;
            }
        } else {
            ++differ;
        }
    }
    std::cout << same << " pairs print the same, " << differ << " differ\n";
    EXPECT_GT(same, 300);
    EXPECT_GT(differ, 300);
}

TEST(ChipReport, SaysWhichMistakeInPlainWords) {
    const std::pair<PromBytes, const char*> reads[] = {
        {PromBytes{}, "The chip reads all 00: it looks never burnt"},
        {AllOf(0xFF), "The chip reads all FF: it looks never burnt"},
        {ImageOf({0x00, 0x1F, 0x1D, 0x1B, 0x1C, 0x1F, 0x11, 0x17, 0x19}),
         "The read is the work's image moved: the chip holds at $01 what the work holds at $00, "
         "and so on (an offset of +1)"},
        {ImageOf({0x1B, 0x1C, 0x1F, 0x11, 0x17, 0x19}),
         "The read is the work's image moved: the chip holds at $00 what the work holds at $02, "
         "and so on (an offset of -2)"},
    };
    for (const auto& [chip, words] : reads)
        EXPECT_NE(ReportText(ChipReport(JudgeChip(Typical, chip))).find(words), std::string::npos)
            << words;
}

}  // namespace
}  // namespace corvane
