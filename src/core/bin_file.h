// BIN files: the PROM image byte for byte, exactly 32 bytes.
#pragma once

#include <optional>
#include <string>

#include "file_reader.h"
#include "prom_image.h"

namespace corvane {

// Writes the 32 bytes (WriteFileSafely); false on a failure, with the reason
// in `reason` when given.
bool WriteBinFile(const std::string& path, const PromBytes& image, std::string* reason = nullptr);

// The image in the first 32 bytes of a file, of which `head` was read
// already and `file` reads the rest; a longer file is accepted. Nothing when
// the file is shorter, with the reason in `error`, or when a read fails
// (file.Errno() tells).
std::optional<PromBytes> ReadBin(FileReader& file, std::string head, std::string& error);

}  // namespace corvane
