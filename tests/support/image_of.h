// PROM images for tables of cases.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "prom_image.h"

namespace corvane::test {

// The leading bytes given, zeros after.
inline PromBytes ImageOf(std::initializer_list<std::uint8_t> leading) {
    PromBytes image{};
    std::copy(leading.begin(), leading.end(), image.begin());
    return image;
}

// Every byte the same.
inline PromBytes AllOf(std::uint8_t byte) {
    PromBytes image;
    image.fill(byte);
    return image;
}

// A BIN file's bytes: the codes given, then zero bytes up to 32.
inline std::string BinFileOf(std::string_view codes) {
    std::string file(codes);
    file.resize(PromBytes().size(), '\0');
    return file;
}

// The bytes in hex, each after a space, for a failure's message.
inline std::string HexBytes(const PromBytes& image) {
    std::string text;
    for (const auto byte : image) {
        static constexpr char Digits[] = "0123456789ABCDEF";
        text += {' ', Digits[byte >> 4], Digits[byte & 15]};
    }
    return text;
}

}  // namespace corvane::test
