// BIN files: the PROM image byte for byte, exactly 32 bytes. They are read
// by ReadImageFile, which also reads Intel HEX.
#pragma once

#include <string>

#include "prom_image.h"

namespace corvane {

// Writes the 32 bytes through a temporary file; false on any failure, with
// the old file left untouched.
bool WriteBinFile(const std::string& path, const PromBytes& image);

}  // namespace corvane
