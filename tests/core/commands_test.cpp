// The commands that the shell and the window both run, through their one
// entry each: the options as the command line names them, a load with its
// note, the decode's listing, the verify's verdict and report, the plan and
// the sound as the options ask.
#include "commands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "expected_text.h"
#include "image_of.h"
#include "plan_oracle.h"
#include "sandbox.h"

namespace corvane {
namespace {

using test::BinFileOf;
using test::ImageOf;
using test::ReadFile;
using test::SandboxTest;
using test::WriteFile;

TEST(CommandOptions, ValuesAsTheCommandLineNamesThem) {
    EXPECT_EQ(BaudNamed("50"), LineBaud::Baud50);
    EXPECT_EQ(BaudNamed("45.45"), LineBaud::Baud45);
    EXPECT_EQ(TonesNamed("low"), LineTones::Low);
    EXPECT_EQ(TonesNamed("high"), LineTones::High);
    EXPECT_EQ(BlankNamed("0"), BlankBits::Zero);
    EXPECT_EQ(BlankNamed("1"), BlankBits::One);
    for (const char* wrong : {"", "45", "50.0", "LOW", "High", " 1", "2"}) {
        EXPECT_FALSE(BaudNamed(wrong)) << wrong;
        EXPECT_FALSE(TonesNamed(wrong)) << wrong;
        EXPECT_FALSE(BlankNamed(wrong)) << wrong;
    }
    const CommandOptions start;
    EXPECT_FALSE(start.figsAfterSpace);
    EXPECT_EQ(start.signal.baud, LineBaud::Baud50);
    EXPECT_EQ(start.signal.tones, LineTones::Low);
    EXPECT_EQ(start.blank, BlankBits::Zero);
}

class Commands : public SandboxTest {
protected:
    std::string Path(const char* name) const { return (sandbox_ / name).string(); }
};

// LTRS T O: the dump's first line, then three empty ones, and the sum.
TEST_F(Commands, DecodeListsTheTextTheDumpAndTheChecksum) {
    WriteFile(sandbox_ / "to.bin", BinFileOf("\x1F\x01\x03"));
    Work work;
    const LoadResult load = LoadWork(work, Path("to.bin"));
    ASSERT_TRUE(load.loaded) << load.error;
    EXPECT_EQ(load.note, "");
    std::string expected = "]TO\n";
    for (int line = 0; line < 4; ++line) {
        char text[64];
        std::snprintf(text, sizeof text, "$%02X  ", line * 8);
        expected += text;
        for (int i = 0; i < 8; ++i) {
            const int byte = line == 0 && i < 3 ? "\x1F\x01\x03"[i] : 0;
            std::snprintf(text, sizeof text, "%02X ", byte);
            expected += text;
        }
        expected += "\n";
    }
    EXPECT_EQ(DecodeListing(work), expected + "Checksum: 0023\n");
}

TEST_F(Commands, LoadTellsWhatTheTextLeavesOutAndKeepsTheWorkOnAFailure) {
    WriteFile(sandbox_ / "upper.bin", BinFileOf("\x1F\x01\xE3"));
    Work work;
    const LoadResult upper = LoadWork(work, Path("upper.bin"));
    ASSERT_TRUE(upper.loaded) << upper.error;
    EXPECT_NE(upper.note.find("$02"), std::string::npos) << upper.note;
    EXPECT_NE(upper.note.find("bits 7 to 5"), std::string::npos) << upper.note;

    const Work before = work;
    const LoadResult missing = LoadWork(work, Path("missing.bin"));
    EXPECT_FALSE(missing.loaded);
    EXPECT_NE(missing.error, "");
    EXPECT_EQ(missing.note, "");
    EXPECT_EQ(work, before);
}

// Byte 1 holds O (03) for the work's T (01): a chip whose blank bits read 1
// can clear the bit, one whose blank bits read 0 cannot.
TEST_F(Commands, VerifyJudgesOnceAndReportsAndPlansFromThatVerdict) {
    const PromBytes work = ImageOf({0x1F, 0x01, 0x03});
    const ChipRead read{ImageOf({0x1F, 0x03, 0x03}), {}};
    WriteFile(sandbox_ / "chip.bin", BinFileOf("\x1F\x03\x03"));
    const VerifyResult result = VerifyChip(work, Path("chip.bin"), "chip.bin");
    ASSERT_TRUE(result.read) << result.error;
    const ChipComparison& c = result.verdict.comparison;
    EXPECT_EQ(c.differences, (std::vector<ByteDifference>{{1, 0x01, 0x03}}));
    EXPECT_FALSE(c.SendsWorksAnswerback());
    EXPECT_FALSE(c.blankZero.Possible());
    EXPECT_TRUE(c.blankOne.Possible());
    ASSERT_FALSE(result.report.empty());
    EXPECT_EQ(result.report.front(), "Chip read: chip.bin");
    EXPECT_EQ(result.verdict.read, read);
    const std::string report = ReportText(result.report);
    EXPECT_EQ(report, test::ExpectedText("core/verify_chip_bin.txt", report));

    const auto& one = result.verdict.PlanFor(BlankBits::One).plan;
    ASSERT_TRUE(one);
    EXPECT_EQ(test::PlanFault(work, read.image, test::ChipKind::BlankOne, one->image), "");
    EXPECT_EQ(one->image, work);
    if (const auto& zero = result.verdict.PlanFor(BlankBits::Zero).plan) {
        EXPECT_EQ(test::PlanFault(work, read.image, test::ChipKind::BlankZero, zero->image), "");
    }

    // The plan is written as a save writes an image, by the name's format.
    ASSERT_TRUE(WritePlan(Path("plan.bin"), *one));
    EXPECT_EQ(ReadFile(sandbox_ / "plan.bin"), BinFileOf("\x1F\x01\x03"));
    ASSERT_TRUE(WritePlan(Path("plan.hex"), *one));
    EXPECT_EQ(ReadFile(sandbox_ / "plan.hex").substr(0, 9), ":10000000");
    std::string error;
    EXPECT_FALSE(WritePlan(Path("no/such/folder/plan.bin"), *one, &error));
    EXPECT_NE(error, "");
}

TEST_F(Commands, VerifyOfAReadThatCannotBeHadSaysWhy) {
    WriteFile(sandbox_ / "short.bin", "\x1F\x01");
    for (const char* name : {"missing.bin", "short.bin"}) {
        const VerifyResult result = VerifyChip(ImageOf({0x1F, 0x01}), Path(name), name);
        EXPECT_FALSE(result.read) << name;
        EXPECT_NE(result.error, "") << name;
        EXPECT_TRUE(result.report.empty()) << name;
    }
}

TEST(CheckWork, FindsWhatTheChecksFindInTheText) {
    const std::vector<Finding> findings = CheckWork(Work::OfSymbols("]TO[*"));
    std::vector<CheckName> names;
    for (const Finding& finding : findings) names.push_back(finding.Name);
    EXPECT_EQ(names, (std::vector<CheckName>{CheckName::NoLineStart, CheckName::HoldsWru}));
    EXPECT_TRUE(CheckWork(Work::OfSymbols("]<^TO")).empty());
}

// The samples of a WAV file's data chunk, 16-bit mono.
std::vector<std::int16_t> SamplesOf(const std::string& wav) {
    const std::size_t data = wav.find("data");
    std::vector<std::int16_t> samples;
    for (std::size_t i = data + 8; data != std::string::npos && i + 1 < wav.size(); i += 2)
        samples.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(wav[i]) |
                                                    static_cast<std::uint8_t>(wav[i + 1]) << 8));
    return samples;
}

