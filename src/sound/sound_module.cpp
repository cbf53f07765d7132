// The line's sound as the module that the program loads when it first
// writes a sound (sound_on_demand.cpp): libsndfile and the codecs that it
// links come with it.
#include "line_sound.h"

// The module's one entry, which the program looks up by name.
extern "C" [[gnu::visibility("default")]] bool corvane_write_line_sound(
    const std::string& path, const corvane::PromBytes& image, const corvane::LineSignal& signal,
    std::string* error) {
    return corvane::WriteLineSound(path, image, signal, error);
}
