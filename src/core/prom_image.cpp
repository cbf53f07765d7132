/*
 * Fills the image with the wiring's end byte, then overwrites it from the front, one byte per
 * symbol.
 */
#include "prom_image.h"

#include "symbol_table.h"

namespace corvane {

PromBytes EncodeText(std::string_view text, const ReadingOptions& options) {
    PromBytes image{};
    image.fill(options.wiring.EndByte());
    for (std::size_t i = 0; i < text.size() && i < image.size(); ++i)
        image[i] = options.wiring.ByteOf(CodeOfSymbol(text[i], options.table));
    return image;
}

}  // namespace corvane
