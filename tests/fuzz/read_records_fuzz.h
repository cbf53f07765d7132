// What the fuzz targets of the text record readers (Intel HEX, S-record)
// check: any text either is refused or gives a whole read that our own
// export reads back the same, and a file of the text reads as the text does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "hex_text.h"
#include "image_file.h"

namespace corvane::fuzz {

// `looksLikeIt` tells a file of the format from its start, `ownText` is our
// export of an image, and `refused` the start of the reason a file gets.
template <typename Reader, typename LooksLike, typename OwnText>
int CheckRecordReader(const std::uint8_t* data, std::size_t size, LooksLike looksLikeIt,
                      OwnText ownText, const char* fileName, const std::string& refused) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto read = test::ReadOfText<Reader>(text, &error);
    CHECK(read.has_value() == error.empty());
    if (read) {
        const auto again = test::ReadOfText<Reader>(ownText(read->image));
        CHECK(again && again->image == read->image);
    }

    // The file reader reads in chunks and lines; it must agree with the text.
    if (looksLikeIt(text)) {
        const std::string& path = InputPath(fileName);
        WriteInput(path, data, size);
        std::string fileError;
        const auto fromFile = ReadImageFile(path, &fileError);
        CHECK(fromFile == read);
        CHECK(fromFile || fileError == refused + error);
    }
    return 0;
}

}  // namespace corvane::fuzz
