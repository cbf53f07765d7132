// What the tables of text record cases (Intel HEX, S-record) share: the
// image they give, the case itself, and the same text in other forms.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "chip_read.h"
#include "hex_text.h"
#include "image_file.h"
#include "sandbox.h"
#include "subprocess.h"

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

// A file whose data runs past the top of its addresses, read by srec_cat
// (`format`: "-intel" or "-motorola") and by the program: the program reads
// what srec_cat reads at $00 to $1F (`whole`: srec_cat finds all 32 bytes
// there), or refuses the file for the addresses missing. srec_cat's image
// is whole when two fills of the holes give the same bytes. srec_cat first
// writes the data again in records of its own: its -crop misses the part of
// a record that wrapped.
inline void ExpectReadAsSrecCatReads(const std::string& file, const char* format, bool whole) {
    SCOPED_TRACE(ReadFile(file));
    const std::string again = file + ".again.s37";
    const auto copy =
        RunProgram({"srec_cat", file, format, "-o", again, "-motorola", "-Address_Length", "4"});
    ASSERT_EQ(copy.exitCode, 0) << copy.output;
    std::string images[2];
    for (int i = 0; i < 2; ++i) {
        const std::string fill = i ? "0xFF" : "0x00", out = file + fill + ".bin";
        const auto run = RunProgram({"srec_cat", again, "-motorola", "-crop", "0", "0x20", "-fill",
                                     fill, "0", "0x20", "-o", out, "-binary"});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        images[i] = ReadFile(out);
    }
    ASSERT_EQ(images[0] == images[1], whole) << "srec_cat reads the file otherwise";
    std::string error;
    const auto read = ReadImageFile(file, &error);
    if (!whole) {
        EXPECT_FALSE(read);
        EXPECT_NE(error.find("missing"), std::string::npos) << error;
        return;
    }
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(std::string(read->image.begin(), read->image.end()), images[0]);
}

}  // namespace corvane::test
