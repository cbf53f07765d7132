/*
 * Splits paths into folder, name and base name, makes names fit to display, and tells whether two
 * paths lead to one file. The splitting works on the path text alone; only the file comparison
 * asks the file system. ShownName walks a name character by character and takes each replacement
 * from Escape, which builds the numeric ones with Coded.
 */
#include "file_path.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "utf8.h"

namespace corvane {

std::string FolderOf(std::string_view path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare name such as "a.bin" has no parent part, so "." stands for the current folder.
    return folder.empty() ? "." : folder;
}

std::string NameOf(std::string_view path) {
    return std::filesystem::path(path).filename().string();
}

bool HasExtension(std::string_view path) { return NameOf(path).find('.') != std::string::npos; }

std::string BaseNameOf(std::string_view path) {
    std::string name = NameOf(path);
    // Only the last dot counts: "a.tar.gz" gives "a.tar", and ".bin" gives an empty string.
    const auto dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

namespace {

// `prefix` and `value` in `digits` hex digits, upper case.
std::string Coded(const char* prefix, unsigned value, int digits) {
    std::string code = prefix;
    // Highest digit first: 0x7F in 2 digits takes shift 4 for "7", then shift 0 for "F".
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        code += "0123456789ABCDEF"[(value >> shift) & 0xF];
    return code;
}

// The escape of a character that is not shown as it is, or nothing.
std::optional<std::string> Escape(char32_t c) {
    static constexpr std::pair<char32_t, const char*> Named[] = {
        {'\a', "\\a"}, {'\b', "\\b"}, {'\t', "\\t"}, {'\n', "\\n"},
        {'\v', "\\v"}, {'\f', "\\f"}, {'\r', "\\r"}, {0x1B, "\\e"},
    };
    for (const auto& [named, escape] : Named)
        if (c == named) return escape;
    if (c < 0x20 || c == 0x7F) return Coded("\\x", c, 2);
    // C1 controls; line and paragraph separators; the controls of direction.
    if ((c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
        (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C)
        return Coded("\\u", c, 4);
    return std::nullopt;
}

}  // namespace

std::string ShownName(std::string_view name) {
    std::string shown;
    for (std::size_t i = 0; i < name.size();) {
        const auto character = FirstCharacter(name.substr(i));
        if (!character) {
            // A byte that does not decode is shown by its value, and the walk resumes at the very
            // next byte.
            shown += Coded("\\x", static_cast<unsigned char>(name[i]), 2);
            ++i;
            continue;
        }
        const auto escape = Escape(character->first);
        shown += escape ? std::string_view(*escape) : name.substr(i, character->second);
        i += character->second;
    }
    return shown;
}

std::string Shortened(std::string_view text, std::size_t maxCharacters) {
    // The byte offset of each character's start.
    std::vector<std::size_t> starts;
    // UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a character.
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    if (starts.size() <= maxCharacters || maxCharacters < 3) return std::string(text);
    // The ellipsis takes one place: a maximum of 10 keeps 4 characters in front and 5 at the end.
    const std::size_t head = (maxCharacters - 1) / 2, tail = maxCharacters - 1 - head;
    return std::string(text.substr(0, starts[head])) + "\u2026" +
           std::string(text.substr(starts[starts.size() - tail]));
}

bool SameFile(const std::string& one, const std::string& other) {
    struct stat a, b;
    // Device and inode together identify a file, so links to it match; if either stat fails, the
    // answer is false.
    return stat(one.c_str(), &a) == 0 && stat(other.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

}  // namespace corvane
