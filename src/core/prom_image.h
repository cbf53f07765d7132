// The 32-byte PROM image and the encoding of a text into it; the reading
// (answerback_reading.h) decodes one.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "symbol_table.h"

namespace corvane {

inline constexpr int PromSize = 32;
using PromBytes = std::array<std::uint8_t, PromSize>;

// One code per symbol, zero-filled behind the last one so that the PROM's
// sending stops there. Symbols past the 32nd are ignored.
PromBytes EncodeText(std::string_view text);

}  // namespace corvane
