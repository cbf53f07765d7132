// The one reading of an answerback, judged against the tests' own
// teleprinter model.
#include "answerback_reading.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>

#include "bin_file.h"
#include "cases.h"
#include "chip_verify.h"
#include "code_sheet.h"
#include "commands.h"
#include "image_of.h"
#include "line_sound.h"
#include "sandbox.h"
#include "subprocess.h"
#include "teleprinter.h"
#include "work.h"

namespace corvane {
namespace {

using test::FiguresCase;
using test::ImageOf;
using test::LettersCase;
using test::MachineShift;

// The model's symbol of a code in a shift.
char ModelSymbol(int code, bool letters) { return (letters ? LettersCase : FiguresCase)[code]; }

// What the model says a code is: the marker codes by their own name, the
// rest by the symbol it prints in the shift.
CodeKind ModelKind(int code, bool letters) {
    switch (code) {
        case 0x04: return CodeKind::Space;
        case 0x02: return CodeKind::CarriageReturn;
        case 0x08: return CodeKind::LineFeed;
        case 0x1F: return CodeKind::Letters;
        case 0x1B: return CodeKind::Figures;
        default: break;
    }
    if (letters) return CodeKind::Letter;
    switch (ModelSymbol(code, false)) {
        case '*': return CodeKind::Wru;
        case '~': return CodeKind::Bell;
        case '|': return CodeKind::Degrees;
        default: return CodeKind::Figure;
    }
}

std::string ModelName(int code, bool letters) {
    const std::string symbol(1, ModelSymbol(code, letters));
    switch (ModelKind(code, letters)) {
        case CodeKind::Letter: return "letter " + symbol;
        case CodeKind::Figure: return "figure " + symbol;
        case CodeKind::Space: return "space";
        case CodeKind::CarriageReturn: return "CR";
        case CodeKind::LineFeed: return "LF";
        case CodeKind::Letters: return "LTRS";
        case CodeKind::Figures: return "FIGS";
        case CodeKind::Wru: return "WRU";
        case CodeKind::Bell: return "BELL";
        case CodeKind::Degrees: return "DEGREES";
        default: return "?";
    }
}

// What each of the three receivers prints, by the model, position by position.
std::string PrintedAlong(const AnswerbackReading& reading, char ReadCode::*receiver) {
    std::string printed;
    for (const ReadCode& read : reading)
        if (read.Sent()) printed += read.*receiver;
    return printed;
}

// The shift a receiver ends in, from what the model prints: its last shift
// symbol, or for one that unshifts on space its last space too; without
// either, the shift it started in.
TShiftState EndShiftOf(const std::string& printed, TShiftState start, bool unshiftsOnSpace) {
    for (auto c = printed.rbegin(); c != printed.rend(); ++c) {
        if (*c == LettersSymbol || (unshiftsOnSpace && *c == ' ')) return shLetters;
        if (*c == FiguresSymbol) return shFigures;
    }
    return start;
}

void ExpectAgreesWithTheModel(const PromBytes& image, TShiftState start) {
    const AnswerbackReading reading = AnswerbackReading::OfImage(image, start);
    const std::string inLetters = test::PrintedBy(MachineShift::Letters, image);
    const std::string inFigures = test::PrintedBy(MachineShift::Figures, image);
    const std::string unshifting = test::PrintedBy(MachineShift::Letters, image, true);
    EXPECT_EQ(PrintedAlong(reading, &ReadCode::inLetters), inLetters);
    EXPECT_EQ(PrintedAlong(reading, &ReadCode::inFigures), inFigures);
    EXPECT_EQ(PrintedAlong(reading, &ReadCode::unshifting), unshifting);
    EXPECT_EQ(reading.ShiftAtEnd(StartedInLetters), EndShiftOf(inLetters, shLetters, false));
    EXPECT_EQ(reading.ShiftAtEnd(StartedInFigures), EndShiftOf(inFigures, shFigures, false));
    EXPECT_EQ(reading.ShiftAtEnd(UnshiftingOnSpace), EndShiftOf(unshifting, shLetters, true));
    EXPECT_EQ(PrintedBy(StartedInFigures, image), inFigures);
    // The decoded symbols are what a machine in the reading's own shift
    // prints: letters from letters, figures otherwise.
    EXPECT_EQ(reading.Symbols(), start == shLetters ? inLetters : inFigures);
    EXPECT_EQ(reading.Length(), static_cast<int>(inLetters.size()));

    bool letters = start == shLetters;
    bool ended = false;
    for (int i = 0; i < PromSize; ++i) {
        const ReadCode& read = reading[i];
        const int code = image[i] & 0x1F;
        SCOPED_TRACE("address " + std::to_string(i) + ", byte " + std::to_string(image[i]));
        EXPECT_EQ(read.address, i);
        EXPECT_EQ(read.byte, image[i]);
        EXPECT_EQ(read.code, code);
        EXPECT_EQ(read.upperBits, image[i] >= 0x20);
        if (ended || code == 0) {
            EXPECT_EQ(read.kind, ended ? CodeKind::AfterEnd : CodeKind::End);
            EXPECT_EQ(read.Name(), ended ? "after the end" : "end");
            EXPECT_FALSE(read.Sent());
            EXPECT_EQ(read.symbol, 0);
            ended = true;
            continue;
        }
        if (code == 0x1F) letters = true;
        if (code == 0x1B) letters = false;
        EXPECT_EQ(read.symbol, ModelSymbol(code, letters));
        EXPECT_EQ(read.kind, ModelKind(code, letters));
        EXPECT_EQ(read.Name(), ModelName(code, letters));
        EXPECT_TRUE(read.Sent());
    }
}

TEST(AnswerbackReading, EveryByteInEachShiftAgreesWithTheModel) {
    for (const std::uint8_t shiftCode : {0x00, 0x1F, 0x1B, 0xFF, 0x7B}) {
        for (const TShiftState start : {shLetters, shFigures, shUnset}) {
            for (int b = 0; b < 256; ++b) {
                const auto byte = static_cast<std::uint8_t>(b);
                // The byte after a shift code (or none), after a space, and
                // before a letter, so every receiver meets it in its shifts.
                const PromBytes image = shiftCode
                                            ? ImageOf({shiftCode, byte, 0x04, byte, 0x18, byte})
                                            : ImageOf({byte, 0x04, byte, 0x1B, byte, 0x04, byte});
                ExpectAgreesWithTheModel(image, start);
                if (HasFailure()) return;
            }
        }
    }
}

TEST(AnswerbackReading, RandomImagesOfAnyBytesAgreeWithTheModel) {
    std::mt19937 random(test::TestSeed(31));
    // Mostly codes, so that many images run long before their end.
    std::uniform_int_distribution<int> anyByte(0, 255), aCode(1, 31), kind(0, 3);
    for (int n = 0; n < 2000 && !HasFailure(); ++n) {
        PromBytes image;
        for (auto& byte : image)
            byte = static_cast<std::uint8_t>(kind(random) == 0 ? anyByte(random) : aCode(random));
        ExpectAgreesWithTheModel(image, n % 3 == 0 ? shLetters : n % 3 == 1 ? shFigures : shUnset);
    }
}

TEST(AnswerbackReading, UpperBitsAreNotReadAndFFIsLtrs) {
    const AnswerbackReading reading = AnswerbackReading::OfImage(ImageOf({0xFF, 0xF8, 0xE0, 0x1F}));
    EXPECT_EQ(reading[0].kind, CodeKind::Letters);
    EXPECT_EQ(reading[0].code, 0x1F);
    EXPECT_TRUE(reading[0].upperBits);
    EXPECT_EQ(reading[1].Name(), "letter A");
    EXPECT_EQ(reading[2].kind, CodeKind::End);  // E0: bits 4 to 0 are 0
    EXPECT_EQ(reading[3].kind, CodeKind::AfterEnd);
    EXPECT_EQ(reading[3].Name(), "after the end");
    EXPECT_EQ(reading.Symbols(), "]A");
    EXPECT_EQ(reading.Length(), 2);
    EXPECT_EQ(reading.FinalShift(), shLetters);
}

TEST(AnswerbackReading, ATextKeepsItsSymbolsAndTellsThoseOutOfShift) {
    const AnswerbackReading reading = AnswerbackReading::OfText("<^]CORVANE 12*");
    EXPECT_EQ(reading.Symbols(), "<^]CORVANE 12*");
    EXPECT_EQ(reading.Length(), 14);
    EXPECT_EQ(PrintedAlong(reading, &ReadCode::inFigures), "<^]CORVANE QWD");
    for (int i = 0; i < 11; ++i) EXPECT_FALSE(reading[i].OutOfShift()) << i;
    const ReadCode& one = reading[11];
    EXPECT_EQ(one.symbol, '1');
    EXPECT_EQ(one.Name(), "figure 1");
    EXPECT_EQ(one.needs, shFigures);
    EXPECT_EQ(one.shift, shLetters);
    EXPECT_TRUE(one.OutOfShift());
    EXPECT_EQ(one.inLetters, 'Q');
    EXPECT_EQ(one.inFigures, 'Q');
    EXPECT_EQ(reading[13].kind, CodeKind::Wru);
    EXPECT_EQ(reading[13].inFigures, 'D');
    EXPECT_EQ(reading[14].kind, CodeKind::End);
    EXPECT_EQ(reading[15].kind, CodeKind::AfterEnd);
    EXPECT_EQ(reading.FinalShift(), shLetters);

    // Before any shift symbol a letter stands in no shift yet: each
    // receiver prints it in its own.
    const AnswerbackReading unshifted = AnswerbackReading::OfText("A[");
    EXPECT_EQ(unshifted[0].shift, shUnset);
    EXPECT_TRUE(unshifted[0].OutOfShift());
    EXPECT_EQ(unshifted[0].inLetters, 'A');
    EXPECT_EQ(unshifted[0].inFigures, '-');
    EXPECT_EQ(unshifted.FinalShift(), shFigures);
}

TEST(ShiftNeeded, LettersNeedLettersFiguresCaseNeedsFiguresTheRestNone) {
    const auto marker = [](char c) {
        return std::string_view(" <^[]").find(c) != std::string::npos;
    };
    for (const char c : LettersCase.substr(1)) {
        if (!marker(c)) {
            EXPECT_EQ(ShiftNeeded(c), shLetters) << c;
        }
    }
    for (const char c : FiguresCase.substr(1)) {
        if (!marker(c)) {
            EXPECT_EQ(ShiftNeeded(c), shFigures) << c;
        }
    }
    for (const char c : std::string(" <^[]!_a")) EXPECT_EQ(ShiftNeeded(c), shUnset) << c;
}

TEST(Receiver, ShiftsOnLtrsAndFigsAndUnshiftsOnSpaceOnlyIfItDoes) {
    const std::vector<std::uint8_t> codes{0x1B, 0x1D, 0x04, 0x19, 0x1F, 0x18, 0x00, 0x18};
    EXPECT_EQ(PrintedBy(StartedInLetters, codes), "[1 2]A");
    EXPECT_EQ(PrintedBy(UnshiftingOnSpace, codes), "[1 W]A");
    EXPECT_EQ(ShiftAfter(0x04, shFigures), shFigures);
    EXPECT_EQ(ShiftAfter(0x04, shFigures, true), shLetters);
    EXPECT_EQ(ShiftAfter(0xFF, shFigures), shLetters);
    EXPECT_EQ(ShiftAfter(0x1B, shUnset), shFigures);
    EXPECT_EQ(ShiftAfter(0x18, shUnset), shUnset);
    Receiver receiver{shFigures};
    EXPECT_EQ(receiver.Receive(0x12), '*');
    EXPECT_EQ(receiver.Receive(0xFF), ']');
    EXPECT_EQ(receiver.Receive(0x12), 'D');
    EXPECT_EQ(receiver.shift, shLetters);
}

// What the model says of an image, position by position, for the parts to
// agree with: the end, the name of each byte as read from figures (as the
// sheet and the verify report read it), the codes sent.
struct ModelReading {
    int end = PromSize;  // the first byte whose bits 4 to 0 are 0
    std::vector<std::string> names;
    std::vector<unsigned> sent;

