// Motorola S-record text of a PROM image, as PROM programmer software and
// srecord's tools write it, in both directions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "prom_image.h"
#include "record_text.h"

namespace corvane {

// The size of the addresses in an S-record file's data records: 16 bits
// (S1 records, ended by S9), 24 (S2, S8) or 32 (S3, S7).
enum class SRecordAddress { Bits16 = 2, Bits24 = 3, Bits32 = 4 };

// A header record (S0) with `name` as its text, two 16-byte data records
// (S1, S2 or S3, addresses 0 and 10 hex), their count (S5) and the end
// record (S9, S8 or S7), upper-case hex, without line ends.
std::vector<std::string> SRecords(const PromBytes& image, std::string_view name,
                                  SRecordAddress size = SRecordAddress::Bits16);

// The records, each ended by a single line feed.
std::string SRecordFileText(const PromBytes& image, std::string_view name,
                            SRecordAddress size = SRecordAddress::Bits16);

// Writes the S-record file (WriteFileSafely); false on a failure, with the
// reason in `reason` when given.
bool WriteSRecordFile(const std::string& path, const PromBytes& image, std::string_view name,
                      SRecordAddress size, std::string* reason = nullptr);

// Reads an S-record file line by line, strictly: header records (S0, their
// text ignored), data records with 16-, 24- or 32-bit addresses (S1, S2,
// S3; data past FFFFFFFF wraps to 0), count records (S5, S6), whose count
// of the data records before them must be right, and one end record (S7, S8
// or S9) that only blank lines follow. srecord's tools write no end record
// unless they are given a start address: a file that ends with a count
// record is whole too, as nothing can be missing after it. Checksums are
// checked, digits in either case, blanks around a record, blank lines, LF or
// CR LF. The file must give every byte at addresses $00
// to $1F exactly once; data beyond $1F is read and tallied.
class SRecordReader : public RecordTextReader {
public:
    SRecordReader() : RecordTextReader(MaxRecordLength) {}

    // The longest record: "S", its type and 256 bytes from the count on.
    static constexpr std::size_t MaxRecordLength = 2 + 2 * 256;

private:
    bool TakeRecord(std::string_view record) override;
    std::string NoEndRecord() const override;
    std::string DataAfterEnd() const override;
    bool Complete() const override;

    std::uint64_t dataRecords_ = 0;
    bool countLast_ = false;  // the last record was a count record
    std::vector<std::uint8_t> bytes_;
};

}  // namespace corvane
