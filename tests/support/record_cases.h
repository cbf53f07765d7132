// What the tables of text record cases (Intel HEX, S-record) share: the
// image they give, the case itself, and the same text in other forms.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "chip_read.h"
#include "hex_text.h"

namespace corvane::test {

// The image of the cases: 0x40 + address at each address.
inline PromBytes Counting() {
    PromBytes image;
    for (int i = 0; i < PromSize; ++i) image[i] = static_cast<std::uint8_t>(0x40 + i);
    return image;
}

struct RecordTextCase {
    const char* name;
    std::string text;
    const char* error = "";  // empty: accepted, with the image Counting()
    BytesBeyond beyond = {};
};

inline void PrintTo(const RecordTextCase& c, std::ostream* os) { *os << c.name; }

// Reads the case's text with a Reader: the image Counting() and the bytes
// beyond that the case gives, or its refusal with its reason.
template <typename Reader>
void ExpectReadOrRefused(const RecordTextCase& c) {
    std::string error;
    const auto read = ReadOfText<Reader>(c.text, &error);
    if (*c.error == '\0') {
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->image, Counting());
        EXPECT_EQ(read->beyond, c.beyond);
    } else {
        EXPECT_FALSE(read);
        EXPECT_EQ(error, c.error);
    }
}

// The hex digits in lower case; an S-record's "S" stays.
inline std::string LowerDigits(std::string text) {
    for (char& c : text)
        if (c != 'S') c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

inline std::string WithCrLf(const std::string& text) {
    std::string out;
    for (const char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

}  // namespace corvane::test
