// The answerback as a teleprinter sends it on a radio or telephone line:
// audio-frequency shift keying of its 5-bit codes, written as a WAV file.
#pragma once

#include <string>
#include <vector>

#include "prom_image.h"

namespace corvane {

// The two speeds of the line, in elements per second.
enum class LineBaud { Baud50, Baud45 };  // 50 and 45.45 baud
// The two pairs of tones: mark 1275 / space 1445 Hz, or 2125 / 2295 Hz. Both
// have the 170 Hz shift of amateur radio teleprinters.
enum class LineTones { Low, High };

struct LineSignal {
    LineBaud baud = LineBaud::Baud50;
    LineTones tones = LineTones::Low;
};

inline constexpr int LineSampleRate = 8000;  // samples per second, mono

// The line's samples at LineSampleRate, between -1 and 1: a mark tone, then
// each code sent (SentCodes) as a start element (space), its five elements
// from element 1 (bit 4) to element 5 (bit 0), and a stop of 1.5 elements
// (mark), then a mark tone again. The phase runs on across every change of
// tone, as a modem's does.
std::vector<float> LineSamples(const PromBytes& image, const LineSignal& signal);

// Writes the line's sound (LineSamples) as a mono 16-bit WAV file
// (WriteFileSafely). False, with the reason in `error` when given, on a
// failure. It is written with libsndfile, outside the core: by the library
// corvane_sound, or by the module sound.so that the program loads when it
// first writes a sound (src/sound/).
bool WriteLineSound(const std::string& path, const PromBytes& image, const LineSignal& signal,
                    std::string* error = nullptr);

}  // namespace corvane
