// The answerback's sound: Debian's minimodem, a real receiver, decodes our
// WAV files into the image's codes; the file itself is a mono 8 kHz WAV
// that replaces an old one whole or not at all.
#include "line_sound.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "answerback_checks.h"
#include "cases.h"
#include "image_of.h"
#include "sandbox.h"
#include "subprocess.h"
#include "work.h"

namespace corvane {
namespace {

using test::ImageOf;
using test::ReadFile;
using test::SandboxTest;

// Arguments of minimodem that receive `signal`: 5-bit codes with 1.5 stop
// elements, at its speed and tones. (Told 1 stop element, as by default,
// minimodem takes the codes for 5% slow and now and then misreads an
// element at 45.45 baud.)
std::vector<std::string> Receiver(const LineSignal& signal, const std::string& wav) {
    const bool high = signal.tones == LineTones::High;
    return {"minimodem",
            "--rx",
            "--quiet",
            "-5",
            "--stopbits",
            "1.5",
            "--mark",
            high ? "2125" : "1275",
            "--space",
            high ? "2295" : "1445",
            signal.baud == LineBaud::Baud50 ? "50" : "45.45",
            "-f",
            wav};
}

// What minimodem hears in a file, or nothing when it is not installed.
std::optional<std::string> Heard(std::vector<std::string> argv) {
    const test::ProgramResult run = test::RunProgram(argv);
    if (run.exitCode == -1) return std::nullopt;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return run.output;
}

// minimodem's --binary-output: one line of five 0s and 1s per code, in the
// order sent, element 1 first.
std::vector<unsigned> CodesOf(const std::string& binaryOutput) {
    std::vector<unsigned> codes;
    std::istringstream lines(binaryOutput);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.size(), 5u) << line;
        codes.push_back(static_cast<unsigned>(std::stoul(line, nullptr, 2)));
    }
    return codes;
}

// The codes a machine sends from its PROM: the bytes before the first 0.
std::vector<unsigned> BeforeEnd(const PromBytes& image) {
    std::vector<unsigned> codes;
    for (int i = 0; i < PromSize && image[i] != 0; ++i) codes.push_back(image[i]);
    return codes;
}

