// The parts of a file's path, in the file system's own bytes, and which
// file a path names.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// A lower-case ASCII letter as its capital; any other character as it is:
// for names that are the same in either case (an extension, a key's symbol).
constexpr char32_t FoldCase(char32_t c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

// The folder a path names its file in: "." for a bare name, "/" for a file
// in the root.
std::string FolderOf(std::string_view path);

// The name part of a path, after its last "/"; empty when it ends in "/".
std::string NameOf(std::string_view path);

// Whether the name part holds a "." anywhere.
bool HasExtension(std::string_view path);

// The name part without its extension (what follows the last "." of the
// name part); a name without a dot stays whole.
std::string BaseNameOf(std::string_view path);

// A file name (or a path, or a URI) as a message or a window shows it: each
// control character, line or paragraph separator and direction control as
// an escape (\n, \t, \e, \x7F, \u0085, \u202E...), and each byte that is no
// valid UTF-8 as \xHH; every other character as it is. So a name cannot
// move a terminal's cursor, change its colours, split a message's line or
// turn its text around.
std::string ShownName(std::string_view name);

// A text shown (UTF-8) of at most `maxCharacters` characters: a longer one
// keeps its start and its end, with "…" between them.
std::string Shortened(std::string_view text, std::size_t maxCharacters);

// Whether two paths name the same existing file: the same device and inode,
// through symbolic links and hard links.
bool SameFile(const std::string& one, const std::string& other);

}  // namespace corvane
