// The answerback for telex software: the tape that piTelex plays and WinTlx
// punches, the tape loaded back, and the wru_id and WinTlx text, each judged
// by the tests' own piTelex (telex_oracle.h).
#include "tape.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cases.h"
#include "commands.h"
#include "sandbox.h"
#include "telex_oracle.h"
#include "telex_software.h"
#include "work.h"

namespace corvane {
namespace {

using test::PrintedOf;
using test::PrintedOfText;
using test::ReadFile;
using test::SandboxTest;
using test::TapeBitOrder;
using test::WithoutLeadingLineEnds;
using test::WriteFile;

// The two wirings that the tests below name directly; where a test must hold for all of them, it
// walks AllWirings instead.
const Wiring Bit4 = WiringBit4, Bit0 = WiringBit0;

// A tape is never inverted: only the wiring's element order counts.
TapeBitOrder OrderOf(Wiring wiring) {
    // Gives the tests' own decoder the order in which a wiring lays out a code. A is 11000 with
    // element 1 first, so it is 18 hex with element 1 at bit 4 and 03 with element 1 at bit 0.
    return wiring.elementOneAtBit0 ? TapeBitOrder::Element1Bit0 : TapeBitOrder::Element1Bit4;
}

// A work typed at random: keys of every kind and the code buttons, up to the
// 32 symbols.
Work RandomWork(std::mt19937& random) {
    // WRU, BELL and DEGREES are not in this string because they have presses of their own below.
    // '%' and ';' must stay in it: they are among the symbols that the telex programs refuse, and
    // the tests count on works that hold them.
    static const std::u32string keys = U"abcdefghijklmnopqrstuvwxyz 0123456789-?:().,'=/+%;";
    Work work;
    // The upper bound lies above the 32 symbols of a work, so that some rounds also press keys
    // when the work may already be full.
    const int presses = std::uniform_int_distribution<int>(1, 40)(random);
    for (int i = 0; i < presses; ++i) {
        // Of the 13 equally likely draws, 0 to 6 press one button each and the other six type a
        // key, so a little under half of the presses come from the string.
        switch (std::uniform_int_distribution<int>(0, 12)(random)) {
            case 0: work.PressCr(); break;
            case 1: work.PressLf(); break;
            case 2: work.PressWru(); break;
            case 3: work.PressBell(); break;
            case 4: work.PressDegrees(); break;
            case 5: work.PressLtrs(); break;
            case 6: work.PressFigs(); break;
            default:
                // uniform_int_distribution includes its upper bound, hence size() - 1.
                work.KeyPress(
                    keys[std::uniform_int_distribution<std::size_t>(0, keys.size() - 1)(random)]);
        }
    }
    return work;
}

// The content of a JSON string as a JSON parser gives it, for the escapes
// that a wru_id may hold.
std::string JsonString(std::string_view quoted) {
    // Every backslash must have a character after it, since the loop steps over the backslash and
    // takes the next character as the escape.
    std::string content;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        if (quoted[i] != '\\') {
            content += quoted[i];
            continue;
        }
        const char escape = quoted[++i];
        content += escape == 'r' ? '\r' : escape == 'n' ? '\n' : escape;
    }
    return content;
}

// WinTlx's \r and \n escapes, read back.
std::string Unescaped(std::string_view text) { return JsonString(text); }

bool HasAny(std::string_view text, std::string_view symbols) {
    return text.find_first_of(symbols) != std::string_view::npos;
}

// Cuts a tape from each random work, decodes it with the tests' own reader, and compares what
// would be printed instead of the bytes. The LTRS that TapeOf may put in front prints nothing, so
// it cannot upset that comparison; the size check accounts for it.
TEST(Tape, EveryRandomWorkDecodesToWhatItPrintsUnderEveryWiring) {
    std::mt19937 random(test::TestSeed(44));
    for (int round = 0; round < 500; ++round) {
        Work work = RandomWork(random);
        for (const Wiring wiring : AllWirings) {
            // The work and TapeOf have to use the same wiring, because the decoded codes are held
            // against Text() as it stands under this reading.
            work.SetReading({wiring});
            const std::string tape = TapeOf(work.Image(), wiring);
            const auto codes = test::TapeCodes(tape, OrderOf(wiring));
            ASSERT_TRUE(codes) << work.Text();
            // A work without text gives an empty tape, without even the leading LTRS. The checks
            // after this need at least one code, as codes->front() has no meaning on an empty
            // vector.
            if (work.Text().empty()) {
                EXPECT_EQ(tape, "");
                continue;
            }
            // One LTRS first, unless the text starts with a shift.
            const bool shifted = work.Text()[0] == '[' || work.Text()[0] == ']';
            // Each symbol is one code: "AB" must give three codes with the added LTRS, and "]AB"
            // three as well, because it brings its own.
            EXPECT_EQ(codes->size(), work.Text().size() + (shifted ? 0 : 1)) << work.Text();
            EXPECT_TRUE(shifted || codes->front() == 0x1F) << work.Text();
            EXPECT_EQ(PrintedOf(*codes), PrintedOfText(work.Text())) << work.Text();
        }
    }
}

TEST(WruId, EveryRandomWorkThatPiTelexCanSendPrintsWhatTheWorkPrints) {
    std::mt19937 random(test::TestSeed(4444));
    // The counters keep the test from passing on one branch alone, for example if the random works
    // stopped holding national symbols.
    int sent = 0, refused = 0;
    for (int round = 0; round < 500; ++round) {
        const Work work = RandomWork(random);
        const AnswerbackSetting pitelex = AnswerbackSettingOf(work.Image(), TelexProgram::PiTelex);
        // The Italian DEGREES, '%' and ';' are national in its table.
        ASSERT_EQ(pitelex.Refused(), HasAny(work.Text(), "|%;")) << work.Text();
        // A refusal is for the whole work: one symbol that piTelex cannot send leaves the line
        // empty, not shortened.
        if (pitelex.Refused()) {
            EXPECT_EQ(pitelex.line, "");
            ++refused;
            continue;
        }
        ++sent;
        const std::string head = "\"wru_id\": \"";
        // The line has to have this shape before it is cut. The head is 11 characters long, so for
        // "wru_id": "Q", with 13, the substr below takes 13 - 11 - 1 = 1 character, the last 1
        // being the closing quote.
        ASSERT_TRUE(pitelex.line.starts_with(head) && pitelex.line.ends_with("\"")) << pitelex.line;
        const std::string wruId =
            JsonString(std::string_view(pitelex.line)
                           .substr(head.size(), pitelex.line.size() - head.size() - 1));
        const auto codes = test::PiTelexSends(wruId);
        ASSERT_TRUE(codes) << pitelex.line;
        // piTelex sends a CR LF of its own, and the wru_id leaves out the ones that the work
        // starts with. The line ends in front can therefore differ, and only what follows them is
        // compared.
        EXPECT_EQ(WithoutLeadingLineEnds(PrintedOf(*codes)),
                  WithoutLeadingLineEnds(PrintedOfText(work.Text())))
            << work.Text() << " as " << pitelex.line;
    }
    // Both kinds came up.
    EXPECT_GT(sent, 0);
    EXPECT_GT(refused, 0);
}

// WinTlx refuses more than piTelex: WRU and BELL ('*' and '~') as well as the three national
// figures.
TEST(WruId, EveryRandomWorkThatWinTlxCanSendPrintsWhatTheWorkPrints) {
    std::mt19937 random(test::TestSeed(4445));
    for (int round = 0; round < 500; ++round) {
        const Work work = RandomWork(random);
        const AnswerbackSetting wintlx = AnswerbackSettingOf(work.Image(), TelexProgram::WinTlx);
        ASSERT_EQ(wintlx.Refused(), HasAny(work.Text(), "|%;*~")) << work.Text();
        if (wintlx.Refused()) continue;
        // WinTlx puts in the shifts that its characters need, a shift before
        // the first letter or figure too: the rule of piTelex, without
        // piTelex's own CR LF in front.
        auto codes = test::PiTelexSends(Unescaped(wintlx.line));
        // In piTelex's text '<', '>' and '@' mean LTRS, FIGS and WRU. The borrowed sender would
        // act on them, so a WinTlx line must hold none for this comparison to mean anything.
        ASSERT_TRUE(codes && !HasAny(wintlx.line, "<>@")) << wintlx.line;
        // Removes the second and third codes, piTelex's CR LF, and keeps the shift before them.
        // For ab12 that leaves LTRS A B FIGS 1 2. Line ends of the work itself stay and are
        // compared, since WinTlx's text keeps them.
        codes->erase(codes->begin() + 1, codes->begin() + 3);
        EXPECT_EQ(PrintedOf(*codes), PrintedOfText(work.Text())) << work.Text();
    }
}

struct SettingCase {
    const char* name;
    const char* text;  // as the strip shows it
    TelexProgram program;
    // For piTelex the whole configuration entry with its key and quotes, for WinTlx the bare text;
    // empty when there are refusals.
    std::string line;
    // One message for each refused symbol, in the order of the text. The number after $ counts
    // from 0 and includes shifts: in "[%;" the '%' is at $01.
    std::vector<std::string> refusals;
};

// GoogleTest finds this through the type of its argument and shows the name in its messages
// instead of the bytes of the struct.
void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.name; }