struct SoundCase {
    const char* name;
    PromBytes image;
    LineSignal signal;
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

constexpr LineSignal Default{};
constexpr LineSignal Slow{LineBaud::Baud45, LineTones::Low};
constexpr LineSignal SlowHigh{LineBaud::Baud45, LineTones::High};
constexpr LineSignal High{LineBaud::Baud50, LineTones::High};

PromBytes Full() {
    PromBytes image;
    for (int i = 0; i < PromSize; ++i) image[i] = static_cast<std::uint8_t>(i % 31 + 1);
    return image;
}

const SoundCase SoundCases[] = {
    {"corvane_unshifted", EncodeText("]<^CORVANE [12 34"), Default},
    {"line_end_first", EncodeText("<^]CORVANE ZERO<^"), SlowHigh},
    {"manual_example", EncodeText("]Q[7]ZXW"), Default},
    {"line_ends_and_bell", EncodeText("<^]CORVANE ZERO[~<^"), Default},
    // Every code but 0, and 32 of them: no end mark in the PROM.
    {"full_prom_every_code", Full(), Default},
    {"all_ones_and_single_bits", ImageOf({0x1F, 0x10, 0x08, 0x04, 0x02, 0x01, 0x1F}), Default},
    {"slow", EncodeText("]<^CORVANE [12 34"), Slow},
    {"slow_high_tones", EncodeText("]<^CORVANE [12 34"), SlowHigh},
    {"high_tones", Full(), High},
    // Sending stops at the end mark, whatever the PROM holds after it.
    {"stops_at_the_end_mark", ImageOf({0x1F, 0x18, 0x00, 0x13, 0x0E}), Default},
};

class ReceivedCodes : public SandboxTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(ReceivedCodes, AreTheImageUpToItsEndMark) {
    const SoundCase& c = GetParam();
    const std::string wav = (sandbox_ / "line.wav").string();
    std::string error;
    ASSERT_TRUE(WriteLineSound(wav, c.image, c.signal, &error)) << error;
    auto argv = Receiver(c.signal, wav);
    argv.push_back("--binary-output");
    const auto heard = Heard(argv);
    if (!heard) GTEST_SKIP() << "minimodem is not installed";
    EXPECT_EQ(CodesOf(*heard), BeforeEnd(c.image));
}

INSTANTIATE_TEST_SUITE_P(Minimodem, ReceivedCodes, ::testing::ValuesIn(SoundCases), test::CaseName);

// minimodem's text, which always returns to letters after a space, against
// the strip: typed with "FIGS after space" on, it prints the strip's
// letters and figures exactly; typed with it off, it differs exactly at the
// symbols that the check of figures after a space names.
struct TypedCase {
    const char* name;
    const char* keys;  // letters, figures, spaces and line ends only:
                       // minimodem prints other figures from the US table
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

const TypedCase TypedCases[] = {
    {"figures_after_a_space", "corvane 12 34"},
    {"figures_after_each_space", "roma 1 2 3 zero"},
    {"figures_only", "12 34 56"},
    {"line_ends_after_the_space", "<^zero 5 <^77 a 8"},
    {"letters_between", "1 a 2 34"},
};

class ReceivedText : public SandboxTest, public ::testing::WithParamInterface<TypedCase> {
protected:
    // What minimodem prints of `work`'s sound, and the text's symbol (from
    // 1) for each character it prints.
    std::optional<std::string> Hear(const Work& work) {
        const std::string wav = (sandbox_ / "line.wav").string();
        EXPECT_TRUE(WriteLineSound(wav, EncodeText(work.Text()), Default));
        auto heard = Heard(Receiver(Default, wav));
        return heard;
    }
};

// The strip's symbols as minimodem prints them (no shift codes, CR and LF
// as control characters), and the symbol each stands at.
std::pair<std::string, std::vector<int>> AsPrinted(const std::string& text) {
    std::string out;
    std::vector<int> at;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '[' || c == ']') continue;
        out += c == '<' ? '\r' : c == '^' ? '\n' : c;
        at.push_back(static_cast<int>(i) + 1);
    }
    return {out, at};
}

// A figure that the check of figures after a space names, as its text
// tells the user: "'3' '4' after the space at symbol 15: a receiver that
// unshifts on space prints 'E' 'R'".
struct NamedFigure {
    int spaceAt;
    char figure, printed;
};

// The characters in quotes in `text`, in order.
std::string Quoted(std::string_view text) {
    std::string chars;
    for (std::size_t at = 0; at + 2 < text.size(); ++at)
        if (text[at] == '\'' && text[at + 2] == '\'') chars += text[at + 1], at += 2;
    return chars;
}

std::vector<NamedFigure> FiguresNamed(const std::string& text) {
    std::vector<NamedFigure> named;
    for (const Finding& f : CheckAnswerback(text)) {
        if (f.Name != CheckName::FigureAfterSpace) continue;
        constexpr std::string_view AfterSpace = " after the space at symbol ";
        const std::size_t space = f.Text.find(AfterSpace);
        const std::size_t prints = f.Text.find(" prints ");
        EXPECT_NE(space, std::string::npos) << f.Text;
        EXPECT_NE(prints, std::string::npos) << f.Text;
        if (space == std::string::npos || prints == std::string::npos) continue;
        const std::string figures = Quoted(std::string_view(f.Text).substr(0, space));
        const std::string printed = Quoted(std::string_view(f.Text).substr(prints));
        EXPECT_EQ(figures.size(), printed.size()) << f.Text;
        const int spaceAt = std::atoi(f.Text.c_str() + space + AfterSpace.size());
        for (std::size_t i = 0; i < std::min(figures.size(), printed.size()); ++i)
            named.push_back({spaceAt, figures[i], printed[i]});
    }
    return named;
}

