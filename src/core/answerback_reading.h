// One reading of an answerback: what the teleprinter makes of each byte of
// a PROM image, or of each symbol of a text. Every part that says what a
// byte or a symbol is, prints or needs asks this reading.
//
// The teleprinter reads bits 4 to 0 of each byte through the chip's wiring
// (wiring.h: by default element 1 is bit 4, a mark 1); bits 7 to 5 are not
// read. The code table gives each code's symbols. It sends the codes from address $00 on and stops
// at the first byte whose code is 0, or after address $1F. LTRS and FIGS set its shift. A receiver
// may start in either shift (after sending WRU it is in figures); one that unshifts on space goes
// to letters after every space.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "prom_image.h"
#include "symbol_table.h"
#include "wiring.h"

namespace corvane {

inline constexpr std::uint8_t CodeBits = 0x1F;   // bits 4 to 0, what the teleprinter reads
inline constexpr std::uint8_t UpperBits = 0xE0;  // bits 7 to 5, which it does not read

// What a byte or a symbol stands for where it stands.
enum class CodeKind {
    Letter,
    Figure,  // a figure or a figures-case punctuation mark
    Space,
    Letters,  // the LETTERS shift, LTRS
    Figures,  // the FIGURES shift, FIGS
    CarriageReturn,
    LineFeed,
    Wru,
    Bell,
    Degrees,
    End,       // the first code 0: the teleprinter sends no more
    AfterEnd,  // a byte after the end, which is not sent
};

// LTRS and FIGS: they set the shift and print nothing.
inline bool IsShift(CodeKind kind) {
    return kind == CodeKind::Letters || kind == CodeKind::Figures;
}

// The shift a symbol needs to print as itself: letters for a letter,
// figures for a figures-case printing character (a figure, a figures-case
// punctuation mark, WRU, BELL, DEGREES), none (shUnset) for space, CR, LF,
// LTRS and FIGS, which are the same in both halves of the code, and for a
// character that is no symbol.
TShiftState ShiftNeeded(char symbol, CodeTable table = CodeTable::Italian);

// The symbol of a code (as the table writes it, element 1 in bit 4) in a
// shift, as the text strip shows it: "<", "^", "[" and "]" for CR, LF, FIGS
// and LTRS in either shift; the figures half while the shift is unset. 0
// for code 0.
char SymbolInShift(std::uint8_t code, TShiftState shift, CodeTable table = CodeTable::Italian);

// A symbol in a message: WRU, BELL and DEGREES by name, any other quoted
// ("'Q'"), translated.
std::string ShownSymbol(char symbol);

// A teleprinter receiving codes one at a time.
struct Receiver {
    TShiftState shift = shFigures;         // unset reads as figures
    bool unshiftsOnSpace = false;          // goes to letters after every space
    CodeTable table = CodeTable::Italian;  // what it prints for each code

    // Takes a code (not 0) and gives what it
    // prints, as the text strip shows it: LTRS and FIGS set the shift first
    // (and show as "]" and "["), CR and LF show as "<" and "^".
    char Receive(std::uint8_t code);

    bool operator==(const Receiver&) const = default;
};

// The three receivers that each position of a reading answers for. The one
// that unshifts on space starts in letters, as the RTTY decoders that do so
// start.
inline constexpr Receiver StartedInLetters{shLetters, false};
inline constexpr Receiver StartedInFigures{shFigures, false};
inline constexpr Receiver UnshiftingOnSpace{shLetters, true};

// The shift a receiver is in after it takes `code` in `shift`.
TShiftState ShiftAfter(std::uint8_t code, TShiftState shift, bool unshiftsOnSpace = false);

// What `receiver` prints for `codes` sent in order, up to the first code 0;
// as the strip shows it, shift symbols included. Of an image, the codes
// read through the wiring.
std::string PrintedBy(Receiver receiver, const std::vector<std::uint8_t>& codes);
std::string PrintedBy(Receiver receiver, const PromBytes& image,
                      const ReadingOptions& options = {});

// The codes that the teleprinter sends of `image`, read through the wiring,
// up to the first code 0 (the end mark).
std::vector<std::uint8_t> SentCodes(const PromBytes& image, const ReadingOptions& options = {});

// One position of an image, or one symbol of a text.
struct ReadCode {
    int address = 0;         // $00 to $1F; for a text, the symbol's index from 0
    std::uint8_t byte = 0;   // the image's byte; for a text, its symbol's code
    std::uint8_t code = 0;   // what the teleprinter reads, through the wiring
    bool upperBits = false;  // bits 7 to 5 are set
    CodeKind kind = CodeKind::End;
    // The shift in force here: the one that the last LTRS or FIGS up to and
    // including this position set, or the reading's start shift.
    TShiftState shift = shUnset;
    // As the text strip shows it: a text's own symbol; for an image, the
    // code's symbol in the shift in force. 0 at and after the end.
    char symbol = 0;
    // The shift the symbol needs (see ShiftNeeded): for a text, a letter or
    // a figure that stands in the other shift prints as something else.
    TShiftState needs = shUnset;
    // What each receiver prints here (see Receiver::Receive); 0 at and
    // after the end.
    char inLetters = 0;   // StartedInLetters
    char inFigures = 0;   // StartedInFigures
    char unshifting = 0;  // UnshiftingOnSpace

