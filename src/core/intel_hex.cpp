/*
 * Turns a PROM image into Intel HEX text and takes the records of such text apart. For writing,
 * the image becomes data records and a closing end-of-file record, joined into one text that goes
 * out in a single safe write. For reading, TakeRecord checks one record at a time and hands its
 * data on at an address based on the last extended address record, so the order of the records
 * matters.
 */
#include "intel_hex.h"

#include <cstdint>
#include <utility>

#include "dump.h"
#include "safe_write.h"
#include "translation.h"

namespace corvane {

namespace {

// Must divide PromSize: DataRecord takes this many bytes from its address on, without a check for
// the image's end.
constexpr int RecordLength = 16;

void AppendByte(std::string& record, std::uint8_t byte, std::uint8_t& sum) {
    record += HexByte(byte);
    sum = static_cast<std::uint8_t>(sum + byte);
}

// For address $10 and sixteen zero bytes, the count 10 and the address 00 10 add up to 20, so the
// checksum is E0.
std::string DataRecord(const PromBytes& image, int address) {
    std::string record = ":";
    std::uint8_t sum = 0;
    AppendByte(record, RecordLength, sum);
    AppendByte(record, static_cast<std::uint8_t>(address >> 8), sum);
    AppendByte(record, static_cast<std::uint8_t>(address & 0xFF), sum);
    AppendByte(record, 0x00, sum);  // record type: data
    for (int i = address; i < address + RecordLength; ++i) AppendByte(record, image[i], sum);
    // The checksum makes the sum of all the record's bytes zero.
    std::uint8_t ignored = 0;
    AppendByte(record, static_cast<std::uint8_t>(-sum), ignored);
    return record;
}

}  // namespace

std::vector<std::string> HexRecords(const PromBytes& image) {
    std::vector<std::string> records;
    for (int address = 0; address < PromSize; address += RecordLength) {
        records.push_back(DataRecord(image, address));
    }
    // No data, address 0 and type 01: the sum is 01, so the checksum is FF.
    records.push_back(":00000001FF");
    return records;
}

std::string HexFileText(const PromBytes& image) {
    std::string text;
    for (const auto& record : HexRecords(image)) text += record + "\n";
    return text;
}

bool WriteHexFile(const std::string& path, const PromBytes& image, std::string* reason) {
    return WriteFileSafely(path, HexFileText(image), reason);
}

namespace {

enum RecordType : std::uint8_t {
    Data = 0x00,
    EndOfFile = 0x01,
    ExtendedSegmentAddress = 0x02,
    StartSegmentAddress = 0x03,
    ExtendedLinearAddress = 0x04,
    StartLinearAddress = 0x05,
};

}  // namespace

// `record` must not be empty, as its first character is read unchecked.
bool HexReader::TakeRecord(std::string_view record) {
    if (record.front() != ':') return Refuse(_("not a record"));
    record.remove_prefix(1);
    // Five bytes are the least: the count, two of address, the type and the checksum. The indexing
    // below relies on it.
    if (!HexBytes(record, bytes_) || bytes_.size() < 5) return Refuse(_("malformed record"));
    const std::size_t count = bytes_[0];
    if (bytes_.size() != 5 + count) return Refuse(_("the byte count does not match the record"));
    std::uint8_t sum = 0;
    for (const std::uint8_t byte : bytes_) sum = static_cast<std::uint8_t>(sum + byte);
    if (sum != 0) return Refuse(_("bad checksum"));

    const unsigned offset = bytes_[1] * 256u + bytes_[2];
    const std::uint8_t* data = bytes_.data() + 4;
    switch (bytes_[3]) {
        case Data:
            // A segment's data wraps inside its 64 KiB; a linear address at 4 GiB.
            return segment_ ? TakeData(base_, offset, data, count, 0x10000)
                            : TakeData(0, base_ + offset, data, count);
        case EndOfFile:
            if (count != 0) return Refuse(_("malformed end-of-file record"));
            End();
            return true;
        case ExtendedSegmentAddress:
        case ExtendedLinearAddress: {
            if (count != 2) return Refuse(_("malformed extended address record"));
            const std::uint64_t value = data[0] * 256u + data[1];
            // A segment counts in paragraphs of 16 bytes, a linear address
            // gives the upper 16 bits.
            segment_ = bytes_[3] == ExtendedSegmentAddress;
            // A value of $1234 gives $12340 as a segment and $12340000 as a linear address; it
            // holds until the next such record.
            base_ = segment_ ? value * 16 : value << 16;
            return true;
        }
        case StartSegmentAddress:
        case StartLinearAddress:
            // Where a processor would start running: nothing for a PROM.
            if (count != 4) return Refuse(_("malformed start address record"));
            return true;
        default: return Refuse(Filled(_("unknown record type %s"), {HexByte(bytes_[3])}));
    }
}

std::string HexReader::NoEndRecord() const { return _("no end-of-file record"); }

std::string HexReader::DataAfterEnd() const { return _("data after the end-of-file record"); }

}  // namespace corvane
