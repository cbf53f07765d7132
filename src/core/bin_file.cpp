#include "bin_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "safe_write.h"

namespace corvane {

std::optional<PromBytes> ReadBinFile(const std::string& path) {
    // Non-blocking open so that a FIFO cannot hang the program; only a
    // regular file is read.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    PromBytes image{};
    std::size_t got = 0;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        while (got < image.size()) {
            const ssize_t n = read(fd, image.data() + got, image.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
    }
    const bool closed = close(fd) == 0;
    if (!closed || got < image.size()) return std::nullopt;
    return image;
}

bool WriteBinFile(const std::string& path, const PromBytes& image) {
    return WriteFileSafely(
        path, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
}

std::string BaseNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

std::string TitleForFile(const std::string& baseName) {
    return std::string(AppTitle) + " - " + baseName + ".bin";
}

}  // namespace corvane
