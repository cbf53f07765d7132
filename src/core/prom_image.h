// The 32-byte PROM image and the translations between it and the text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

inline constexpr int PromSize = 32;
using PromBytes = std::array<std::uint8_t, PromSize>;

// The shift in which the next typed character is written.
enum TShiftState : int { shLetters = 0, shFigures = 1, shUnset = 2 };

// One code per symbol, zero-filled behind the last one so that the PROM's
// sending stops there. Symbols past the 32nd are ignored.
PromBytes EncodeText(std::string_view text);

// The symbols of an image, following the shift codes it meets from `shift`
// on; `shift` ends as the last shift code met. A zero byte ends the text;
// bytes with no symbol in the current half are dropped.
std::string DecodeImage(const PromBytes& image, TShiftState& shift);

}  // namespace corvane
