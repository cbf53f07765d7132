// The hexadecimal dump of a PROM image, as shown in the dump view.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "prom_image.h"

namespace corvane {

// A byte as two upper-case hexadecimal digits ("1F"), and an address of
// the image as the dump shows it ("$1F"): every view of the image writes
// them so.
std::string HexByte(unsigned byte);
std::string HexAddress(int address);
// Addresses in ascending order, their runs as ranges: "$03, $08 to $1F"
// (translated as a list that a sentence of AboutAddresses' list form holds).
std::string AddressRanges(const std::vector<int>& addresses);

// A sentence about addresses (in ascending order, at least one), whole in
// every language: `one` of a single address (its %s), `run` of addresses one
// after the other (%s the first, %s the last), `list` of several addresses
// and runs (its %s, as AddressRanges writes them). The three are translated
// already; `lead`, when given, is a value that each takes before the
// addresses, such as "LTRS" in "LTRS at $06".
std::string AboutAddresses(const std::vector<int>& addresses, const char* one, const char* run,
                           const char* list, std::optional<std::string_view> lead = {});

// A line of a report set in under its heading, by two spaces a `depth`.
std::string Indented(std::string_view line, int depth = 1);

// Five lines: an empty one, then four of eight bytes such as
// "$08  00 00 00 00 00 00 00 00 " (every line ends with a space).
std::vector<std::string> DumpLines(const PromBytes& image);

}  // namespace corvane
