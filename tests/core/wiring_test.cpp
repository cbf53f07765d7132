// A chip of any wiring and either code table: typed texts come back from
// their images, whose bytes this test works out with its own bit
// arithmetic from its own table of elements; chip reads of each wiring are
// verified and planned on; a load that reads better under another wiring
// names it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <string>

#include "burn_plan.h"
#include "chip_verify.h"
#include "code_sheet.h"
#include "commands.h"
#include "sandbox.h"
#include "work.h"

namespace corvane {
namespace {

using test::SandboxTest;

// The five elements of each code, element 1 first, 1 for a mark.
const std::map<char, const char*> OracleElements = {
    {'A', "11000"}, {'B', "10011"}, {'C', "01110"}, {'D', "10010"}, {'E', "10000"}, {'F', "10110"},
    {'G', "01011"}, {'H', "00101"}, {'I', "01100"}, {'J', "11010"}, {'K', "11110"}, {'L', "01001"},
    {'M', "00111"}, {'N', "00110"}, {'O', "00011"}, {'P', "01101"}, {'Q', "11101"}, {'R', "01010"},
    {'S', "10100"}, {'T', "00001"}, {'U', "11100"}, {'V', "01111"}, {'W', "11001"}, {'X', "10111"},
    {'Y', "10101"}, {'Z', "10001"}, {' ', "00100"}, {'<', "00010"}, {'^', "01000"}, {']', "11111"},
    {'[', "11011"}};

// The figures of the letters A to Z in each table ('*' WRU, '|' DEGREES,
// '~' BELL); the US ones as minimodem prints them.
constexpr const char* OracleLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr const char* ItalianFigures = "-?:*3|%;8~().,9014'57=2/6+";
constexpr const char* UsFigures = "-?:$3!&#8'().,9014~57;2/6\"";

// The elements of a symbol of `table`'s text strip.
std::string ElementsOf(char symbol, ::corvane::CodeTable table) {
    if (const auto at = OracleElements.find(symbol); at != OracleElements.end()) return at->second;
    const std::string figures = table == ::corvane::CodeTable::Us ? UsFigures : ItalianFigures;
    const auto p = figures.find(symbol);
    EXPECT_NE(p, std::string::npos) << symbol;
    return p == std::string::npos ? "00000" : OracleElements.at(OracleLetters[p]);
}

// The byte that holds `elements` on a chip of `wiring`.
std::uint8_t ByteOfElements(const std::string& elements, const Wiring& wiring) {
    unsigned byte = 0;
    for (int k = 0; k < 5; ++k) {
        const bool bit = (elements[k] == '1') != wiring.marksReadAsZero;
        const int at = wiring.elementOneAtBit0 ? k : 4 - k;
        byte |= unsigned(bit) << at;
    }
    return static_cast<std::uint8_t>(byte);
}

PromBytes ExpectedImage(const std::string& text, const ReadingOptions& reading) {
    PromBytes image;
    image.fill(ByteOfElements("00000", reading.wiring));
    for (std::size_t i = 0; i < text.size(); ++i)
        image[i] = ByteOfElements(ElementsOf(text[i], reading.table), reading.wiring);
    return image;
}

struct WiredCase {
    const char* name;
    ReadingOptions options;
};

void PrintTo(const WiredCase& r, std::ostream* os) { *os << r.name; }

const WiredCase WiredCases[] = {
    {"bit4_italian", {WiringBit4, ::corvane::CodeTable::Italian}},
    {"bit0_italian", {WiringBit0, ::corvane::CodeTable::Italian}},
    {"bit4_inverted_italian", {WiringBit4Inverted, ::corvane::CodeTable::Italian}},
    {"bit0_inverted_italian", {WiringBit0Inverted, ::corvane::CodeTable::Italian}},
    {"bit4_us", {WiringBit4, ::corvane::CodeTable::Us}},
    {"bit0_us", {WiringBit0, ::corvane::CodeTable::Us}},
    {"bit4_inverted_us", {WiringBit4Inverted, ::corvane::CodeTable::Us}},
    {"bit0_inverted_us", {WiringBit0Inverted, ::corvane::CodeTable::Us}},
};

class UnderReading : public SandboxTest, public ::testing::WithParamInterface<WiredCase> {};

// Random keys from the table's letters, figures, space and line ends, typed
// as in the window; the image holds the test's bytes, and loaded back under
// the same reading it gives the same text.
TEST_P(UnderReading, TypedTextsComeBackFromTheirImages) {
    const ReadingOptions& reading = GetParam().options;
    const std::string keys =
        std::string(OracleLetters) +
        (reading.table == ::corvane::CodeTable::Us ? UsFigures : ItalianFigures) + " <^";
    std::mt19937 random(20261217);
    for (int round = 0; round < 40; ++round) {
        Work typed;
        typed.SetReading(reading);
        const int length = std::uniform_int_distribution<int>(1, 40)(random);
        for (int k = 0; k < length; ++k)
            typed.KeyPress(static_cast<unsigned char>(
                keys[std::uniform_int_distribution<std::size_t>(0, keys.size() - 1)(random)]));
        typed.Encode();
        ASSERT_EQ(typed.Image(), ExpectedImage(typed.Text(), reading)) << typed.Text();
        const auto file = sandbox_ / "typed.bin";
        ASSERT_TRUE(typed.Save(file.string(), ImageFormat::Bin));
        Work loaded;
        loaded.SetReading(reading);
        ASSERT_TRUE(loaded.Load(file.string()));
        EXPECT_EQ(loaded.Text(), typed.Text());
        EXPECT_EQ(loaded.Image(), typed.Image());
    }
}

// A chip of the reading's wiring that holds the work is the work; one never
// burnt takes the work by a plan that every receiver prints as the work; an inverted read
// and one with reversed elements are named as such.
TEST_P(UnderReading, ChipReadsAreVerifiedAndPlannedOn) {
    const ReadingOptions& reading = GetParam().options;
    const std::string text = "<^]CORVANE [12]";
    const PromBytes work = ExpectedImage(text, reading);
    EXPECT_TRUE(JudgeChip(work, work, reading).comparison.Identical());

    const ChipVerdict blank = JudgeChip(work, PromBytes{}, reading);
    const PlanSearch& search = blank.PlanFor(BlankBits::Zero);
    ASSERT_TRUE(search.plan);
    EXPECT_TRUE(JudgeChip(work, search.plan->image, reading).comparison.SendsWorksAnswerback());
    // The plan may leave out the work's last LTRS, which prints nothing.
    EXPECT_TRUE(PrintsAsTheWork(work, search.plan->image, reading));
    TShiftState shift = shUnset;
    EXPECT_EQ(DecodeImage(search.plan->image, shift, reading).substr(0, text.size() - 1),
              text.substr(0, text.size() - 1));

    PromBytes inverted = work, reversed = work;
    const Wiring flipped{!reading.wiring.elementOneAtBit0, reading.wiring.marksReadAsZero};
    for (int i = 0; i < PromSize; ++i) {
        inverted[i] ^= 0x1F;
        reversed[i] = ByteOfElements(
            i < int(text.size()) ? ElementsOf(text[i], reading.table) : "00000", flipped);
    }
    EXPECT_EQ(JudgeChip(work, inverted, reading).comparison.mistake, ReadMistake::Inverted);
    EXPECT_EQ(JudgeChip(work, reversed, reading).comparison.mistake, ReadMistake::ElementsReversed);
}

// A file written under one wiring and loaded under another that does not
// read it as an answerback: the load's note names a wiring that does, and
// what it reads there, and switching to it reads the same bytes into the
// text. CR and LF are each other's elements reversed, so a wiring that
// differs only in the order of the elements reads an answerback too, from
// LF CR.
TEST_P(UnderReading, ALoadUnderAnotherWiringNamesOneThatReadsIt) {
    const ReadingOptions& own = GetParam().options;
    const std::string text = "<^]CORVANE I", reversedStart = "^<]";
    const auto file = sandbox_ / "read.bin";
    {
        const PromBytes image = ExpectedImage(text, own);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), image.size());
    }
    for (const Wiring& other : AllWirings) {
        if (other == own.wiring) continue;
        SCOPED_TRACE(WiringKey(other));
        Work work;
        work.SetReading({other, own.table});
        const LoadResult load = LoadWork(work, file.string());
        ASSERT_TRUE(load.loaded);
        if (other.marksReadAsZero == own.wiring.marksReadAsZero) {
            EXPECT_EQ(work.Text().substr(0, 3), reversedStart);
            EXPECT_FALSE(load.betterWiring);
            continue;
        }
        ASSERT_TRUE(load.betterWiring) << work.Text();
        EXPECT_EQ(load.betterWiring->marksReadAsZero, own.wiring.marksReadAsZero);
        const PromBytes bytes = work.Image();
        work.SetReading({*load.betterWiring, own.table});
        EXPECT_EQ(work.Image(), bytes);
        EXPECT_EQ(work.Text(), *load.betterWiring == own.wiring ? text : "^<]CARKOIT N");
        EXPECT_NE(load.note.find("with " + WiringPhrase(*load.betterWiring) + " it reads '" +
                                 work.Text() + "'"),
                  std::string::npos)
            << load.note;
    }
    Work work;
    work.SetReading(own);
    const LoadResult load = LoadWork(work, file.string());
    EXPECT_FALSE(load.betterWiring);
    EXPECT_EQ(load.note, "");
}

