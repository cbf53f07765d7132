/*
 * Links symbols, positions and codes through one code table built at compile time. A symbol is
 * looked up in its table's string for a position, which then indexes SymbolCodes. 0 means no match
 * at both steps, so a failed lookup passes through as code 0.
 */
#include "symbol_table.h"

namespace corvane {

namespace {

// Codes of letters positions 1..27: space, A..Z.
constexpr std::array<std::uint8_t, 27> LettersCodes = {
    SpaceCode, 0x18, 0x13, 0x0E, 0x12, 0x10, 0x16, 0x0B, 0x05, 0x0C, 0x1A, 0x1E, 0x09, 0x07,
    0x06,      0x03, 0x0D, 0x1D, 0x0A, 0x14, 0x01, 0x1C, 0x0F, 0x19, 0x17, 0x15, 0x11};

constexpr std::array<std::uint8_t, 65> BuildCodes() {
    std::array<std::uint8_t, 65> codes{};
    for (int p = LettersFirst; p < LettersFirst + OrdinaryCount; ++p) {
        // Position 2 (A) and position 33 (-) both get 0x18.
        codes[p] = LettersCodes[p - LettersFirst];
        codes[p + FiguresOffset] = LettersCodes[p - LettersFirst];
    }
    // The markers close each half: 28..31 and 59..62.
    for (const int first : {LettersFirst + OrdinaryCount, FiguresFirst + OrdinaryCount}) {
        codes[first] = FiguresCode;
        codes[first + 1] = LettersCode;
        codes[first + 2] = CrCode;
        codes[first + 3] = LfCode;
    }
    return codes;
}

}  // namespace

const std::array<std::uint8_t, 65> SymbolCodes = BuildCodes();

int SymbolPosition(char32_t c, CodeTable table) {
    if (c == 0 || c > 0x7F) return 0;
    // The first match counts, so space and the four markers, which stand in both halves, get their
    // letters position: space is 1, not 32.
    const auto at = SymbolCharsOf(table).find(static_cast<char>(c));
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

std::uint8_t CodeOfPosition(int position) {
    if (position < 1 || position > 64) return 0;
    return SymbolCodes[position];
}

std::uint8_t CodeOfSymbol(char symbol, CodeTable table) {
    return CodeOfPosition(SymbolPosition(static_cast<unsigned char>(symbol), table));
}

}  // namespace corvane
