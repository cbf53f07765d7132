/*
 * Cuts incoming text into lines, hands each one that is not blank to the format's own TakeRecord,
 * and gathers the bytes that come back through TakeData into one image. The first refusal stays in
 * error_ and stops further reading. Finish comes last: it takes a line left without a line feed,
 * then requires a complete file and a byte for each PROM address.
 */
#include "record_text.h"

#include <vector>

#include "dump.h"
#include "translation.h"
#include "utf8.h"

namespace corvane {

namespace {

constexpr std::string_view Blanks = " \t\r";

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

// Keeps the first reason only, and returns false so that a caller can refuse and return in one
// statement.
bool RecordTextReader::Refuse(const std::string& why) {
    if (error_.empty()) error_ = Filled(_("line %s: %s"), {std::to_string(lineNumber_), why});
    return false;
}

bool RecordTextReader::AddText(std::string_view text) {
    if (!error_.empty()) return false;
    if (!started_ && text.starts_with(Utf8Bom)) text.remove_prefix(Utf8Bom.size());
    started_ = started_ || !text.empty();
    for (;;) {
        const std::size_t end = text.find('\n');
        // Without a line feed this is the whole rest, which waits in line_ for the next piece.
        Append(text.substr(0, end));
        if (!error_.empty()) return false;
        if (end == std::string_view::npos) return true;
        if (!EndLine()) return false;
        text.remove_prefix(end + 1);
    }
}

bool RecordTextReader::AddLine(std::string_view line) { return AddText(line) && EndLine(); }

void RecordTextReader::Append(std::string_view piece) {
    // Blanks before a record are dropped as they come, and a run of them
    // after it is kept as one: a line of any length takes little memory.
    if (line_.empty()) {
        const std::size_t first = piece.find_first_not_of(Blanks);
        piece.remove_prefix(first == std::string_view::npos ? piece.size() : first);
    }
    line_ += piece;
    if (line_.size() <= maxRecordLength_) return;
    // line_ starts with a non-blank, so `last` is found. The blank kept behind it lets a record of
    // full length pass with blanks after it, while another character after those makes the line
    // too long.
    const std::size_t last = line_.find_last_not_of(Blanks);
    line_.resize(last + 2);
    if (line_.size() > maxRecordLength_ + 1) Refuse(_("line too long for a record"));
}

bool RecordTextReader::EndLine() {
    const std::size_t last = line_.find_last_not_of(Blanks);
    bool taken = true;
    if (last != std::string::npos) {
        line_.resize(last + 1);
        taken = ended_ ? Refuse(DataAfterEnd()) : TakeRecord(line_);
    }
    line_.clear();
    // Counted after TakeRecord, so that a refusal names the line just read.
    ++lineNumber_;
    return taken;
}

bool RecordTextReader::TakeData(std::uint64_t base, std::uint64_t offset, const std::uint8_t* data,
                                std::size_t count, std::uint64_t window) {
    for (std::size_t i = 0; i < count; ++i) {
        // With a 64 KiB window, base 0 and offset FFFF, the second byte lands at 0000, not 10000.
        const std::uint64_t address = (base + (offset + i) % window) % AddressSpace;
        if (address >= PromSize) {
            beyond_.Add(address, data[i]);
            continue;
        }
        if (given_[address])
            return Refuse(Filled(_("address %s given twice"), {HexAddress(int(address))}));
        given_[address] = true;
        image_[address] = data[i];
    }
    return true;
}

// Empty `digits` succeed and give no bytes; "1F" gives 1 * 16 + 15 = 31.
bool RecordTextReader::HexBytes(std::string_view digits, std::vector<std::uint8_t>& bytes) {
    if (digits.size() % 2 != 0) return false;
    bytes.clear();
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int high = DigitValue(digits[i]), low = DigitValue(digits[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return true;
}

std::optional<ChipRead> RecordTextReader::Finish() {
    if (!line_.empty()) EndLine();
    if (!error_.empty()) return std::nullopt;
    if (!Complete()) {
        // Set without Refuse: the reason concerns the whole file, so it carries no line number.
        error_ = NoEndRecord();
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
    return ChipRead{image_, beyond_.Of(image_)};
}

}  // namespace corvane
