// The image's file formats: BIN (the bytes themselves), Intel HEX or
// Motorola S-record text. This file only tells which a name or a file holds
// and hands the writing or the reading to bin_file, intel_hex or s_record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "chip_read.h"
#include "stream_name.h"

namespace corvane {

// The formats an image is saved in; S-record with addresses of 16, 24 or 32
// bits.
enum class ImageFormat { Bin, IntelHex, SRecord, SRecord24, SRecord32 };

// Intel HEX for a name that ends in ".hex", ".ihx" or ".ihex", S-record for
// ".s19", ".srec" or ".mot", with 24-bit addresses for ".s28" and 32-bit
// ones for ".s37", all in any case; BIN for any other.
ImageFormat FormatOfName(std::string_view path);

// Writes `image` in `format` through the safe write; false on a failure,
// with the reason in `error` (when given). An S-record file's header holds
// `name`, or the file's own name without its extension.
bool WriteImageFile(const std::string& path, const PromBytes& image, ImageFormat format,
                    std::string* error = nullptr, std::string_view name = {});

// The most bytes that a read takes: 64 MiB. The largest EPROMs in use
// (27C322, M27C160, M27C640) hold 4 to 8 MiB, about 11 to 23 MiB as Intel
// HEX or S-record text; anything larger is no chip read.
inline constexpr std::uint64_t LargestRead = 64 * 1024 * 1024;

// The read in a regular file, or in a stream when `path` names one
// (StreamOf): standard input for StandardInput (the shell's "-"), or what
// /dev/fd/N names, such as a pipe. The file is Intel HEX when its first character
// other than a space, tab or line end (after a UTF-8 byte-order mark) is ":"
// (see HexReader), S-record when it is "S" followed by a record type digit
// (see SRecordReader), and BIN otherwise (see BinReader). A chip's bytes can
// start so, or be all tabs and line ends: a file whose name ends in .bin,
// or whose size is a power of two from 32 bytes up under a name that is not
// a text format's, is read as BIN when it does not read whole as records or
// looks like a text, with a note that says what else it could be. The file
// is read once, in pieces, in time that grows with its size and in little
// memory. Nothing when the file cannot be opened or read, or is refused,
// also when it holds more than LargestRead bytes (a regular file is refused
// for its size before any byte is read); `error` (when given) then gets the
// reason, such as "No such file or directory".
std::optional<ChipRead> ReadImageFile(const std::string& path, std::string* error = nullptr);

}  // namespace corvane
