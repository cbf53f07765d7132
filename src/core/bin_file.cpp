#include "bin_file.h"

#include <cstring>
#include <string_view>

#include "safe_write.h"
#include "translation.h"

namespace corvane {

bool WriteBinFile(const std::string& path, const PromBytes& image, std::string* reason) {
    return WriteFileSafely(
        path, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()), reason);
}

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

}  // namespace corvane