// The sheet names the reading and reads its bytes through it.
TEST_P(UnderReading, TheSheetNamesTheWiringAndTheTable) {
    const ReadingOptions& reading = GetParam().options;
    Work work = Work::OfSymbols("]CORVANE[12");
    work.SetReading(reading);
    work.Encode();
    const CodeSheet sheet = MakeCodeSheet(work, "2026-12-17");
    EXPECT_EQ(sheet.Rows[1].Meaning, "letter C");
    EXPECT_EQ(sheet.Rows[1].Code, [&] {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", ByteOfElements("01110", reading.wiring));
        return std::string(hex);
    }());
    const std::string subtitle = SheetSubtitle(reading);
    if (reading == ReadingOptions{}) {
        EXPECT_EQ(subtitle,
                  "Answerback PROM of the Corvane/200 teleprinter: 32 codes in ITA 2 (Italian)");
    } else {
        EXPECT_NE(subtitle.find(CodeTableName(reading.table)), std::string::npos) << subtitle;
        EXPECT_NE(subtitle.find(WiringName(reading.wiring)), std::string::npos) << subtitle;
    }
}

INSTANTIATE_TEST_SUITE_P(Wirings, UnderReading, ::testing::ValuesIn(WiredCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A work typed and not loaded keeps its text when the wiring changes: the
// image is encoded again.
TEST(ChangingTheReading, KeepsATypedText) {
    Work work;
    work.TypeText(U"corvane 12");
    work.Encode();
    work.SetReading({WiringBit0Inverted, ::corvane::CodeTable::Italian});
    EXPECT_EQ(work.Text(), "]CORVANE [12");
    EXPECT_EQ(work.Image(),
              ExpectedImage("]CORVANE [12", {WiringBit0Inverted, ::corvane::CodeTable::Italian}));
}

// A typed symbol that the other table has no code for (the addresses count
// the shift symbols typed before figures) would end the image there: the
// table stays until it is erased. Symbols that both tables have stay,
// encoded again.
TEST(ChangingTheTable, KeepsItWhileTheTextHoldsASymbolWithoutCode) {
    const ReadingOptions us{WiringBit4, ::corvane::CodeTable::Us};
    const ReadingOptions italian{};
    struct Case {
        const char* keys;
        ReadingOptions from, to;
        std::vector<int> uncoded;
    };
    for (const Case& c : {Case{"a*b%", italian, us, {3, 7}}, Case{"a+=", italian, us, {3, 4}},
                          Case{"a$", us, italian, {3}}, Case{"a'!&#\"", us, italian, {4, 5, 6, 7}},
                          Case{"a;~12", italian, us, {}}}) {
        Work work;
        work.SetReading(c.from);
        for (const char* k = c.keys; *k; ++k) work.KeyPress(static_cast<unsigned char>(*k));
        work.Encode();
        const Work before = work;
        EXPECT_EQ(work.SymbolsWithoutCode(c.to), c.uncoded) << c.keys;
        EXPECT_EQ(work.SetReading(c.to), c.uncoded.empty()) << c.keys;
        if (c.uncoded.empty()) {
            EXPECT_EQ(work.Text(), before.Text());
            EXPECT_EQ(work.Image(), ExpectedImage(work.Text(), c.to)) << c.keys;
        } else {
            EXPECT_EQ(work, before) << c.keys;
            EXPECT_EQ(work.Reading(), c.from) << c.keys;
        }
    }
}

// Under US TTY there is no WRU and no DEGREES, and BELL is FIGS S; a
// symbol of one table is read in the table chosen.
TEST(UsTable, HasNoWruNorDegreesAndRingsAtS) {
    Work work;
    work.SetReading({WiringBit4, ::corvane::CodeTable::Us});
    work.PressWru();
    work.PressDegrees();
    EXPECT_EQ(work.Text(), "");
    work.PressBell();
    work.KeyPress(';');
    EXPECT_EQ(work.Text(), "[~;");
    work.Encode();
    EXPECT_EQ(work.Image()[1], 0x14);  // S
    EXPECT_EQ(work.Image()[2], 0x0F);  // V, where Italian has H for ';'
    EXPECT_EQ(Work().KeyPress('$'), KeyOutcome::NotASymbol);
}

}  // namespace
}  // namespace corvane
