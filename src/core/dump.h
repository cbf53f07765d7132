// The hexadecimal dump of a PROM image, as shown in the dump view.
#pragma once

#include <string>
#include <vector>

#include "prom_image.h"

namespace corvane {

// A byte as two upper-case hexadecimal digits ("1F"), and an address of
// the image as the dump shows it ("$1F"): every view of the image writes
// them so.
std::string HexByte(unsigned byte);
std::string HexAddress(int address);
// Addresses in ascending order, their runs as ranges: "$03, $08 to $1F".
std::string AddressRanges(const std::vector<int>& addresses);

// Five lines: an empty one, then four of eight bytes such as
// "$08  00 00 00 00 00 00 00 00 " (every line ends with a space).
std::vector<std::string> DumpLines(const PromBytes& image);

}  // namespace corvane
