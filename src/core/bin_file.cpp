#include "bin_file.h"

#include <string_view>

#include "safe_write.h"

namespace corvane {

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
