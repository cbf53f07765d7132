#include "s_record.h"

#include "dump.h"
#include "safe_write.h"
#include "translation.h"

namespace corvane {

namespace {

constexpr int RecordLength = 16;
// The most text an S0 record holds: its count byte counts the two address
// bytes and the checksum too.
constexpr std::size_t MaxHeaderText = 255 - 3;

// "S", the type, then the count, the address in `addressBytes` bytes, the
// data and the checksum, which makes the sum of the bytes from the count on
// FF.
std::string Record(char type, int addressBytes, unsigned address, std::string_view data) {
    std::string record = {'S', type};
    unsigned sum = 0;
    const auto add = [&record, &sum](unsigned byte) {
        record += HexByte(byte & 0xFFu);
        sum += byte & 0xFFu;
    };
    add(static_cast<unsigned>(addressBytes + data.size() + 1));
    for (int shift = 8 * (addressBytes - 1); shift >= 0; shift -= 8) add(address >> shift);
    for (const char c : data) add(static_cast<unsigned char>(c));
    return record + HexByte(~sum & 0xFFu);
}

// Digits of the address for each record type, S0 to S9 (none for S4,
// which is reserved).
constexpr int AddressBytes[10] = {2, 2, 3, 4, 0, 2, 3, 4, 3, 2};

}  // namespace

std::vector<std::string> SRecords(const PromBytes& image, std::string_view name,
                                  SRecordAddress size) {
    const int addressBytes = static_cast<int>(size);
    // S1 data ends with S9, S2 with S8, S3 with S7.
    const char data = static_cast<char>('0' + addressBytes - 1);
    const char end = static_cast<char>('0' + 11 - addressBytes);
    std::vector<std::string> records{Record('0', 2, 0, name.substr(0, MaxHeaderText))};
    const std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
    for (int address = 0; address < PromSize; address += RecordLength)
        records.push_back(Record(data, addressBytes, address, bytes.substr(address, RecordLength)));
    records.push_back(Record('5', 2, PromSize / RecordLength, ""));
    records.push_back(Record(end, addressBytes, 0, ""));
    return records;
}

std::string SRecordFileText(const PromBytes& image, std::string_view name, SRecordAddress size) {
    std::string text;
    for (const auto& record : SRecords(image, name, size)) text += record + "\n";
    return text;
}

bool WriteSRecordFile(const std::string& path, const PromBytes& image, std::string_view name,
                      SRecordAddress size, std::string* reason) {
    return WriteFileSafely(path, SRecordFileText(image, name, size), reason);
}

bool SRecordReader::TakeRecord(std::string_view record) {
    if (record.front() != 'S') return Refuse(_("not a record"));
    if (record.size() < 2 || record[1] < '0' || record[1] > '9')
        return Refuse(_("malformed record"));
    const int type = record[1] - '0';
    if (type == 4) return Refuse(Filled(_("unknown record type %s"), {"S4"}));
    if (!HexBytes(record.substr(2), bytes_) || bytes_.empty()) return Refuse(_("malformed record"));
    if (bytes_.size() != 1u + bytes_[0])
        return Refuse(_("the byte count does not match the record"));
    unsigned sum = 0;
    for (const std::uint8_t byte : bytes_) sum += byte;
    if ((sum & 0xFFu) != 0xFFu) return Refuse(_("bad checksum"));

    const std::size_t addressBytes = AddressBytes[type];
    if (bytes_.size() < 2 + addressBytes) return Refuse(_("malformed record"));
    std::uint64_t address = 0;
    for (std::size_t i = 1; i <= addressBytes; ++i) address = address * 256 + bytes_[i];
    const std::uint8_t* data = bytes_.data() + 1 + addressBytes;
    const std::size_t count = bytes_.size() - 2 - addressBytes;
    countLast_ = type == 5 || type == 6;
    switch (type) {
        case 0: return true;  // a header: its text names the file for other tools
        case 1:
        case 2:
        case 3: ++dataRecords_; return TakeData(0, address, data, count);
        case 5:
        case 6:
            if (count != 0) return Refuse(_("malformed count record"));
            if (address != dataRecords_)
                return Refuse(Filled(_("the count record gives %s data records, %s came before it"),
                                     {std::to_string(address), std::to_string(dataRecords_)}));
            return true;
        default:  // 7, 8 and 9
            if (count != 0) return Refuse(_("malformed end record"));
            End();
            return true;
    }
}

std::string SRecordReader::NoEndRecord() const {
    return _("no end record (S7, S8 or S9), and no count record (S5 or S6) last");
}

bool SRecordReader::Complete() const { return RecordTextReader::Complete() || countLast_; }

std::string SRecordReader::DataAfterEnd() const { return _("data after the end record"); }

}  // namespace corvane
