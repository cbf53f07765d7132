// Intel HEX text of a PROM image, for PROM programmers.
#pragma once

#include <string>
#include <vector>

#include "prom_image.h"

namespace corvane {

// Two 16-byte data records (addresses 0000 and 0010) and the end-of-file
// record, upper-case hex, without line ends.
std::vector<std::string> HexRecords(const PromBytes& image);

// The records, each ended by a single line feed.
std::string HexFileText(const PromBytes& image);

// Writes the HEX file through a temporary file; false on any failure, with
// the old file left untouched.
bool WriteHexFile(const std::string& path, const PromBytes& image);

}  // namespace corvane
