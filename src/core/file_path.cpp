/*
 * Splits a path by its text alone, without looking at the disk, into its folder, its name and the
 * name without its extension.
 */
#include "file_path.h"

#include <filesystem>

namespace corvane {

std::string FolderOf(std::string_view path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

std::string NameOf(std::string_view path) {
    return std::filesystem::path(path).filename().string();
}

bool HasExtension(std::string_view path) { return NameOf(path).find('.') != std::string::npos; }

std::string BaseNameOf(std::string_view path) {
    std::string name = NameOf(path);
    // Only the last dot counts: "prom.v2.hex" gives "prom.v2".
    const auto dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

}  // namespace corvane
