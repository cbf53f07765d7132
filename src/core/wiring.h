// How a byte holds the five elements of a code: which bit holds element 1.
// The teleprinter's chip, piTelex's .ls tapes and this program's images put
// element 1 in bit 4; piTelex's .bin tapes and WinTlx's tape punch put it in
// bit 0, with elements 2 to 5 following in order.
#pragma once

#include <cstdint>

namespace corvane {

enum class ElementOrder {
    Element1AtBit4,  // the default
    Element1AtBit0,
};

struct Wiring {
    ElementOrder order = ElementOrder::Element1AtBit4;

    bool operator==(const Wiring&) const = default;
};

// The bits 4 to 0 of `value` in reverse order: element 1 moves between bit 4
// and bit 0. Bits 7 to 5 are dropped.
constexpr std::uint8_t ReversedElements(std::uint8_t value) {
    std::uint8_t reversed = 0;
    for (int bit = 0; bit < 5; ++bit)
        if (value & (1u << bit)) reversed |= static_cast<std::uint8_t>(1u << (4 - bit));
    return reversed;
}

// The byte that holds `code` (element 1 in bit 4) through `wiring`.
constexpr std::uint8_t ByteOfCode(std::uint8_t code, Wiring wiring) {
    return wiring.order == ElementOrder::Element1AtBit0 ? ReversedElements(code) : code & 0x1F;
}

// The code (element 1 in bit 4) that bits 4 to 0 of `byte` hold through
// `wiring`.
constexpr std::uint8_t CodeOfByte(std::uint8_t byte, Wiring wiring) {
    return ByteOfCode(byte, wiring);  // reversing is its own inverse
}

}  // namespace corvane
