// Intel HEX text of a PROM image, for PROM programmers, and reading it back
// from our own files and from other tools.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "prom_image.h"
#include "record_text.h"

namespace corvane {

// Two 16-byte data records (addresses 0000 and 0010) and the end-of-file
// record, upper-case hex, without line ends.
std::vector<std::string> HexRecords(const PromBytes& image);

// The records, each ended by a single line feed.
std::string HexFileText(const PromBytes& image);

// Writes the HEX file (WriteFileSafely); false on a failure, with the reason
// in `reason` when given.
bool WriteHexFile(const std::string& path, const PromBytes& image, std::string* reason = nullptr);

// Reads a HEX file line by line. It takes a UTF-8 byte-order mark at its
// start, records of any length, in upper- or lower-case digits, with blanks
// around them, blank lines, data (00) and end-of-file (01) records, extended
// segment (02) and linear (04) address records, and ignores start address
// records (03, 05). Data runs on past FFFF inside the file's addresses of
// 32 bits, except after a segment record: there it wraps inside the 64 KiB
// segment, as the format says. The file must give every byte at addresses $00 to $1F
// exactly once, and end with an end-of-file record that only blank lines
// follow; data beyond $1F is read and tallied.
class HexReader : public RecordTextReader {
public:
    HexReader() : RecordTextReader(MaxRecordLength) {}

    // The longest record: ":" and 5 bytes around 255 data bytes.
    static constexpr std::size_t MaxRecordLength = 1 + 2 * (5 + 255);

private:
    bool TakeRecord(std::string_view record) override;
    std::string NoEndRecord() const override;
    std::string DataAfterEnd() const override;

    std::uint64_t base_ = 0;  // from the last extended address record
    bool segment_ = false;    // that record was a segment (02) record
    std::vector<std::uint8_t> bytes_;
};

}  // namespace corvane
