// The symbols that stand for the teleprinter's ITA 2 (Italian) codes, and
// the lookups between symbols, positions and codes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "wiring.h"

namespace corvane {

// Positions count from 1. 1..31 are the letters half (space, A..Z and the
// four markers), 32..62 the figures half: position p+31 shares the code of
// letter position p.
inline constexpr std::string_view SymbolChars =
    " ABCDEFGHIJKLMNOPQRSTUVWXYZ[]<^ -?:*3|%;8~().,9014'57=2/6+[]<^";

// The same positions in the US TTY table: D "$", F "!", G "&", H "#",
// J "'", S BELL, V ";", Z quote; there is no WRU and no DEGREES.
inline constexpr std::string_view UsSymbolChars =
    " ABCDEFGHIJKLMNOPQRSTUVWXYZ[]<^ -?:$3!&#8'().,9014~57;2/6\"[]<^";

// The symbols of a table's positions.
constexpr std::string_view SymbolCharsOf(CodeTable table) {
    return table == CodeTable::Us ? UsSymbolChars : SymbolChars;
}
// The table's geometry: each half starts with its 27 ordinary positions
// (space and the letters, or the figures-case symbols that share their
// codes), then the four markers.
inline constexpr int LettersFirst = 1;
inline constexpr int FiguresOffset = 31;
inline constexpr int FiguresFirst = LettersFirst + FiguresOffset;
inline constexpr int OrdinaryCount = 27;

// Code of each position, indexed 1..64 (index 0 is unused): a figures
// position has the code of its letter, each marker the code it stands for;
// 63 and 64 hold 0.
extern const std::array<std::uint8_t, 65> SymbolCodes;

// The marker symbols and the codes they stand for.
inline constexpr char LettersSymbol = ']';  // LETTERS shift
inline constexpr char FiguresSymbol = '[';  // FIGURES shift
inline constexpr char CrSymbol = '<';       // carriage return
inline constexpr char LfSymbol = '^';       // line feed
inline constexpr char WruSymbol = '*';      // WRU, figures case of D
inline constexpr char BellSymbol = '~';     // BELL, figures case of J
inline constexpr char DegreesSymbol = '|';  // DEGREES, figures case of F

inline constexpr std::uint8_t LettersCode = 0x1F;
inline constexpr std::uint8_t FiguresCode = 0x1B;
inline constexpr std::uint8_t CrCode = 0x02;
inline constexpr std::uint8_t LfCode = 0x08;
inline constexpr std::uint8_t SpaceCode = 0x04;

// The shift in which the next typed character is written; for a symbol,
// the shift it needs (shUnset: none; see ShiftNeeded).
enum TShiftState : int { shLetters = 0, shFigures = 1, shUnset = 2 };

// Position of the first occurrence of c in the table's symbols, or 0 when
// absent.
int SymbolPosition(char32_t c, CodeTable table = CodeTable::Italian);

// SymbolCodes at a position (0 outside 1..64).
std::uint8_t CodeOfPosition(int position);

// The code of a symbol in a table; 0 for a character that is no symbol.
std::uint8_t CodeOfSymbol(char symbol, CodeTable table = CodeTable::Italian);

}  // namespace corvane
