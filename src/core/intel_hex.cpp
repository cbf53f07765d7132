#include "intel_hex.h"

#include <cstdint>
#include <cstdio>

#include "safe_write.h"

namespace corvane {

namespace {

constexpr int RecordLength = 16;

void AppendByte(std::string& record, std::uint8_t byte, std::uint8_t& sum) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", byte);
    record += digits;
    sum = static_cast<std::uint8_t>(sum + byte);
}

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
    records.push_back(":00000001FF");
    return records;
}

std::string HexFileText(const PromBytes& image) {
    std::string text;
    for (const auto& record : HexRecords(image)) text += record + "\n";
    return text;
}

bool WriteHexFile(const std::string& path, const PromBytes& image) {
    return WriteFileSafely(path, HexFileText(image));
}

}  // namespace corvane
