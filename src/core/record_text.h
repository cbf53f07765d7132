// What the readers of text record formats (Intel HEX, Motorola S-record)
// share: lines taken from pieces of text in little memory, blanks around a
// record, line numbers in the reasons, and the image gathered from the data.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chip_read.h"

namespace corvane {

class RecordTextReader {
public:
    virtual ~RecordTextReader() = default;

    // The next piece of the file's text, cut anywhere: each line is taken
    // when its line feed comes, so that any size of file is read in little
    // memory. False once the file is refused: further text is not looked at.
    bool AddText(std::string_view text);

    // One line without its line feed; a carriage return before it is allowed.
    // False once the file is refused: further lines are not looked at.
    bool AddLine(std::string_view line);

    // Counts `count` lines as read already: lines that were blank.
    void SkipLines(std::uint64_t count) { lineNumber_ += count; }

    // After the last text: the read, or nothing when the file is refused.
    // A last line without a line feed counts.
    std::optional<ChipRead> Finish();

    // Why the file was refused, such as "line 3: bad checksum".
    const std::string& Error() const { return error_; }

protected:
    // `maxRecordLength`: the longest record of the format, without blanks.
    explicit RecordTextReader(std::size_t maxRecordLength) : maxRecordLength_(maxRecordLength) {}

    // A line that holds more than blanks, without them.
    virtual bool TakeRecord(std::string_view record) = 0;
    // The reasons for a file that ends without its end record, and for a
    // record after it.
    virtual std::string NoEndRecord() const = 0;
    virtual std::string DataAfterEnd() const = 0;

    // Refuses the file for the reason `why` on the line being read.
    bool Refuse(const std::string& why);
    // Takes `count` data bytes from `base` + `offset` on: those at $00 to
    // $1F, each once, are the image; those beyond are tallied. The offset
    // wraps at `window` (64 KiB inside an Intel HEX segment), and the address
    // at 4 GiB, as srecord's tools read them.
    bool TakeData(std::uint64_t base, std::uint64_t offset, const std::uint8_t* data,
                  std::size_t count, std::uint64_t window = AddressSpace);
    // The addresses of 32 bits that the formats give.
    static constexpr std::uint64_t AddressSpace = std::uint64_t{1} << 32;
    // The end record has come: only blank lines may follow.
    void End() { ended_ = true; }
    // Whether the records read make a whole file, at its end.
    virtual bool Complete() const { return ended_; }

    // The bytes that the hex digit pairs of `digits` give; false when
    // they are not hex digits in pairs.
    static bool HexBytes(std::string_view digits, std::vector<std::uint8_t>& bytes);

private:
    void Append(std::string_view piece);
    bool EndLine();

    std::size_t maxRecordLength_;
    std::string line_;  // the line being read, from its first character other than a blank
    std::uint64_t lineNumber_ = 1;
    bool started_ = false;
    bool ended_ = false;
    std::array<bool, PromSize> given_{};
    PromBytes image_{};
    BeyondTally beyond_;
    std::string error_;
};

}  // namespace corvane