class Setting : public ::testing::TestWithParam<SettingCase> {};

TEST_P(Setting, IsTheLineOrEachRefusal) {
    const SettingCase& c = GetParam();
    const AnswerbackSetting setting = AnswerbackSettingOf(EncodeText(c.text), c.program);
    EXPECT_EQ(setting.line, c.line);
    // Comparing the whole list also checks the order and that no refusal is missing or extra.
    EXPECT_EQ(setting.refusals, c.refusals);
}

// These strings must stay above SettingCases: objects at namespace scope in one source file are
// initialized in the order of their definitions, and the table copies from them. '%' has a message
// of its own because piTelex does accept that character, but rings the bell for it.
const std::string PiTelexPercent =
    "it is the Italian figures case of G, which is national in piTelex's table, and piTelex's "
    "\"%\" is BELL";
// The letter is the one that shares the figure's code, such as F for DEGREES and H for ';'.
std::string PiTelexNational(const char* letter) {
    return std::string("it is the Italian figures case of ") + letter +
           ", which is national in piTelex's table: piTelex has no character for it";
}
std::string WinTlxNational(const char* letter) {
    return std::string("it is the Italian figures case of ") + letter +
           ", which is national in ITA 2: WinTlx's text has no character for it";
}
// Used for WRU and BELL, which are refused without being national figures.
const std::string WinTlxNone = "WinTlx's answerback text has no character for it";

