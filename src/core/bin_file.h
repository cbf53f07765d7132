// BIN files: the PROM image byte for byte, exactly 32 bytes. They are read
// by ReadImageFile, which also reads Intel HEX.
#pragma once

#include <string>

#include "prom_image.h"

namespace corvane {

inline constexpr const char* AppTitle = "Corvane/200 ZERO Zuzar";

// Writes the 32 bytes through a temporary file; false on any failure, with
// the old file left untouched.
bool WriteBinFile(const std::string& path, const PromBytes& image);

// The name part of a path without its extension (what follows the last "."
// of the name part); a name without a dot stays whole.
std::string BaseNameOf(const std::string& path);

// The window title after a BIN load or save; the extension shown is always
// ".bin".
std::string TitleForFile(const std::string& baseName);

}  // namespace corvane
