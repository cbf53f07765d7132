// The read of a whole Intel HEX or S-record text, read as a file's text is
// read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "intel_hex.h"
#include "s_record.h"

namespace corvane::test {

// `error` (when given) gets why the text was refused.
template <typename Reader>
std::optional<ChipRead> ReadOfText(std::string_view text, std::string* error = nullptr) {
    Reader reader;
    reader.AddText(text);
    auto read = reader.Finish();
    if (error) *error = reader.Error();
    return read;
}

// The image only, of an Intel HEX text.
inline std::optional<PromBytes> ImageOfHexText(std::string_view text,
                                               std::string* error = nullptr) {
    const auto read = ReadOfText<HexReader>(text, error);
    if (!read) return std::nullopt;
    return read->image;
}

}  // namespace corvane::test
