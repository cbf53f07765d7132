#include "prom_image.h"

#include "symbol_table.h"

namespace corvane {

namespace {

std::uint8_t CodeOfSymbol(char symbol) {
    switch (symbol) {
        case WruSymbol: return WruCode;
        case CrSymbol: return CrCode;
        case FiguresSymbol: return FiguresCode;
        case LettersSymbol: return LettersCode;
        case LfSymbol: return LfCode;
        case DegreesSymbol: return DegreesCode;
        case BellSymbol: return BellCode;
        default: return CodeOfPosition(SymbolPosition(static_cast<unsigned char>(symbol)));
    }
}

}  // namespace

PromBytes EncodeText(std::string_view text) {
    PromBytes image{};
    for (std::size_t i = 0; i < text.size() && i < image.size(); ++i) {
        image[i] = CodeOfSymbol(text[i]);
    }
    return image;
}

std::string DecodeImage(const PromBytes& image, TShiftState& shift) {
    std::string text;
    for (const std::uint8_t byte : image) {
        if (byte == 0) break;
        switch (byte) {
            case CrCode: text += CrSymbol; break;
            case LfCode: text += LfSymbol; break;
            // D and J share their codes with WRU and BELL: the shift decides.
            case WruCode: text += shift == shLetters ? 'D' : WruSymbol; break;
            case BellCode: text += shift == shLetters ? 'J' : BellSymbol; break;
            case FiguresCode:
                text += FiguresSymbol;
                shift = shFigures;
                break;
            case LettersCode:
                text += LettersSymbol;
                shift = shLetters;
                break;
            default: {
                const auto symbol =
                    SymbolOfCode(byte, shift == shLetters ? Half::Letters : Half::Figures);
                if (symbol) text += *symbol;
            }
        }
    }
    return text;
}

}  // namespace corvane
