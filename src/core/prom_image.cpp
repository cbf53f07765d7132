#include "prom_image.h"

#include "symbol_table.h"

namespace corvane {

namespace {

std::uint8_t CodeOfSymbol(char symbol) {
    return CodeOfPosition(SymbolPosition(static_cast<unsigned char>(symbol)));
}

}  // namespace

PromBytes EncodeText(std::string_view text) {
    PromBytes image{};
    for (std::size_t i = 0; i < text.size() && i < image.size(); ++i) {
        image[i] = CodeOfSymbol(text[i]);
    }
    return image;
}

namespace {

CodeReading ReadCode(std::uint8_t byte, TShiftState& shift) {
    if (byte > 0x1F) return {ByteKind::NoCode};
    switch (byte) {
        case CrCode: return {ByteKind::CarriageReturn, CrSymbol};
        case LfCode: return {ByteKind::LineFeed, LfSymbol};
        case LettersCode: shift = shLetters; return {ByteKind::Letters, LettersSymbol};
        case FiguresCode: shift = shFigures; return {ByteKind::Figures, FiguresSymbol};
        default: break;
    }
    // Every other 5-bit code has a symbol in both halves.
    const char symbol = SymbolOfCode(byte, shift).value_or(0);
    if (symbol == ' ') return {ByteKind::Space, symbol};
    switch (symbol) {
        case WruSymbol: return {ByteKind::Wru, symbol};
        case BellSymbol: return {ByteKind::Bell, symbol};
        case DegreesSymbol: return {ByteKind::Degrees, symbol};
        default: return {shift == shLetters ? ByteKind::Letter : ByteKind::Figure, symbol};
    }
}

}  // namespace

ImageReading ReadImage(const PromBytes& image, TShiftState& shift) {
    ImageReading reading{};  // End from the first 0 byte on
    for (int i = 0; i < PromSize && image[i] != 0; ++i) reading[i] = ReadCode(image[i], shift);
    return reading;
}

std::string DecodeImage(const PromBytes& image, TShiftState& shift) {
    std::string text;
    for (const CodeReading& code : ReadImage(image, shift)) {
        if (code.kind == ByteKind::End) break;
        if (code.symbol) text += code.symbol;
    }
    return text;
}

std::optional<UnshiftedSymbol> FirstUnshiftedSymbol(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char symbol = text[i];
        if (symbol == LettersSymbol || symbol == FiguresSymbol) return std::nullopt;
        const int position = SymbolPosition(static_cast<unsigned char>(symbol));
        const TShiftState needed = ShiftOf(position);
        // Space, carriage return and line feed print alike in both shifts.
        if (needed == shUnset || symbol == CrSymbol || symbol == LfSymbol) continue;
        const bool letter = needed == shLetters;
        const char other =
            SymbolOfCode(CodeOfSymbol(symbol), letter ? shFigures : shLetters).value_or(0);
        return UnshiftedSymbol{static_cast<int>(i), symbol, other, letter};
    }
    return std::nullopt;
}

std::vector<int> BytesLeftOutOfText(const PromBytes& image) {
    std::vector<int> addresses;
    bool ended = false;
    for (int i = 0; i < PromSize; ++i) {
        ended = ended || image[i] == 0;
        if (ended ? image[i] != 0 : image[i] > 0x1F) addresses.push_back(i);
    }
    return addresses;
}

}  // namespace corvane
