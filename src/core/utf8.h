// Text from outside (the command line, the clipboard) as Unicode characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// The characters of a UTF-8 text; nothing when it is not valid UTF-8
// (overlong forms, surrogates and values above U+10FFFF included).
std::optional<std::u32string> DecodeUtf8(std::string_view text);

// One character as UTF-8, for messages.
std::string EncodeUtf8(char32_t c);

}  // namespace corvane