TEST_P(ReceivedText, PrintsTheStripWithTheOptionAndDiffersWhereTheCheckSays) {
    Work on, off;
    const TypingOptions figsAfterSpace{.figsAfterSpace = true};
    on.TypeUnder(figsAfterSpace);
    for (const char key : std::string(GetParam().keys)) {
        on.KeyPress(static_cast<unsigned char>(key));
        off.KeyPress(static_cast<unsigned char>(key));
    }
    const auto heardOn = Hear(on);
    if (!heardOn) GTEST_SKIP() << "minimodem is not installed";
    EXPECT_EQ(*heardOn, AsPrinted(on.Text()).first) << on.Text();
    EXPECT_TRUE(FiguresNamed(on.Text()).empty()) << on.Text();

    // Where minimodem prints other than the strip: the figures that the
    // check names, in order, each after its space, printed as it says.
    const auto [strip, at] = AsPrinted(off.Text());
    const std::string heardOff = Hear(off).value_or("");
    ASSERT_EQ(heardOff.size(), strip.size()) << heardOff;
    const std::vector<NamedFigure> named = FiguresNamed(off.Text());
    std::size_t next = 0;
    for (std::size_t i = 0; i < strip.size(); ++i) {
        if (heardOff[i] == strip[i]) continue;
        ASSERT_LT(next, named.size()) << "symbol " << at[i] << " of " << off.Text()
                                      << " is heard as " << heardOff[i] << " unnamed";
        const NamedFigure& figure = named[next++];
        EXPECT_EQ(strip[i], figure.figure) << off.Text();
        EXPECT_EQ(heardOff[i], figure.printed) << off.Text();
        EXPECT_GT(at[i], figure.spaceAt) << off.Text();
    }
    EXPECT_FALSE(named.empty()) << off.Text();
    EXPECT_EQ(next, named.size()) << off.Text() << " heard as " << heardOff;
}

INSTANTIATE_TEST_SUITE_P(Minimodem, ReceivedText, ::testing::ValuesIn(TypedCases), test::CaseName);

using SoundFile = SandboxTest;

// libsndfile reads the file back: mono, 8 kHz, 16-bit PCM, and as long as
// the lead, the codes (7.5 elements each) and the tail.
TEST_F(SoundFile, IsMonoWavAt8kHzAsLongAsTheCodes) {
    struct Length {
        LineSignal signal;
        int codes;
        double seconds;
    };
    for (const Length& l :
         {Length{Default, 3, 0.5 + 3 * 7.5 / 50 + 0.25},
          Length{Slow, 32, 0.5 + 32 * 7.5 / 45.45 + 0.25}, Length{High, 0, 0.75}}) {
        PromBytes image{};
        for (int i = 0; i < l.codes; ++i) image[i] = 0x04;
        const std::string wav = (sandbox_ / "line.wav").string();
        ASSERT_TRUE(WriteLineSound(wav, image, l.signal));
        SF_INFO info{};
        SNDFILE* sound = sf_open(wav.c_str(), SFM_READ, &info);
        ASSERT_NE(sound, nullptr) << sf_strerror(nullptr);
        sf_close(sound);
        EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        EXPECT_EQ(info.channels, 1);
        EXPECT_EQ(info.samplerate, 8000);
        EXPECT_NEAR(static_cast<double>(info.frames), l.seconds * 8000, 1.0) << l.codes;
    }
}

TEST_F(SoundFile, ReplacesAnOldFileWholeOrNotAtAll) {
    const auto wav = sandbox_ / "call.wav";
    test::WriteFile(wav, "old");
    ASSERT_TRUE(WriteLineSound(wav.string(), EncodeText("]A"), Default));
    EXPECT_EQ(ReadFile(wav).substr(0, 4), "RIFF");
    EXPECT_EQ(test::Entries(sandbox_.Path()), std::vector<std::string>{"call.wav"});

    // A folder in the way: refused, the folder as it was, no temporary left.
    std::filesystem::create_directory(sandbox_ / "taken.wav");
    std::string error;
    EXPECT_FALSE(
        WriteLineSound((sandbox_ / "taken.wav").string(), EncodeText("]A"), Default, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::is_directory(sandbox_ / "taken.wav"));
    EXPECT_EQ(test::Entries(sandbox_.Path()), (std::vector<std::string>{"call.wav", "taken.wav"}));
    EXPECT_FALSE(WriteLineSound((sandbox_ / "no/folder.wav").string(), EncodeText("]A"), Default));
}

}  // namespace
}  // namespace corvane
