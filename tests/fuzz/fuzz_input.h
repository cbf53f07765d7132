// What the fuzz targets share: a checked invariant that aborts, the one file
// in a private folder that every input is written to, and which format a
// file's start says it is, told here on its own as the file reader tells it.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "utf8.h"

namespace corvane::fuzz {

[[noreturn]] inline void Broken(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, what);
    std::abort();
}

#define CHECK(condition)                                                           \
    do {                                                                           \
        if (!(condition)) ::corvane::fuzz::Broken(#condition, __FILE__, __LINE__); \
    } while (false)

inline std::string& Folder() {
    static std::string folder;
    return folder;
}

inline void RemoveFolder() { std::filesystem::remove_all(Folder()); }

// The input file, named `name` in a folder that goes at exit.
inline const std::string& InputPath(const char* name) {
    static const std::string path = [name] {
        Folder() = (std::filesystem::temp_directory_path() / "corvane-fuzz.XXXXXX").string();
        if (mkdtemp(Folder().data()) == nullptr) Broken("mkdtemp", __FILE__, __LINE__);
        std::atexit(RemoveFolder);
        return Folder() + "/" + name;
    }();
    return path;
}

inline void WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size) {
    // A new file each time: truncating one in place makes some file systems
    // flush it on close, which slows the fuzzing several times.
    unlink(path.c_str());
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    CHECK(fd >= 0);
    CHECK(size == 0 || write(fd, data, size) == static_cast<ssize_t>(size));
    CHECK(close(fd) == 0);
}

// Whether a file that starts with `head` is Intel HEX: its first character
// other than a space, tab, carriage return or line feed, after a UTF-8
// byte-order mark, is ":".
inline bool LooksLikeHex(std::string_view head) {
    if (head.starts_with(Utf8Bom)) head.remove_prefix(Utf8Bom.size());
    const std::size_t first = head.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && head[first] == ':';
}

// Whether it is S-record: that character is "S" followed by a record type
// digit.
inline bool LooksLikeSRecord(std::string_view head) {
    if (head.starts_with(Utf8Bom)) head.remove_prefix(Utf8Bom.size());
    const std::size_t first = head.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && first + 1 < head.size() && head[first] == 'S' &&
           head[first + 1] >= '0' && head[first + 1] <= '9';
}

}  // namespace corvane::fuzz
