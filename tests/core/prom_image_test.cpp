// Encoding the text into the PROM image and decoding an image back.
#include "prom_image.h"

#include <gtest/gtest.h>

#include "answerback_reading.h"
#include "cases.h"
#include "image_of.h"
#include "print_work.h"
#include "symbol_table.h"
#include "teleprinter.h"

namespace corvane {
namespace {

using test::AllOf;
using test::ImageOf;

const TShiftState AllShifts[] = {shLetters, shFigures, shUnset};

TEST(Encoding, OneCodePerSymbolThenZeros) {
    EXPECT_EQ(EncodeText("]Q[7]ZXW"), ImageOf({0x1F, 0x1D, 0x1B, 0x1C, 0x1F, 0x11, 0x17, 0x19}));
    EXPECT_EQ(EncodeText(""), PromBytes{});
    // The markers and the substitutes have fixed codes.
    EXPECT_EQ(EncodeText("][<^*~|"), ImageOf({0x1F, 0x1B, 0x02, 0x08, 0x12, 0x1A, 0x16}));
    // A letter and the figure that shares its code give the same byte.
    EXPECT_EQ(EncodeText("D*J~F|Y6 "),
              ImageOf({0x12, 0x12, 0x1A, 0x1A, 0x16, 0x16, 0x15, 0x15, 0x04}));
    // Symbols past the 32nd have no byte to go to.
    const PromBytes full = EncodeText(std::string(32, 'E') + "TTT");
    EXPECT_EQ(full, [] {
        PromBytes b;
        b.fill(0x10);
        return b;
    }());
}

// Each symbol the teleprinter prints, in either case, encodes to the code
// that prints it.
TEST(Encoding, EverySymbolGivesTheCodeThatPrintsIt) {
    for (int code = 1; code < 0x20; ++code) {
        for (const std::string_view printed : {test::LettersCase, test::FiguresCase}) {
            const char symbol = printed[code];
            EXPECT_EQ(EncodeText(std::string(1, symbol))[0], code) << "symbol " << symbol;
        }
    }
}

struct DecodeCase {
    const char* name;
    PromBytes image;
    TShiftState before;
    std::string text;
    TShiftState after;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decoding, FollowsTheShiftCodes) {
    const DecodeCase& c = GetParam();
    TShiftState shift = c.before;
    EXPECT_EQ(DecodeImage(c.image, shift), c.text);
    EXPECT_EQ(shift, c.after);
}

// clang-format off
const DecodeCase DecodeCases[] = {
    {"TypicalFromLetters", ImageOf({0x1F, 0x1D, 0x1B, 0x1C, 0x1F, 0x11, 0x17, 0x19}), shLetters, "]Q[7]ZXW", shLetters},
    {"TypicalFromFigures", ImageOf({0x1F, 0x1D, 0x1B, 0x1C, 0x1F, 0x11, 0x17, 0x19}), shFigures, "]Q[7]ZXW", shLetters},
    {"TypicalFromUnset", ImageOf({0x1F, 0x1D, 0x1B, 0x1C, 0x1F, 0x11, 0x17, 0x19}), shUnset, "]Q[7]ZXW", shLetters},
    {"ZerosKeepLetters", PromBytes{}, shLetters, "", shLetters},
    {"ZerosKeepFigures", PromBytes{}, shFigures, "", shFigures},
    {"ZerosKeepUnset", PromBytes{}, shUnset, "", shUnset},
    {"SpaceAndAInLetters", ImageOf({0x04, 0x18}), shLetters, " A", shLetters},
    {"SpaceAndAInFigures", ImageOf({0x04, 0x18}), shFigures, " -", shFigures},
    {"SpaceAndAInUnset", ImageOf({0x04, 0x18}), shUnset, " -", shUnset},
    {"WruOrDByShift", ImageOf({0x12, 0x1F, 0x12, 0x1B, 0x12}), shUnset, "*]D[*", shFigures},
    {"BellOrJByShift", ImageOf({0x1A, 0x1F, 0x1A, 0x1B, 0x1A}), shFigures, "~]J[~", shFigures},
    {"DegreesOrFByShift", ImageOf({0x16, 0x1F, 0x16}), shUnset, "|]F", shLetters},
    {"CrAndLfInEitherShift", ImageOf({0x02, 0x08, 0x1F, 0x02, 0x08}), shFigures, "<^]<^", shLetters},
    {"ZeroInTheMiddleEnds", ImageOf({0x1F, 0x18, 0x00, 0x1B, 0x1D}), shUnset, "]A", shLetters},
    {"LeadingZeroEndsAtOnce", ImageOf({0x00, 0x1B, 0x1D}), shLetters, "", shLetters},
    // Bytes with bits 7 to 5 set read as their code, no longer dropped.
    {"UpperBitsReadAsTheCodeNotDropped", ImageOf({0x38, 0x7F, 0x98, 0xFF, 0x3B, 0xFD, 0x18}), shLetters, "A]A][1-", shFigures},
    {"UpperBitsOfAZeroCodeEnd", ImageOf({0x18, 0xE0, 0x18}), shLetters, "A", shLetters},
    {"FFPaddingIsLtrs", [] { PromBytes b = AllOf(0xFF); b[0] = 0x18; return b; }(), shLetters, "A" + std::string(31, ']'), shLetters},
    {"LastShiftCodeStays", ImageOf({0x1F, 0x18, 0x1B, 0x1D}), shLetters, "]A[1", shFigures},
    {"AllBytesUsed", AllOf(0x18), shLetters, std::string(32, 'A'), shLetters},
    {"AllLettersShifts", AllOf(0x1F), shUnset, std::string(32, ']'), shLetters},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, Decoding, ::testing::ValuesIn(DecodeCases), test::CaseName);

// Every code from 1 to 31 decodes in both halves, and re-encodes to itself.
TEST(Decoding, EveryFiveBitCodeRoundTrips) {
    for (int code = 1; code < 0x20; ++code) {
        for (const TShiftState start : AllShifts) {
            TShiftState shift = start;
            const std::string text = DecodeImage(ImageOf({static_cast<std::uint8_t>(code)}), shift);
            ASSERT_EQ(text.size(), 1u) << "code " << code << " from shift " << start;
            EXPECT_EQ(EncodeText(text)[0], code) << "symbol " << text;
        }
    }
}

}  // namespace
}  // namespace corvane
