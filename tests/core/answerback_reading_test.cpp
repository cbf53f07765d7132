// The one reading of an answerback, judged against the tests' own
// teleprinter model.
#include "answerback_reading.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "cases.h"
#include "image_of.h"
#include "teleprinter.h"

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

void ExpectAgreesWithTheModel(const PromBytes& image, TShiftState start) {
    const AnswerbackReading reading = AnswerbackReading::OfImage(image, start);
    const std::string inLetters = test::PrintedBy(MachineShift::Letters, image);
    const std::string inFigures = test::PrintedBy(MachineShift::Figures, image);
    const std::string unshifting = test::PrintedBy(MachineShift::Letters, image, true);
    EXPECT_EQ(PrintedAlong(reading, &ReadCode::inLetters), inLetters);
    EXPECT_EQ(PrintedAlong(reading, &ReadCode::inFigures), inFigures);
    EXPECT_EQ(PrintedAlong(reading, &ReadCode::unshifting), unshifting);
    EXPECT_EQ(reading.Printed(StartedInLetters), inLetters);
    EXPECT_EQ(reading.Printed(StartedInFigures), inFigures);
    EXPECT_EQ(reading.Printed(UnshiftingOnSpace), unshifting);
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
    EXPECT_EQ(reading.Printed(StartedInFigures), "<^]CORVANE QWD");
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

}  // namespace
}  // namespace corvane
