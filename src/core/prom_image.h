// The 32-byte PROM image and the translations between it and the text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "symbol_table.h"

namespace corvane {

inline constexpr int PromSize = 32;
using PromBytes = std::array<std::uint8_t, PromSize>;

// One code per symbol, zero-filled behind the last one so that the PROM's
// sending stops there. Symbols past the 32nd are ignored.
PromBytes EncodeText(std::string_view text);

// What one byte of an image stands for.
enum class ByteKind {
    Letter,
    Figure,
    Space,
    Letters,  // the LETTERS shift
    Figures,  // the FIGURES shift
    CarriageReturn,
    LineFeed,
    Wru,
    Bell,
    Degrees,
    End,     // the first 0 byte and every byte after it: the PROM sends no more
    NoCode,  // a byte above 0x1F, which is no 5-bit code
};

struct CodeReading {
    ByteKind kind = ByteKind::End;
    char symbol = 0;  // as the text strip shows it; 0 for End and NoCode

    bool operator==(const CodeReading&) const = default;
};

using ImageReading = std::array<CodeReading, PromSize>;

// The bytes of an image read as the teleprinter sends them, following the
// shift codes it meets from `shift` on; `shift` ends as the last shift code
// met. While the shift is unset, the figures half is read.
ImageReading ReadImage(const PromBytes& image, TShiftState& shift);

// The symbols of an image as ReadImage reads them, up to its end; bytes
// that are no code are dropped.
std::string DecodeImage(const PromBytes& image, TShiftState& shift);

// A letter or figure of a text that no shift symbol before it puts in its
// shift: the teleprinter prints it in the shift it happens to be in.
struct UnshiftedSymbol {
    int index = 0;        // from 0
    char symbol = 0;      // a letter, or a figures-case symbol
    char otherShift = 0;  // what a teleprinter in the other shift prints there
    bool letter = false;  // whether `symbol` is a letter
};

// The first such symbol of `text`, if any.
std::optional<UnshiftedSymbol> FirstUnshiftedSymbol(std::string_view text);

// The addresses of the bytes that a text decoded from the image cannot show:
// those above 0x1F before the end, and those other than 0 after it (the
// zeros that end a text are its normal padding).
std::vector<int> BytesLeftOutOfText(const PromBytes& image);

}  // namespace corvane
