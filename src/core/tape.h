// Tapes of five-bit codes, as piTelex plays them from its read/ folder
// (NAME.ls, NAME.bin) and WinTlx's tape punch reads and writes them: one
// code a byte in bits 4 to 0, in a wiring's element order, a mark as 1
// (a tape is never inverted), and no end mark.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "prom_image.h"
#include "wiring.h"

namespace corvane {

// A file that is a tape when loaded: a name that ends in ".ls" or ".tape" in
// any case.
bool IsTapeName(std::string_view path);

// The tape of what the teleprinter sends of `image` read through `wiring`:
// its codes from $00 up to the end, without the end mark, one a byte in the
// wiring's element order; with one
// LTRS before them when the first is no shift, so that the far end prints no
// code in a shift it guesses. Empty when the image sends nothing.
std::string TapeOf(const PromBytes& image, Wiring wiring = {});

// Writes TapeOf(image, wiring) (WriteFileSafely); false on a failure, with the
// reason in `error` when given. An image that sends nothing makes no tape,
// and nothing is written.
bool WriteTapeFile(const std::string& path, const PromBytes& image, Wiring wiring = {},
                   std::string* error = nullptr);

// A tape read into an image.
struct TapeRead {
    // The tape's first 32 codes after the feed (element 1 in bit 4), the
    // rest zero; a 00 among them ends the answerback there, as on the chip.
    PromBytes image{};
    std::uint64_t feed = 0;     // the blank (00) bytes before the first code, skipped
    std::uint64_t leftOut = 0;  // the codes after the 32nd, which the image cannot hold

    bool operator==(const TapeRead&) const = default;
};

// Takes a tape's bytes in pieces cut anywhere, in little memory whatever
// its length.
class TapeReader {
public:
    explicit TapeReader(Wiring wiring = {}) : wiring_(wiring) {}
    void AddBytes(std::string_view bytes);
    // The read, or nothing when the tape holds no code or a byte that is no
    // five-bit code, with the reason in Error().
    std::optional<TapeRead> Finish();
    const std::string& Error() const { return error_; }

private:
    Wiring wiring_;
    TapeRead read_;
    std::uint64_t offset_ = 0, codes_ = 0;
    std::string error_;
};

// Reads the tape in a regular file in the element order of `wiring`. Nothing when the file
// cannot be opened or read, or is refused; `error` (when given) then gets the
// reason.
std::optional<TapeRead> ReadTapeFile(const std::string& path, Wiring wiring = {},
                                     std::string* error = nullptr);

// What the load tells of the tape besides its text: the feed skipped and
// the codes left out (translated); empty when there is neither.
std::string TapeNote(const TapeRead& read);

}  // namespace corvane
