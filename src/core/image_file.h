// Reading a PROM image from a file that holds it either as BIN (the bytes
// themselves) or as Intel HEX text: this file only tells which and hands the
// file to bin_file or intel_hex.
#pragma once

#include <optional>
#include <string>

#include "prom_image.h"

namespace corvane {

// The image in a regular file. The file is Intel HEX when its first character
// other than a space, tab or line end is ":" (see HexReader for what such a
// file must hold); otherwise it is BIN (see ReadBin). Nothing when the file
// cannot be opened or read, is too short, or is a HEX file that is refused;
// `error` (when given) then gets the reason, such as "No such file or
// directory".
std::optional<PromBytes> ReadImageFile(const std::string& path, std::string* error = nullptr);

}  // namespace corvane
