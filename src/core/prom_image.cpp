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

}  // namespace corvane
