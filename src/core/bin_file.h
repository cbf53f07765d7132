// BIN files: the PROM image byte for byte, 32 bytes, or a bigger chip's
// read that starts with them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "chip_read.h"
#include "prom_image.h"
#include "utf8.h"

namespace corvane {

// Writes the 32 bytes (WriteFileSafely); false on a failure, with the reason
// in `reason` when given.
bool WriteBinFile(const std::string& path, const PromBytes& image, std::string* reason = nullptr);

// Reads a BIN file in pieces cut anywhere: its first 32 bytes are the
// image, the bytes beyond are tallied. A file that looks like a text rather
// than a chip read is refused unless its name or size says it is a chip
// read: a UTF-16 text (by its byte-order mark), or one whose every byte is
// printable ASCII, a tab, CR or LF, with a line end among them. Most images
// hold codes below 20 hex other than those, but an image of only CR, LF and
// tabs, or of codes with bits 7 to 5 set as they please, is such a file too.
class BinReader {
public:
    // What the bytes look like.
    enum class Looks { Bin, Text, Utf16Text };

    void AddBytes(std::string_view bytes);
    // The read, or nothing when the file is too short, or looks like a text
    // and is not `chipRead`, with the reason in Error().
    std::optional<ChipRead> Finish(bool chipRead = false);
    const std::string& Error() const { return error_; }
    // The bytes so far.
    std::uint64_t Size() const { return size_; }
    // What the bytes so far look like.
    Looks Look() const;

private:
    void LookAtText(std::string_view bytes);
    void LookAtUtf16(std::uint8_t byte);

    std::uint64_t size_ = 0;
    PromBytes image_{};
    BeyondTally beyond_;
    // What the bytes look like so far as a text in ASCII.
    bool ascii_ = true, asciiLineEnd_ = false;
    BomAtStart bom_;
    // The same for a text in UTF-16: its byte order (0 until a byte-order
    // mark is read), the first byte of a code unit, and whether all units
    // are characters of a text.
    int utf16Order_ = 0;
    int unitStart_ = -1;
    bool utf16_ = true, utf16LineEnd_ = false;
    std::string error_;
};

}  // namespace corvane
