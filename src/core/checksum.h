// The checksum that PROM programmer software shows for its buffer.
#pragma once

#include <cstdint>
#include <string>

#include "prom_image.h"

namespace corvane {

// The sum of the image's 32 bytes, kept to 16 bits.
std::uint16_t Checksum(const PromBytes& image);

// The same as four upper-case hexadecimal digits, such as "01A3".
std::string ChecksumText(const PromBytes& image);

// The checksum as the window, the code sheet and the shell show it, such as
// "Checksum: 01A3" (translated).
std::string ChecksumLine(const PromBytes& image);

}  // namespace corvane
