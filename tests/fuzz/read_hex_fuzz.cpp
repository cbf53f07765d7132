// Fuzzes the Intel HEX reader with any text: it never crashes, and gives
// either nothing or a whole image, the same from a file as from the text.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "hex_text.h"
#include "image_file.h"
#include "intel_hex.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto image = test::ImageOfHexText(text, &error);
    CHECK(image.has_value() == error.empty());
    if (image) {
        // Our own export of what was read reads back the same.
        CHECK(test::ImageOfHexText(HexFileText(*image)) == image);
        CHECK(text.find(":") != std::string_view::npos);
    }

    // The file reader reads in chunks and lines; it must agree with the text.
    if (LooksLikeHex(text)) {
        const std::string& path = fuzz::InputPath("input.hex");
        fuzz::WriteInput(path, data, size);
        std::string fileError;
        const auto fromFile = ReadImageFile(path, &fileError);
        CHECK(fromFile == image);
        CHECK(fromFile || fileError == "not a valid Intel HEX file: " + error);
    }
    return 0;
}
