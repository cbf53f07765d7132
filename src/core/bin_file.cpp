#include "bin_file.h"

#include <string_view>

#include "safe_write.h"

namespace corvane {

bool WriteBinFile(const std::string& path, const PromBytes& image) {
    return WriteFileSafely(
        path, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
}

}  // namespace corvane
