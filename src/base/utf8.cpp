/*
 * Converts between UTF-8 bytes and characters. One strict decoder reads a single character off the
 * front of a text, and the whole-text functions advance by the length it gives. They differ at a
 * bad byte: decoding gives up, while making a text showable substitutes and goes on. Nothing is
 * kept between calls.
 */
#include "utf8.h"

#include <utility>

namespace corvane {

std::optional<std::pair<char32_t, int>> FirstCharacter(std::string_view text) {
    // Reads the first byte unchecked, so callers test for an empty text first.
    const auto lead = static_cast<unsigned char>(text[0]);
    int length;
    char32_t c;
    if (lead < 0x80) {
        length = 1, c = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07;
    } else {
        // A continuation byte, C0 or C1 (overlong forms only), or F5 and up (past U+10FFFF).
        return std::nullopt;
    }
    if (static_cast<std::size_t>(length) > text.size()) return std::nullopt;
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[k]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        // Each continuation byte adds six bits: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        c = (c << 6) | (next & 0x3F);
    }
    // The shortest form only, and no surrogates.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    // `least` is indexed by length: E0 80 80 decodes to 0, below 0x800, and is refused.
    if (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    return std::pair{c, length};
}

std::optional<std::u32string> DecodeUtf8(std::string_view text) {
    std::u32string result;
    for (std::size_t i = 0; i < text.size();) {
        const auto character = FirstCharacter(text.substr(i));
        if (!character) return std::nullopt;
        result += character->first;
        i += character->second;
    }
    return result;
}

std::string ValidUtf8(std::string_view text) {
    std::string valid;
    for (std::size_t i = 0; i < text.size();) {
        const auto character = FirstCharacter(text.substr(i));
        // A bad byte is skipped alone, so E2 82 41 gives two U+FFFD and then "A".
        const std::size_t length = character ? character->second : 1;
        valid += character ? text.substr(i, length) : "\uFFFD";
        i += length;
    }
    return valid;
}

std::string EncodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string WithCapital(std::string_view line) {
    const auto first = line.empty() ? std::nullopt : FirstCharacter(line);
    if (!first) return std::string(line);
    const auto [c, length] = *first;
    // In Latin-1 a small letter lies 0x20 above its capital, as in ASCII;
    // U+00F7 is the division sign, U+00DF and U+00FF have none in Latin-1.
    const bool small = (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7);
    if (!small) return std::string(line);
    // The rest is cut by the old letter's byte length: C3 A9 (U+00E9) becomes C3 89 (U+00C9).
    return EncodeUtf8(c - 0x20) + std::string(line.substr(length));
}

}  // namespace corvane
