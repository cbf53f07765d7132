#include "image_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "bin_file.h"
#include "file_reader.h"
#include "intel_hex.h"
#include "translation.h"

namespace corvane {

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