    explicit ModelReading(const PromBytes& image) {
        bool letters = false;
        for (int i = 0; i < PromSize; ++i) {
            const int code = image[i] & 0x1F;
            if (end == PromSize && code == 0) end = i;
            if (i > end) {
                names.push_back("after the end");
                continue;
            }
            if (i == end) {
                names.push_back("end");
                continue;
            }
            if (code == 0x1F) letters = true;
            if (code == 0x1B) letters = false;
            names.push_back(ModelName(code, letters));
            sent.push_back(static_cast<unsigned>(code));
        }
    }
};

// The printed text without its line ends, and the names in brackets for the
// three printing codes that have no character of their own.
std::string PrintingCharacters(const std::string& printed) {
    std::string out;
    for (const char c : printed) {
        if (c == '[' || c == ']' || c == '<' || c == '^') continue;
        out += c == '*'   ? "[WRU]"
               : c == '~' ? "[BELL]"
               : c == '|' ? "[DEGREES]"
                          : std::string(1, c);
    }
    return out;
}

std::string SheetCharacters(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) joined += line;
    return std::regex_replace(joined, std::regex(R"(\[CR\]|\[LF\])"), "");
}

// "$03, $08 to $1F"
std::string Ranges(const std::vector<int>& addresses) {
    std::string out;
    char text[32];
    for (std::size_t i = 0; i < addresses.size();) {
        std::size_t j = i;
        while (j + 1 < addresses.size() && addresses[j + 1] == addresses[j] + 1) ++j;
        if (j == i)
            std::snprintf(text, sizeof text, "$%02X", addresses[i]);
        else
            std::snprintf(text, sizeof text, "$%02X to $%02X", addresses[i], addresses[j]);
        out += (out.empty() ? "" : ", ") + std::string(text);
        i = j + 1;
    }
    return out;
}

// The load's note as the model has it: the blank bytes FF of an EPROM that
// the teleprinter sends as LTRS up to $1F, the other bytes with bits 7 to 5 set, the bytes after
// the end that are not 0.
std::string ModelNote(const PromBytes& image, const ModelReading& model) {
    int padding = PromSize;
    if (model.end == PromSize)
        while (padding > 0 && image[padding - 1] == 0xFF) --padding;
    std::vector<int> ltrs, upper, after;
    for (int i = 0; i < PromSize; ++i) {
        if (i >= padding)
            ltrs.push_back(i);
        else if (i > model.end && image[i] != 0)
            after.push_back(i);
        else if (image[i] >= 0x20)
            upper.push_back(i);
    }
    std::vector<std::string> clauses;
    if (!ltrs.empty())
        clauses.push_back("the bytes at " + Ranges(ltrs) +
                          " read as LTRS: the teleprinter sends them and prints nothing");
    if (!upper.empty())
        clauses.push_back("the bytes at " + Ranges(upper) +
                          " have bits 7 to 5 set, which it does not read: the text shows their "
                          "codes");
    if (!after.empty())
        clauses.push_back("the bytes at " + Ranges(after) +
                          " come after the end, and it does not send them");
    if (clauses.empty()) return "";
    std::string note = "As the teleprinter reads this file, ";
    for (std::size_t i = 0; i < clauses.size(); ++i) note += (i ? "; " : "") + clauses[i];
    return note + ". A save keeps these bytes as they are until the text is edited.";
}

// The chip's name of each differing address in the verify report.
std::map<int, std::string> ChipNamesInReport(const std::vector<std::string>& report) {
    std::map<int, std::string> names;
    const std::regex line(
        R"(  \$([0-9A-F]{2}): work [0-9A-F]{2} \(.*\), chip [0-9A-F]{2} \((.*)\))");
    for (const std::string& text : report) {
        std::smatch m;
        if (std::regex_match(text, m, line)) names[std::stoi(m[1], nullptr, 16)] = m[2];
    }
    return names;
}

std::vector<unsigned> HeardByMinimodem(const std::string& wav) {
    const test::ProgramResult run =
        test::RunProgram({"minimodem", "--rx", "--quiet", "-5", "--stopbits", "1.5",
                          "--binary-output", "--mark", "1275", "--space", "1445", "50", "-f", wav});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::vector<unsigned> codes;
    std::istringstream lines(run.output);
    for (std::string bits; lines >> bits;) codes.push_back(std::stoul(bits, nullptr, 2));
    return codes;
}

// Random images of any bytes: the strip after a load, the sheet's rows,
// holes and printed text, the sound's codes (heard by minimodem for the
// first few), the verify report's names and the load's note are what the
// model reads, position by position.
TEST(EveryPart, ReadsRandomImagesOfAnyBytesAsTheModelDoes) {
    const test::Sandbox sandbox;
    const bool minimodem = test::RunProgram({"minimodem", "--version"}).exitCode == 0;
    std::mt19937 random(test::TestSeed(3117));
    std::uniform_int_distribution<int> anyByte(0, 255), aCode(1, 31), kind(0, 5);
    const PromBytes work = EncodeText("<^]CORVANE ZERO");
    for (int n = 0; n < 300 && !HasFailure(); ++n) {
        PromBytes image;
        for (auto& byte : image) {
            const int k = kind(random);
            byte = static_cast<std::uint8_t>(k == 0                 ? anyByte(random)
                                             : k == 1               ? aCode(random) | 0xE0
                                             : k == 2 && n % 4 == 0 ? 0xFF
                                                                    : aCode(random));
        }
        if (n % 5 == 0) image[std::uniform_int_distribution<int>(0, 31)(random)] = 0xE0;
        SCOPED_TRACE("image " + std::to_string(n));
        const ModelReading model(image);
        const std::string inFigures = test::PrintedBy(MachineShift::Figures, image);
        const std::string inLetters = test::PrintedBy(MachineShift::Letters, image);

        const std::string path = (sandbox / "read.bin").string();
        ASSERT_TRUE(WriteBinFile(path, image));
        Work loaded;
        const LoadResult load = LoadWork(loaded, path);
        ASSERT_TRUE(load.loaded) << load.error;
        EXPECT_EQ(loaded.Text(), inFigures);
        EXPECT_EQ(load.note, ModelNote(image, model));

        const CodeSheet sheet = MakeCodeSheet(loaded, "");
        for (int i = 0; i < PromSize; ++i) {
            const SheetRow& row = sheet.Rows[i];
            EXPECT_EQ(row.Meaning, model.names[i]) << i;
            for (int element = 0; element < 5; ++element)
                EXPECT_EQ(row.Holes[element], (image[i] >> (4 - element) & 1) == 1) << i;
            EXPECT_EQ(row.UpperBits.empty(), image[i] < 0x20) << i;
        }
        EXPECT_EQ(SheetCharacters(sheet.Printed), PrintingCharacters(inFigures));
        EXPECT_EQ(sheet.ShiftUnknownAtStart, inFigures != inLetters);
        if (sheet.ShiftUnknownAtStart) {
            EXPECT_EQ(SheetCharacters(sheet.PrintedInLetters), PrintingCharacters(inLetters));
        }

        const std::vector<std::uint8_t> sent = SentCodes(image);
        EXPECT_EQ(std::vector<unsigned>(sent.begin(), sent.end()), model.sent);
        if (minimodem && n < 6) {
            const std::string wav = (sandbox / "read.wav").string();
            ASSERT_TRUE(WriteLineSound(wav, image, {}));
            EXPECT_EQ(HeardByMinimodem(wav), model.sent);
        }

        for (const auto& [address, name] : ChipNamesInReport(ChipReport(JudgeChip(work, image)))) {
            char afterTheEnd[40];
            std::snprintf(afterTheEnd, sizeof afterTheEnd, "after the end, not sent: code %02X",
                          image[address] & 0x1F);
            EXPECT_EQ(name, address > model.end ? afterTheEnd : model.names[address]) << address;
        }
    }
}

}  // namespace
}  // namespace corvane