// clang-format off
const SettingCase SettingCases[] = {
    {"PiTelexLeavesOutTheLeadingShiftCrAndLf", "<^]CORVANE ZERO<^", TelexProgram::PiTelex, R"("wru_id": "CORVANE ZERO\r\n")", {}},
    {"PiTelexWritesTheShiftsWithin", "][<^]AB[12]CD", TelexProgram::PiTelex, R"("wru_id": "AB>12<CD")", {}},
    {"PiTelexWruAndBell", "]A[*~", TelexProgram::PiTelex, R"("wru_id": "A>@%")", {}},
    {"PiTelexFiguresPunctuation", "[-?:3()., '=/+", TelexProgram::PiTelex, R"("wru_id": "-?:3()., '=/+")", {}},
    {"PiTelexALetterOutOfShiftAsItPrints", "[A", TelexProgram::PiTelex, R"("wru_id": "-")", {}},
    {"PiTelexUnshiftedStartReadInLetters", "Q", TelexProgram::PiTelex, R"("wru_id": "Q")", {}},
    {"PiTelexNothingLeft", "<^]", TelexProgram::PiTelex, R"("wru_id": "")", {}},
    {"PiTelexRefusesEachNationalSymbol", "]AB[|%;]C", TelexProgram::PiTelex, "",
     {"DEGREES at $04: " + PiTelexNational("F"), "'%' at $05: " + PiTelexPercent, "';' at $06: " + PiTelexNational("H")}},
    {"WinTlxKeepsTheLineEnds", "<^]CORVANE ZERO<^", TelexProgram::WinTlx, R"(\r\ncorvane zero\r\n)", {}},
    {"WinTlxLeavesOutTheShifts", "]]AB[12]CD", TelexProgram::WinTlx, "ab12cd", {}},
    {"WinTlxRefusesWruBellAndNational", "]A[*~|", TelexProgram::WinTlx, "",
     {"WRU at $03: " + WinTlxNone, "BELL at $04: " + WinTlxNone, "DEGREES at $05: " + WinTlxNational("F")}},
    {"WinTlxRefusesPercentAndSemicolon", "[%;", TelexProgram::WinTlx, "",
     {"'%' at $01: " + WinTlxNational("G"), "';' at $02: " + WinTlxNational("H")}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, Setting, ::testing::ValuesIn(SettingCases), test::CaseName);

TEST(TelexProgramNamed, AsTheCommandLineWritesThem) {
    EXPECT_EQ(TelexProgramNamed("pitelex"), TelexProgram::PiTelex);
    EXPECT_EQ(TelexProgramNamed("wintlx"), TelexProgram::WinTlx);
    // The names must match in full and in case: neither a part of a name nor a program's own
    // capitals will do.
    for (const char* wrong : {"", "piTelex", "WinTlx", "pi", "telex"})
        EXPECT_FALSE(TelexProgramNamed(wrong)) << wrong;
}

class TapeFile : public SandboxTest {
protected:
    // Only builds the path, as a string for the functions under test; no file is created.
    std::string Path(const char* name) const { return (sandbox_ / name).string(); }
};

// LTRS C O R V A N E, by hand in each order.
TEST_F(TapeFile, ExportWritesTheSentCodesThroughTheWiring) {
    // This text starts with CR, not with a shift, so a LTRS goes in front and its 12 symbols make
    // 13 bytes. The LTRS within the text is still sent in its place.
    const PromBytes image = EncodeText("<^]CORVANE<^");
    ASSERT_TRUE(WriteTapeFile(Path("call.ls"), image));
    EXPECT_EQ(ReadFile(sandbox_ / "call.ls"),
              std::string("\x1F\x02\x08\x1F\x0E\x03\x0A\x0F\x18\x06\x10\x02\x08"));
    // The same codes with their five bits mirrored: CR goes from 02 to 08 and O from 03 to 18,
    // while C (0E), R (0A) and LTRS (1F) read the same both ways.
    ASSERT_TRUE(WriteTapeFile(Path("call.bin"), EncodeText("<^]CORVANE<^", {Bit0}), Bit0));
    EXPECT_EQ(ReadFile(sandbox_ / "call.bin"),
              std::string("\x1F\x08\x02\x1F\x0E\x18\x0A\x1E\x03\x0C\x01\x08\x02"));
    // An inverted chip's image makes the same tape: a tape holds marks as 1.
    ASSERT_TRUE(WriteTapeFile(Path("inverted.bin"),
                              EncodeText("<^]CORVANE<^", {WiringBit0Inverted}),
                              WiringBit0Inverted));
    EXPECT_EQ(ReadFile(sandbox_ / "inverted.bin"), ReadFile(sandbox_ / "call.bin"));
    // A text that starts with its shift needs no other.
    EXPECT_EQ(TapeOf(EncodeText("]AB")), std::string("\x1F\x18\x13"));
    EXPECT_EQ(TapeOf(EncodeText("[1")), std::string("\x1B\x1D"));
    std::string error;
    EXPECT_FALSE(WriteTapeFile(Path("empty.ls"), PromBytes{}, Bit4, &error));
    EXPECT_EQ(error, "the work sends no code: a tape needs at least one");
    // A refused export must leave no file behind that could pass for a tape.
    EXPECT_FALSE(std::filesystem::exists(sandbox_ / "empty.ls"));
}

TEST(TapeName, IsLsOrTapeInAnyCase) {
    for (const char* tape : {"a.ls", "A.LS", "x/y.Tape", "call.tape"})
        EXPECT_TRUE(IsTapeName(tape)) << tape;
    // The whole extension has to match, so .lst and .tap fail. The name ".ls" is all stem to
    // std::filesystem, a hidden file without an extension.
    for (const char* other : {"a.bin", "ls", ".ls", "a.lst", "a.tap", "a.hex"})
        EXPECT_FALSE(IsTapeName(other)) << other;
}

struct LoadCase {
    const char* name;
    std::vector<std::uint8_t> codes;  // element 1 as 0x10
    std::string text;
    // The whole note, compared exactly; empty when the load has nothing to tell.
    std::string note;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

// TestWithParam would bring in a second ::testing::Test beside the one in SandboxTest, so the
// parameter comes through WithParamInterface.
class TapeLoad : public SandboxTest, public ::testing::WithParamInterface<LoadCase> {};

std::vector<std::uint8_t> Repeated(std::uint8_t code, int times) {
    // The parentheses matter: they choose the constructor with a count and a value, where braces
    // would ask for a list of two elements.
    return std::vector<std::uint8_t>(static_cast<std::size_t>(times), code);
}

std::vector<std::uint8_t> Joined(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// LTRS CR LF C O R V A N E. It must be defined before LoadCases, which copies it during
// initialization.
const std::vector<std::uint8_t> CorvaneCodes = {0x1F, 0x02, 0x08, 0x0E, 0x03,
                                                0x0A, 0x0F, 0x18, 0x06, 0x10};

// clang-format off
const LoadCase LoadCases[] = {
    {"Short", CorvaneCodes, "]<^CORVANE", ""},
    {"OneCode", {0x1F}, "]", ""},
    {"ShiftLeaderReadAsItIs", Joined({Repeated(0x1F, 4), {0x1B, 0x1D, 0x1F, 0x1D}}), "]]]][1]Q", ""},
    {"BlankFeedSkipped", Joined({Repeated(0x00, 3), CorvaneCodes}), "]<^CORVANE",
     "The tape starts with 3 blank bytes (00) of feed, which are skipped."},
    {"ExactlyThirtyTwo", Joined({{0x1F}, Repeated(0x10, 31)}), "]" + std::string(31, 'E'), ""},
    {"LongerThanThirtyTwo", Joined({{0x1F}, Repeated(0x10, 31), Repeated(0x01, 9)}), "]" + std::string(31, 'E'),
     "The tape holds 9 codes more than the 32 of a chip: the image takes the first 32 and leaves out the last 9."},
    {"OneMoreAndFeed", Joined({{0x00}, {0x1B}, Repeated(0x1D, 32)}), "[" + std::string(31, '1'),
     "The tape starts with 1 blank byte (00) of feed, which is skipped. The tape holds 1 code more than "
     "the 32 of a chip: the image takes the first 32 and leaves out the last one."},
};
// clang-format on

TEST_P(TapeLoad, GivesTheFirst32CodesInEitherOrder) {
    // Feed is taken off before the codes are counted. OneMoreAndFeed writes 1 + 1 + 32 = 34 bytes;
    // without the blank one 33 codes remain, 1 over the limit. LongerThanThirtyTwo has 1 + 31 + 9
    // = 41 and loses 9.
    const LoadCase& c = GetParam();
    for (const Wiring wiring : AllWirings) {
        // Covers both extensions. Wirings with the same element order get the same file name,
        // which does no harm because WriteFile truncates the file in each pass.
        const auto path = sandbox_ / (wiring.elementOneAtBit0 ? "punched.tape" : "played.ls");
        WriteFile(path, test::TapeOfCodes(c.codes, OrderOf(wiring)));
        Work work;
        // LoadWork takes no wiring, so the work gets its reading before the load, matching the
        // order in which the file was written.
        work.SetReading({wiring});
        const LoadResult load = LoadWork(work, path.string());
        ASSERT_TRUE(load.loaded) << load.error;
        EXPECT_EQ(work.Text(), c.text);
        EXPECT_EQ(load.note, c.note);
        EXPECT_EQ(work.BaseName(), wiring.elementOneAtBit0 ? "punched" : "played");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TapeLoad, ::testing::ValuesIn(LoadCases), test::CaseName);

// A 00 within the tape ends the answerback there, as on the chip.
TEST_F(TapeFile, ZeroWithinEndsTheAnswerback) {
    // The length is given because a string made from the literal alone would end at the 00. The
    // last byte, 13 hex at offset 3, is the one that the note reports as $03.
    WriteFile(sandbox_ / "t.ls", std::string("\x1F\x18\x00\x13", 4));
    Work work;
    const LoadResult load = LoadWork(work, Path("t.ls"));
    ASSERT_TRUE(load.loaded) << load.error;
    EXPECT_EQ(work.Text(), "]A");
    EXPECT_EQ(
        load.note,
        "As the teleprinter reads this file, the bytes at $03 come after the end, and it does "
        "not send them. A save keeps these bytes as they are until the text is edited.");
}

TEST_F(TapeFile, RefusedTapesLeaveTheWork) {
    const struct {
        const char* content;
        // Needed since the content may hold 00 bytes, where a length taken from the pointer would
        // be 0. The value 20 hex in the third case is the first one above the five-bit range.
        std::size_t size;
        const char* error;
    } cases[] = {
        {"", 0, "an empty tape: it holds no code"},
        {"\0\0", 2, "a blank tape: it holds only 00 bytes, no code"},
        {"\x1F\x18\x20", 3,
         "the byte at offset 2 is 20 hex: a tape holds five-bit codes, 00 to 1F, one a byte"},
        {"CORVANE\n", 8,
         "the byte at offset 0 is 43 hex: a tape holds five-bit codes, 00 to 1F, one a byte"},
    };
    for (const auto& c : cases) {
        WriteFile(sandbox_ / "bad.ls", std::string(c.content, c.size));
        // Starts from a work with text, so that a failed load which cleared or partly filled it
        // would fail the comparison with the copy.
        Work work = Work::OfSymbols("]AB");
        const Work before = work;
        const LoadResult load = LoadWork(work, Path("bad.ls"));
        EXPECT_FALSE(load.loaded);
        EXPECT_EQ(load.error, c.error);
        EXPECT_EQ(work, before);
    }
    Work work;
    EXPECT_FALSE(LoadWork(work, Path("missing.ls")).loaded);
    // The folder has a tape's name, so only the reading can turn it down. The expected words are
    // Linux's message for EISDIR.
    std::filesystem::create_directory(sandbox_ / "folder.ls");
    EXPECT_EQ(LoadWork(work, Path("folder.ls")).error, "Is a directory");
}

}  // namespace
}  // namespace corvane
