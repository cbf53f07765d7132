// The image's file formats: BIN (the bytes themselves), Intel HEX or
// Motorola S-record text. This file only tells which a name or a file holds
// and hands the writing or the reading to bin_file, intel_hex or s_record.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chip_read.h"

namespace corvane {

// The name under which a command reads its standard input (the shell's "-").
inline constexpr const char* StandardInput = "/dev/stdin";

// The formats an image is saved in.
enum class ImageFormat { Bin, IntelHex, SRecord };

// Intel HEX for a name that ends in ".hex" in any case, S-record for ".s19",
// ".srec" or ".mot" in any case, BIN for any other.
ImageFormat FormatOfName(std::string_view path);

// Writes `image` in `format` through the safe write; false on a failure,
// with the reason in `error` (when given). An S-record file's header holds
// `name`, or the file's own name without its extension.
bool WriteImageFile(const std::string& path, const PromBytes& image, ImageFormat format,
                    std::string* error = nullptr, std::string_view name = {});

// The read in a regular file, or in standard input for StandardInput. The file is Intel HEX when
// its first character other than a space, tab or line end (after a UTF-8 byte-order mark) is ":"
// (see HexReader), S-record when it is "S" followed by a record type digit
// (see SRecordReader), and BIN otherwise (see BinReader). The file is read
// once, in pieces, in time that grows with its size and in little memory.
// Nothing when the file cannot be opened or read, or is refused; `error`
// (when given) then gets the reason, such as "No such file or directory".
std::optional<ChipRead> ReadImageFile(const std::string& path, std::string* error = nullptr);

}  // namespace corvane
