// The hexadecimal dump of a PROM image, as shown in the dump view.
#pragma once

#include <string>
#include <vector>

#include "prom_image.h"

namespace corvane {

inline constexpr int DumpBase = 0;

// Five lines: an empty one, then four of eight bytes such as
// "$08  00 00 00 00 00 00 00 00 " (every line ends with a space).
std::vector<std::string> DumpLines(const PromBytes& image);

}  // namespace corvane
