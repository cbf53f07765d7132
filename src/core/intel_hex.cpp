#include "intel_hex.h"

#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "dump.h"
#include "safe_write.h"
#include "translation.h"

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

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view WithoutBom(std::string_view text) {
    if (text.starts_with(Utf8Bom)) text.remove_prefix(Utf8Bom.size());
    return text;
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

bool HexReader::Refuse(const std::string& why) {
    if (error_.empty()) error_ = Filled(_("line %s: %s"), {std::to_string(lineNumber_), why});
    return false;
}

bool HexReader::AddText(std::string_view text) {
    if (!error_.empty()) return false;
    pending_ += text;
    std::size_t start = 0;
    for (std::size_t end; (end = pending_.find('\n', start)) != std::string::npos;
         start = end + 1) {
        if (!AddLine(std::string_view(pending_).substr(start, end - start))) return false;
    }
    pending_.erase(0, start);
    if (pending_.size() > MaxLineLength) {
        // Too long for a record; a long run of blanks may still turn out to
        // be a blank line, or a record that does not start the line.
        const bool cr = pending_.ends_with('\r');
        if (pending_.find_first_not_of(" \t") >= pending_.size() - cr)
            pending_ = cr ? " \r" : " ";
        else
            return AddLine(pending_);
    }
    return true;
}

bool HexReader::AddLine(std::string_view line) {
    if (!error_.empty()) return false;
    if (++lineNumber_ == 1) line = WithoutBom(line);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.find_first_not_of(" \t") == std::string_view::npos) return true;  // a blank line
    if (ended_) return Refuse(_("data after the end-of-file record"));
    if (line.front() != ':') return Refuse(_("not a record"));
    if (line.size() > MaxLineLength) return Refuse(_("line too long for a record"));
    return TakeRecord(line);
}

bool HexReader::TakeRecord(std::string_view line) {
    line.remove_prefix(1);  // the ":"
    if (line.size() % 2 != 0 || line.size() < 2 * 5) return Refuse(_("malformed record"));
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < line.size(); i += 2) {
        const int high = DigitValue(line[i]), low = DigitValue(line[i + 1]);
        if (high < 0 || low < 0) return Refuse(_("malformed record"));
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    const std::size_t count = bytes[0];
    if (bytes.size() != 5 + count) return Refuse(_("the byte count does not match the record"));
    std::uint8_t sum = 0;
    for (const std::uint8_t byte : bytes) sum = static_cast<std::uint8_t>(sum + byte);
    if (sum != 0) return Refuse(_("bad checksum"));

    const unsigned offset = bytes[1] * 256u + bytes[2];
    const std::uint8_t* data = bytes.data() + 4;
    switch (bytes[3]) {
        case Data:
            for (std::size_t i = 0; i < count; ++i) {
                const std::uint64_t address = base_ + offset + i;
                if (address >= PromSize) return Refuse(_("data outside addresses 0 to 31"));
                if (given_[address])
                    return Refuse(Filled(_("address %s given twice"), {HexAddress(address)}));
                given_[address] = true;
                image_[address] = data[i];
            }
            return true;
        case EndOfFile:
            if (count != 0) return Refuse(_("malformed end-of-file record"));
            ended_ = true;
            return true;
        case ExtendedSegmentAddress:
        case ExtendedLinearAddress: {
            if (count != 2) return Refuse(_("malformed extended address record"));
            const std::uint64_t value = data[0] * 256u + data[1];
            // A segment counts in paragraphs of 16 bytes, a linear address
            // gives the upper 16 bits.
            base_ = bytes[3] == ExtendedSegmentAddress ? value * 16 : value << 16;
            return true;
        }
        case StartSegmentAddress:
        case StartLinearAddress:
            // Where a processor would start running: nothing for a PROM.
            if (count != 4) return Refuse(_("malformed start address record"));
            return true;
        default: {
            char type[3];
            std::snprintf(type, sizeof type, "%02X", bytes[3]);
            return Refuse(Filled(_("unknown record type %s"), {type}));
        }
    }
}

std::optional<PromBytes> HexReader::Finish() {
    if (!pending_.empty()) AddLine(std::exchange(pending_, {}));
    if (!error_.empty()) return std::nullopt;
    if (!ended_) {
        error_ = _("no end-of-file record");
        return std::nullopt;
    }
    std::vector<int> missing;
    for (int address = 0; address < PromSize; ++address)
        if (!given_[address]) missing.push_back(address);
    if (!missing.empty()) {
        error_ = Filled(missing.size() == 1 ? _("address %s missing") : _("addresses %s missing"),
                        {AddressRanges(missing)});
        return std::nullopt;
    }
    return image_;
}

std::optional<PromBytes> ReadHex(FileReader& file, std::string head, std::string& error) {
    HexReader reader;
    bool more = reader.AddText(head);
    for (std::string chunk; more && file.ReadMore(chunk); chunk.clear())
        more = reader.AddText(chunk);
    if (file.Errno() != 0) return std::nullopt;
    auto image = reader.Finish();
    if (!image) error = Filled(_("not a valid Intel HEX file: %s"), {reader.Error()});
    return image;
}

bool LooksLikeHex(std::string_view head) {
    for (const char c : WithoutBom(head)) {
        if (!IsBlank(c)) return c == ':';
    }
    return false;
}

}  // namespace corvane
