#include "file_path.h"

#include <sys/stat.h>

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
    const auto dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

bool SameFile(const std::string& one, const std::string& other) {
    struct stat a, b;
    return stat(one.c_str(), &a) == 0 && stat(other.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

}  // namespace corvane
