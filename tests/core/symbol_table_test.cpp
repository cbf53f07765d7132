// The code table and the lookups between symbols, positions and codes.
#include "symbol_table.h"

#include <gtest/gtest.h>

#include <string>

#include "answerback_reading.h"

namespace corvane {
namespace {

struct CodeRow {
    int lettersPosition;
    char letter;
    int figuresPosition;
    char figure;
    std::uint8_t code;  // code elements 1 to 5, element 1 the high bit
};

// The ITA 2 (Italian) table: each letter and the figure that shares its code.
constexpr CodeRow CodeTable[] = {
    {1, ' ', 32, ' ', 0b00100},  {2, 'A', 33, '-', 0b11000},   {3, 'B', 34, '?', 0b10011},
    {4, 'C', 35, ':', 0b01110},  {5, 'D', 36, '*', 0b10010},   {6, 'E', 37, '3', 0b10000},
    {7, 'F', 38, '|', 0b10110},  {8, 'G', 39, '%', 0b01011},   {9, 'H', 40, ';', 0b00101},
    {10, 'I', 41, '8', 0b01100}, {11, 'J', 42, '~', 0b11010},  {12, 'K', 43, '(', 0b11110},
    {13, 'L', 44, ')', 0b01001}, {14, 'M', 45, '.', 0b00111},  {15, 'N', 46, ',', 0b00110},
    {16, 'O', 47, '9', 0b00011}, {17, 'P', 48, '0', 0b01101},  {18, 'Q', 49, '1', 0b11101},
    {19, 'R', 50, '4', 0b01010}, {20, 'S', 51, '\'', 0b10100}, {21, 'T', 52, '5', 0b00001},
    {22, 'U', 53, '7', 0b11100}, {23, 'V', 54, '=', 0b01111},  {24, 'W', 55, '2', 0b11001},
    {25, 'X', 56, '/', 0b10111}, {26, 'Y', 57, '6', 0b10101},  {27, 'Z', 58, '+', 0b10001},
};

void PrintTo(const CodeRow& row, std::ostream* os) { *os << "position " << row.lettersPosition; }

class CodeTableRow : public ::testing::TestWithParam<CodeRow> {};

TEST_P(CodeTableRow, SymbolsAndCodesSitAtTheirPositions) {
    const CodeRow& row = GetParam();
    EXPECT_EQ(SymbolChars[row.lettersPosition - 1], row.letter);
    EXPECT_EQ(SymbolChars[row.figuresPosition - 1], row.figure);
    EXPECT_EQ(SymbolCodes[row.lettersPosition], row.code);
    EXPECT_EQ(SymbolCodes[row.figuresPosition], row.code);
    EXPECT_EQ(CodeOfPosition(row.lettersPosition), row.code);
    EXPECT_EQ(CodeOfPosition(row.figuresPosition), row.code);
    EXPECT_EQ(ShiftNeeded(row.letter), row.letter == ' ' ? shUnset : shLetters);
    EXPECT_EQ(ShiftNeeded(row.figure), row.figure == ' ' ? shUnset : shFigures);
}

INSTANTIATE_TEST_SUITE_P(Ita2, CodeTableRow, ::testing::ValuesIn(CodeTable), [](const auto& info) {
    return "Position" + std::to_string(info.param.lettersPosition);
});

// The markers stand for CR, LF, LTRS and FIGS, the same in both halves of
// the code: they need no shift (they once needed FIGS).
TEST(CodeTable, MarkersCloseEachHalfNeedNoShiftAndTheLastTwoCodesAreZero) {
    EXPECT_EQ(SymbolChars.size(), 62u);
    EXPECT_EQ(SymbolChars.substr(27, 4), "[]<^");
    EXPECT_EQ(SymbolChars.substr(58, 4), "[]<^");
    EXPECT_EQ(SymbolCodes[63], 0);
    EXPECT_EQ(SymbolCodes[64], 0);
    for (int p = 28; p <= 31; ++p) EXPECT_EQ(ShiftNeeded(SymbolChars[p - 1]), shUnset) << p;
}

TEST(SymbolPosition, GivesTheFirstOccurrence) {
    EXPECT_EQ(SymbolPosition(' '), 1);
    EXPECT_EQ(SymbolPosition('A'), 2);
    EXPECT_EQ(SymbolPosition('Z'), 27);
    EXPECT_EQ(SymbolPosition('['), 28);
    EXPECT_EQ(SymbolPosition(']'), 29);
    EXPECT_EQ(SymbolPosition('<'), 30);
    EXPECT_EQ(SymbolPosition('^'), 31);
    EXPECT_EQ(SymbolPosition('-'), 33);
    EXPECT_EQ(SymbolPosition('+'), 58);
    // A figure sits in the figures half, except the space that both halves share.
    for (const CodeRow& row : CodeTable) {
        EXPECT_EQ(SymbolPosition(row.letter), row.lettersPosition) << row.letter;
        EXPECT_EQ(SymbolPosition(row.figure), row.figure == ' ' ? 1 : row.figuresPosition)
            << row.figure;
    }
}

TEST(SymbolPosition, KnowsExactlyTheSymbolSet) {
    const std::string valid = " ABCDEFGHIJKLMNOPQRSTUVWXYZ[]<^-?:*3|%;8~().,9014'57=2/6+";
    for (char32_t c = 0; c < 0x80; ++c) {
        const bool expected = c != 0 && valid.find(static_cast<char>(c)) != std::string::npos;
        EXPECT_EQ(SymbolPosition(c) != 0, expected) << "code point " << static_cast<int>(c);
    }
    // Lower case, the cursor mark and control characters are not symbols;
    // neither is anything outside ASCII, even where its low byte would be.
    for (char32_t c :
         {U'a', U'z', U'_', U'\b', U'\t', U'\r', U'\x1b', U'\x7f', U'\u00e0', U'\u0141', U'\u015b',
          U'\u2014', U'\U0010FFFF', char32_t{0x120}, char32_t{0x141}})
        EXPECT_EQ(SymbolPosition(c), 0) << "code point " << static_cast<unsigned>(c);
}

TEST(CodeOfPosition, OutsideThePositionsIsZero) {
    EXPECT_EQ(CodeOfPosition(0), 0);
    EXPECT_EQ(CodeOfPosition(65), 0);
}

// The symbol of a code reads bits 4 to 0 (a byte above 1F once had none),
// and the markers' codes give the markers in both halves.
TEST(SymbolInShift, ReadsBits4To0InOneHalf) {
    EXPECT_EQ(SymbolInShift(0x15, shLetters), 'Y');
    EXPECT_EQ(SymbolInShift(0x15, shFigures), '6');
    EXPECT_EQ(SymbolInShift(0x15, shUnset), '6');
    EXPECT_EQ(SymbolInShift(0x04, shLetters), ' ');
    EXPECT_EQ(SymbolInShift(0x04, shFigures), ' ');
    EXPECT_EQ(SymbolInShift(0x12, shLetters), 'D');
    EXPECT_EQ(SymbolInShift(0x12, shFigures), '*');
    EXPECT_EQ(SymbolInShift(0xF5, shLetters), 'Y');
    for (const TShiftState half : {shLetters, shFigures}) {
        EXPECT_EQ(SymbolInShift(0x00, half), 0);
        EXPECT_EQ(SymbolInShift(0xE0, half), 0);
        EXPECT_EQ(SymbolInShift(LettersCode, half), ']');
        EXPECT_EQ(SymbolInShift(0xFF, half), ']');
        EXPECT_EQ(SymbolInShift(FiguresCode, half), '[');
        EXPECT_EQ(SymbolInShift(CrCode, half), '<');
        EXPECT_EQ(SymbolInShift(LfCode, half), '^');
    }
    for (const CodeRow& row : CodeTable) {
        EXPECT_EQ(SymbolInShift(row.code, shLetters), row.letter);
        EXPECT_EQ(SymbolInShift(row.code, shFigures), row.figure);
    }
}

}  // namespace
}  // namespace corvane