    // Whether the teleprinter sends this position.
    bool Sent() const { return kind != CodeKind::End && kind != CodeKind::AfterEnd; }
    // A letter or figures-case symbol whose shift is not the one in force:
    // the other shift, or none yet (shUnset).
    bool OutOfShift() const { return needs != shUnset && shift != needs; }
    // "letter R", "figure 1", "space", "LTRS", "CR", "end", "after the end"
    // ... translated.
    std::string Name() const;

    bool operator==(const ReadCode&) const = default;
};

// The reading of a whole image or text: 32 positions.
class AnswerbackReading {
public:
    // The image's bytes, the symbols read in the shift in force from
    // `start` on (the figures half while it is unset).
    static AnswerbackReading OfImage(const PromBytes& image, TShiftState start = shUnset,
                                     const ReadingOptions& options = {});
    // The text's symbols (at most 32; each a symbol of the table) from
    // `start` on (not yet set, unless the text goes on from one); the
    // positions after the text are its encoded image's (EncodeText).
    static AnswerbackReading OfText(std::string_view text, TShiftState start = shUnset,
                                    const ReadingOptions& options = {});

    const ReadCode& operator[](int address) const { return codes_[address]; }
    auto begin() const { return codes_.begin(); }
    auto end() const { return codes_.end(); }

    // The number of codes sent, up to the end.
    int Length() const { return length_; }
    // The shift in force after the last code sent.
    TShiftState FinalShift() const { return finalShift_; }
    // The symbols sent, as the text strip shows them.
    std::string Symbols() const;
    // The shift that `receiver` is in after it has taken every code sent.
    TShiftState ShiftAtEnd(Receiver receiver) const;
    // Whether an LTRS or FIGS is among the codes sent.
    bool HoldsShift() const;

private:
    // The image's positions; the symbols are the text's when one is given.
    static AnswerbackReading Walk(const PromBytes& image, TShiftState start,
                                  const std::string_view* text, const ReadingOptions& options);

    std::array<ReadCode, PromSize> codes_{};
    int length_ = 0;
    TShiftState finalShift_ = shUnset;
};

// The image that holds, in the default wiring, the codes that `image` holds
// through `options`' wiring (bits 7 to 5 kept): the line's sound is made of
// it, so that the elements go on the line in the order of time whatever
// bits the chip holds them in.
PromBytes SentImage(const PromBytes& image, const ReadingOptions& options);

// Whether a reading starts as an answerback does: after at most one shift
// code, with CR or LF, and it sends at least four codes.
bool StartsAsAnswerback(const AnswerbackReading& reading);

// The guesser of a chip's wiring. The other wirings than `options`' own, in
// the order that a guess tries them: the marks read the other way, the
// elements in reverse order, both.
std::array<Wiring, 3> OtherWirings(const Wiring& wiring);

// The first of the `tries` first other wirings through which `image` reads
// as `fits` asks (`options`' table, from a shift not yet set); nothing when
// none does.
std::optional<Wiring> GuessWiring(const PromBytes& image, const ReadingOptions& options,
                                  const std::function<bool(const AnswerbackReading&)>& fits,
                                  int tries = 3);

// The symbols of an image as the teleprinter reads them, up to its end,
// from the shift in force on; `shift` ends as the last shift code met sets
// it.
std::string DecodeImage(const PromBytes& image, TShiftState& shift,
                        const ReadingOptions& options = {});

}  // namespace corvane
