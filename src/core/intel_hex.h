// Intel HEX text of a PROM image, for PROM programmers, and reading it back
// from our own files and from other tools.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "file_reader.h"
#include "prom_image.h"

namespace corvane {

// The UTF-8 byte-order mark, which some editors start a text file with.
inline constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// Two 16-byte data records (addresses 0000 and 0010) and the end-of-file
// record, upper-case hex, without line ends.
std::vector<std::string> HexRecords(const PromBytes& image);

// The records, each ended by a single line feed.
std::string HexFileText(const PromBytes& image);

// Writes the HEX file (WriteFileSafely); false on a failure, with the reason
// in `reason` when given.
bool WriteHexFile(const std::string& path, const PromBytes& image, std::string* reason = nullptr);

// Reads a HEX file line by line. It takes a UTF-8 byte-order mark at its
// start, records of any length, in upper-
// or lower-case digits, blank lines, data (00) and end-of-file (01) records,
// extended segment (02) and linear (04) address records, and ignores start
// address records (03, 05). The file must give every byte at addresses 0 to
// 31 exactly once, nothing outside them, and end with an end-of-file record
// that only blank lines follow.
class HexReader {
public:
    // The next piece of the file's text, cut anywhere: each line is taken
    // when its line feed comes, so that any size of file is read in little
    // memory. False once the file is refused: further text is not looked at.
    bool AddText(std::string_view text);

    // One line without its line feed; a carriage return before it is allowed.
    // False once the file is refused: further lines are not looked at.
    bool AddLine(std::string_view line);

    // After the last text: the image, or nothing when the file is refused.
    // A last line without a line feed counts.
    std::optional<PromBytes> Finish();

    // Why the file was refused, such as "line 3: bad checksum".
    const std::string& Error() const { return error_; }

    // The longest line a record can make: ":", 5 bytes around 255 data
    // bytes, and a carriage return.
    static constexpr std::size_t MaxLineLength = 1 + 2 * (5 + 255) + 1;

private:
    bool Refuse(const std::string& why);
    bool TakeRecord(std::string_view line);

    std::string pending_;  // the start of a line whose line feed has not come
    int lineNumber_ = 0;
    std::uint64_t base_ = 0;  // from the last extended address record
    bool ended_ = false;
    std::array<bool, PromSize> given_{};
    PromBytes image_{};
    std::string error_;
};

// The image in a HEX file, of which `head` was read already and `file`
// reads the rest. Nothing when the file is refused, with the reason in
// `error`, or when a read fails (file.Errno() tells).
std::optional<PromBytes> ReadHex(FileReader& file, std::string head, std::string& error);

// Whether a file that starts with `head` is Intel HEX: its first character
// other than a space, tab, carriage return or line feed, after a UTF-8
// byte-order mark, is ":". `head` may be
// only the start of a file, as long as it holds such a character.
bool LooksLikeHex(std::string_view head);

}  // namespace corvane
