// The image of a whole Intel HEX text, read as a file's text is read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "intel_hex.h"

namespace corvane::test {

// `error` (when given) gets why the text was refused.
inline std::optional<PromBytes> ImageOfHexText(std::string_view text,
                                               std::string* error = nullptr) {
    HexReader reader;
    reader.AddText(text);
    auto image = reader.Finish();
    if (error) *error = reader.Error();
    return image;
}

}  // namespace corvane::test
