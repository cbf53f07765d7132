#include "image_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "intel_hex.h"
#include "translation.h"

namespace corvane {

namespace {

// Reads a file from its start in chunks; remembers the first failure.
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

    int Errno() const { return errno_; }

private:
    int fd_;
    int errno_ = 0;
};

std::optional<PromBytes> ReadBin(FileReader& file, std::string head, std::string& error) {
    while (head.size() < static_cast<std::size_t>(PromSize) &&
           file.ReadMore(head, PromSize - head.size())) {
    }
    if (file.Errno() != 0) return std::nullopt;
    if (head.size() < static_cast<std::size_t>(PromSize)) {
        error = Filled(_("holds %s bytes, a BIN file needs 32"), {std::to_string(head.size())});
        return std::nullopt;
    }
    PromBytes image;
    std::memcpy(image.data(), head.data(), image.size());
    return image;
}

// Line by line, so that any size of file is read in little memory.
std::optional<PromBytes> ReadHex(FileReader& file, std::string pending, std::string& error) {
    HexReader reader;
    bool more = true;
    while (more) {
        more = file.ReadMore(pending);
        std::size_t start = 0;
        for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos;
             start = end + 1) {
            if (!reader.AddLine(std::string_view(pending).substr(start, end - start))) more = false;
        }
        pending.erase(0, start);
        if (pending.size() > HexReader::MaxLineLength) {
            // Too long for a record; a long run of blanks may still turn out
            // to be a blank line, or a record that does not start the line.
            const bool cr = pending.ends_with('\r');
            if (pending.find_first_not_of(" \t") >= pending.size() - cr)
                pending = cr ? " \r" : " ";
            else if (!reader.AddLine(pending))
                more = false;
        }
        if (!more && !pending.empty()) reader.AddLine(pending);
    }
    if (file.Errno() != 0) return std::nullopt;
    auto image = reader.Finish();
    if (!image) error = Filled(_("not a valid Intel HEX file: %s"), {reader.Error()});
    return image;
}

}  // namespace

std::optional<PromBytes> ReadImageFile(const std::string& path, std::string* error) {
    std::string why;
    std::optional<PromBytes> image;
    // Non-blocking open so that a FIFO cannot hang the program; only a
    // regular file is read.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
    } else {
        struct stat st;
        if (fstat(fd, &st) != 0) {
            why = std::strerror(errno);
        } else if (S_ISDIR(st.st_mode)) {
            why = std::strerror(EISDIR);
        } else if (!S_ISREG(st.st_mode)) {
            why = _("not a regular file");
        } else {
            FileReader file(fd);
            std::string head;
            // Up to the first character that tells HEX from BIN, after a
            // byte-order mark that a HEX file may start with.
            const auto decided = [&head] {
                const std::size_t bom = head.starts_with(Utf8Bom) ? Utf8Bom.size() : 0;
                return head.find_first_not_of(" \t\r\n", bom) != std::string::npos;
            };
            while (!decided() && file.ReadMore(head)) {
            }
            image = LooksLikeHex(head) ? ReadHex(file, std::move(head), why)
                                       : ReadBin(file, std::move(head), why);
            if (file.Errno() != 0) why = std::strerror(file.Errno());
        }
        if (close(fd) != 0 && why.empty()) {
            why = std::strerror(errno);
            image.reset();
        }
    }
    if (error) *error = why;
    return image;
}

}  // namespace corvane
