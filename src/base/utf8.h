// Text from outside (the command line, the clipboard, file names) as
// Unicode characters, and names made fit to show.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace corvane {

// The UTF-8 byte-order mark, which some editors start a text file with.
inline constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// Follows a file's first bytes, one at a time, against the byte-order mark.
class BomAtStart {
public:
    // Takes the file's next byte: true when it is the mark's next one.
    bool Take(char byte) {
        if (!after_ && seen_ < Utf8Bom.size() && byte == Utf8Bom[seen_]) return ++seen_, true;
        after_ = true;
        return false;
    }
    // The file starts with part of the mark and not all of it, which no text
    // does.
    bool Broken() const { return seen_ > 0 && seen_ < Utf8Bom.size(); }

private:
    std::size_t seen_ = 0;  // bytes of the mark at the start
    bool after_ = false;    // a byte that is not the mark's has come
};

// The character at the start of `text` (not empty) and its length in
// bytes; nothing when the bytes there are no valid UTF-8.
std::optional<std::pair<char32_t, int>> FirstCharacter(std::string_view text);

// The characters of a UTF-8 text; nothing when it is not valid UTF-8
// (overlong forms, surrogates and values above U+10FFFF included).
std::optional<std::u32string> DecodeUtf8(std::string_view text);

// A text that need not be UTF-8 (a file name) made valid for showing: each
// byte that does not belong to a valid character becomes U+FFFD, and the
// valid characters stay as they are.
std::string ValidUtf8(std::string_view text);

// One character as UTF-8, for messages.
std::string EncodeUtf8(char32_t c);

// A line that starts a sentence: its first character in capitals when it is
// a small letter of ASCII or Latin-1 (the letters of the catalogues' languages).
std::string WithCapital(std::string_view line);

}  // namespace corvane
