/*
 * Takes a file in pieces of any size and decides whether it is a chip read. The first 32 bytes
 * become the image and later ones go to beyond_, while two tests watch the same bytes for ASCII
 * and UTF-16 text, keeping their state between calls. Finish comes after the last piece: it turns
 * down text, then short files, and otherwise returns the image.
 */
#include "bin_file.h"

#include <utility>

#include "safe_write.h"
#include "translation.h"
#include "utf8.h"

namespace corvane {

namespace {

constexpr bool IsLineEnd(unsigned c) { return c == '\n' || c == '\r'; }

constexpr bool IsAsciiText(unsigned char c) {
    return (c >= 0x20 && c < 0x7F) || c == '\t' || IsLineEnd(c);
}

// A code unit that a text holds: no control character other than a tab or
// a line end, and no noncharacter.
constexpr bool IsUtf16Text(unsigned unit) {
    if (unit < 0x20) return unit == '\t' || IsLineEnd(unit);
    return !(unit >= 0x7F && unit < 0xA0) && unit != 0xFFFE && unit != 0xFFFF;
}

}  // namespace

bool WriteBinFile(const std::string& path, const PromBytes& image, std::string* reason) {
    return WriteFileSafely(
        path, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()), reason);
}

void BinReader::AddBytes(std::string_view bytes) {
    LookAtText(bytes);
    for (const char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (size_ < PromSize)
            image_[size_] = byte;
        else
            beyond_.Add(size_, byte);
        ++size_;
    }
}

void BinReader::LookAtText(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        // A UTF-8 byte-order mark does not make a text binary; part of one does.
        if (!bom_.Take(bytes[i])) {
            // One byte that is not ASCII text settles ascii_ for good, whatever follows.
            ascii_ = ascii_ && !bom_.Broken() && IsAsciiText(byte);
            asciiLineEnd_ = asciiLineEnd_ || IsLineEnd(byte);
        }
        LookAtUtf16(byte);
    }
}

void BinReader::LookAtUtf16(std::uint8_t byte) {
    if (!utf16_) return;
    // Below 0, no half unit is waiting. A pair may be split between two pieces, so its first byte
    // is kept in a member.
    if (unitStart_ < 0) {
        unitStart_ = byte;
        return;
    }
    const unsigned first = static_cast<unsigned>(std::exchange(unitStart_, -1));
    if (utf16Order_ == 0) {
        // FF FE is little-endian, FE FF big-endian.
        utf16Order_ = first == 0xFF && byte == 0xFE ? 1 : first == 0xFE && byte == 0xFF ? 2 : -1;
        utf16_ = utf16Order_ > 0;
        return;
    }
    // The bytes FF FE 0D 00 set order 1 and then give 0x0D | 0x00 << 8 = 0x000D, a line end.
    const unsigned unit = utf16Order_ == 1 ? first | byte << 8 : first << 8 | byte;
    utf16_ = IsUtf16Text(unit);
    utf16LineEnd_ = utf16LineEnd_ || IsLineEnd(unit);
}

// Text must hold a line end, so 32 printable bytes without one still count as an image. A half
// unit left over rules out UTF-16.
BinReader::Looks BinReader::Look() const {
    if (utf16_ && utf16Order_ > 0 && unitStart_ < 0 && utf16LineEnd_) return Looks::Utf16Text;
    if (ascii_ && asciiLineEnd_ && !bom_.Broken()) return Looks::Text;
    return Looks::Bin;
}

std::optional<ChipRead> BinReader::Finish(bool chipRead) {
    // Text is tested before size, so a short text file is reported as text, not as too few bytes.
    // chipRead skips the text test, not the size test.
    const Looks looks = chipRead ? Looks::Bin : Look();
    if (looks == Looks::Utf16Text) {
        error_ = _("a text in UTF-16, not a chip read (HEX and S-record files are plain ASCII)");
        return std::nullopt;
    }
    if (looks == Looks::Text) {
        error_ =
            _("a text file, not a chip read: no Intel HEX or S-record, and none of the codes "
              "below 20 hex that an image holds");
        return std::nullopt;
    }
    if (size_ < PromSize) {
        error_ = Filled(ngettext("holds %s byte, a BIN file needs 32",
                                 "holds %s bytes, a BIN file needs 32", size_),
                        {std::to_string(size_)});
        return std::nullopt;
    }
    return ChipRead{image_, beyond_.Of(image_)};
}

}  // namespace corvane
