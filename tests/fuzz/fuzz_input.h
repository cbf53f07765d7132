// What the fuzz targets share: a checked invariant that aborts, and the one
// file in a private folder that every input is written to.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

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

}  // namespace corvane::fuzz
