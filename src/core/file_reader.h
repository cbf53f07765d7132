// Reading a file that is already open from its start, in chunks.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <string>

namespace corvane {

// Reads a file in chunks; remembers the first failure.
class FileReader {
public:
    explicit FileReader(int fd) : fd_(fd) {}

    // Appends up to `size` more bytes to `into`; false at the end of the file
    // or on a failure.
    bool ReadMore(std::string& into, std::size_t size = 4096) {
        const std::size_t had = into.size();
        into.resize(had + size);
        for (;;) {
            const ssize_t n = read(fd_, into.data() + had, size);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) errno_ = errno;
            into.resize(had + (n > 0 ? static_cast<std::size_t>(n) : 0));
            return n > 0;
        }
    }

    // The errno of the first failed read; 0 when none failed.
    int Errno() const { return errno_; }

private:
    int fd_;
    int errno_ = 0;
};

}  // namespace corvane
