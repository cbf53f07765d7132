// Reading a chip read from a file that holds it as BIN (the bytes
// themselves), Intel HEX or Motorola S-record text: this file only tells
// which and hands the file to bin_file, intel_hex or s_record.
#pragma once

#include <optional>
#include <string>

#include "chip_read.h"

namespace corvane {

// The read in a regular file. The file is Intel HEX when its first character
// other than a space, tab or line end (after a UTF-8 byte-order mark) is ":"
// (see HexReader), S-record when it is "S" followed by a record type digit
// (see SRecordReader), and BIN otherwise (see BinReader). The file is read
// once, in pieces, in time that grows with its size and in little memory.
// Nothing when the file cannot be opened or read, or is refused; `error`
// (when given) then gets the reason, such as "No such file or directory".
std::optional<ChipRead> ReadImageFile(const std::string& path, std::string* error = nullptr);

}  // namespace corvane