// How often the line's tone crosses zero a second, on average.
double CrossingsPerSecond(const std::vector<std::int16_t>& samples) {
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    return crossings * double(LineSampleRate) / samples.size();
}

// The sound of three codes: half a second of mark before, a quarter after,
// and 7.5 elements a code; the tones about 1360 Hz or 2210 Hz between mark
// and space, each crossing zero twice a cycle.
TEST_F(Commands, SoundFollowsTheOptionsSpeedAndTones) {
    const Work work = [] {
        Work w = Work::OfSymbols("]TO");
        w.Encode();
        return w;
    }();
    CommandOptions options;
    ASSERT_TRUE(WriteWorkSound(Path("low.wav"), work, options));
    options.signal = {LineBaud::Baud45, LineTones::High};
    ASSERT_TRUE(WriteWorkSound(Path("high.wav"), work, options));
    const auto low = SamplesOf(ReadFile(sandbox_ / "low.wav"));
    const auto high = SamplesOf(ReadFile(sandbox_ / "high.wav"));
    EXPECT_NEAR(low.size(), (0.75 + 3 * 7.5 / 50) * LineSampleRate, 2);
    EXPECT_NEAR(high.size(), (0.75 + 3 * 7.5 / 45.45) * LineSampleRate, 2);
    EXPECT_NEAR(CrossingsPerSecond(low), 2 * 1360, 2 * 100);
    EXPECT_NEAR(CrossingsPerSecond(high), 2 * 2210, 2 * 100);
    std::string error;
    EXPECT_FALSE(WriteWorkSound(Path("no/such/folder/a.wav"), work, options, &error));
    EXPECT_NE(error, "");
}

}  // namespace
}  // namespace corvane
