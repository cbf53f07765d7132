// Text from outside: UTF-8 from the command line or the clipboard, and a
// pasted text typed through the keyboard rules.
#include <gtest/gtest.h>

#include "utf8.h"
#include "work.h"

namespace corvane {
namespace {

TEST(Utf8, DecodesValidTextAndRefusesTheRest) {
    EXPECT_EQ(DecodeUtf8("]Q 7"), U"]Q 7");
    EXPECT_EQ(DecodeUtf8("\u00b0\u20ac\U0001F600"), U"\u00b0\u20ac\U0001F600");
    EXPECT_EQ(DecodeUtf8(""), U"");
    const char* invalid[] = {
        "\xC3",              // cut short
        "\x80",              // a continuation byte first
        "\xC0\xB0",          // overlong "0"
        "\xE0\x80\xB0",      // overlong "0" in three bytes
        "\xED\xA0\x80",      // a surrogate
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "A\xFF",
    };
    for (const char* text : invalid) EXPECT_FALSE(DecodeUtf8(text)) << text;
    for (const char32_t c : {U'A', U'\u00b0', U'\u20ac', U'\U0001F600'})
        EXPECT_EQ(DecodeUtf8(EncodeUtf8(c)), std::u32string(1, c));
}

TEST(Utf8, StartsALineWithACapital) {
    const std::pair<const char*, const char*> cases[] = {
        {"it holds WRU", "It holds WRU"},
        {"\u00e8 lungo", "\u00c8 lungo"},  // e grave, in Italian
        {"Already", "Already"},
        {"'3' '4' after", "'3' '4' after"},
        {"\u00f7 a sign", "\u00f7 a sign"},
        {"\u00df", "\u00df"},
        {"", ""},
        {"\xE8 not UTF-8", "\xE8 not UTF-8"},
    };
    for (const auto& [line, capital] : cases) EXPECT_EQ(WithCapital(line), capital) << line;
}

TEST(Paste, TypesThroughTheKeyboardRules) {
    struct {
        std::u32string pasted;
        std::string text;
    } const cases[] = {
        {U"q7 zxw", "]Q[7 ]ZXW"},
        // Not symbols: skipped, backspace and tab included.
        {U"a!\b\t\u00e0_#b", "]AB"},
        // A line end of each kind gives CR LF, in either shift.
        {U"corvane\nzero", "]CORVANE<^ZERO"},
        {U"a\r\nb\rc\nd", "]A<^B<^C<^D"},
        {U"12\n34\r\n", "[12<^34<^"},
        {U"\n\ra", "<^<^]A"},  // LF, then CR: two line ends
        // Each while there is room: CR alone fits in the 32nd place.
        {std::u32string(30, U'y') + U"\r\n", "]" + std::string(30, 'Y') + "<"},
        {U"*~|<^", "[*~|<^"},
        {std::u32string(40, U'y'), "]" + std::string(31, 'Y')},
    };
    for (const auto& c : cases) {
        Work work;
        work.TypeText(c.pasted);
        EXPECT_EQ(work.Text(), c.text);
        const std::size_t count = c.text.size();
        EXPECT_EQ(work.Display(),
                  (EditorDisplay{c.text + "_", std::to_string(count), count == 32}));
    }
}

}  // namespace
}  // namespace corvane
