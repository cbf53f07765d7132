// How a chip's bits are wired to the teleprinter's five elements, and which
// code table gives the codes' symbols. The reading (answerback_reading.h)
// reads every byte through them; nothing else turns a byte into a code.
//
// A code is written here as the table writes it: element 1 in bit 4 down to
// element 5 in bit 0, a mark as 1. A wiring says where the chip holds those
// elements: element 1 in bit 4 (the default) or in bit 0, with elements 2
// to 5 following in order; a mark as 1 (the default) or as 0. Bits 7 to 5
// are never read and are kept as they are.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

struct Wiring {
    bool elementOneAtBit0 = false;  // element 1 in bit 0, element 5 in bit 4
    bool marksReadAsZero = false;   // a mark is a 0 bit: the chip holds every code inverted

    // The code that the teleprinter reads from `byte`.
    constexpr std::uint8_t CodeOf(std::uint8_t byte) const {
        std::uint8_t bits = byte & 0x1F;
        if (marksReadAsZero) bits ^= 0x1F;
        return elementOneAtBit0 ? Reversed(bits) : bits;
    }
    // The byte that holds `code`, with bits 7 to 5 those of `upper`.
    constexpr std::uint8_t ByteOf(std::uint8_t code, std::uint8_t upper = 0) const {
        std::uint8_t bits = elementOneAtBit0 ? Reversed(code & 0x1F) : code & 0x1F;
        if (marksReadAsZero) bits ^= 0x1F;
        return static_cast<std::uint8_t>((upper & 0xE0) | bits);
    }
    // The byte of code 0, the end, which fills an encoded image after it.
    constexpr std::uint8_t EndByte() const { return ByteOf(0); }

    constexpr bool operator==(const Wiring&) const = default;

private:
    static constexpr std::uint8_t Reversed(std::uint8_t bits) {
        std::uint8_t out = 0;
        for (int i = 0; i < 5; ++i)
            if (bits & (1u << i)) out |= static_cast<std::uint8_t>(1u << (4 - i));
        return out;
    }
};

// The four wirings, in the order the menu and the shell list them.
inline constexpr Wiring WiringBit4{false, false};
inline constexpr Wiring WiringBit0{true, false};
inline constexpr Wiring WiringBit4Inverted{false, true};
inline constexpr Wiring WiringBit0Inverted{true, true};
inline constexpr Wiring AllWirings[] = {WiringBit4, WiringBit0, WiringBit4Inverted,
                                        WiringBit0Inverted};

// The code tables. Italian ITA 2 is the default; US TTY has other figures
// for D F G H J S V Z (BELL at S) and no WRU and no DEGREES. Both give the
// letters, space, CR, LF, LTRS and FIGS the same codes.
enum class CodeTable { Italian, Us };
inline constexpr CodeTable AllCodeTables[] = {CodeTable::Italian, CodeTable::Us};

// The wiring and the table that one reading reads through.
struct ReadingOptions {
    Wiring wiring;
    CodeTable table = CodeTable::Italian;

    constexpr bool operator==(const ReadingOptions&) const = default;
};

// As the command line writes them: "bit4", "bit0", "bit4-inverted",
// "bit0-inverted"; "italian", "us". Nothing for any other.
std::string_view WiringKey(const Wiring& wiring);
std::optional<Wiring> WiringNamed(std::string_view key);
std::string_view CodeTableKey(CodeTable table);
std::optional<CodeTable> CodeTableNamed(std::string_view key);

// As the menu and the sheet name them, translated: "Element 1 at bit 0 with
// marks read as 0"; "Italian ITA 2", "US TTY".
std::string WiringName(const Wiring& wiring);
// The same within a sentence: "element 1 at bit 0 and marks read as 0".
std::string WiringPhrase(const Wiring& wiring);
std::string CodeTableName(CodeTable table);

}  // namespace corvane
