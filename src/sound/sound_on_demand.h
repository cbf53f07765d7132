// The program's sound: its WriteLineSound (line_sound.h) loads libsndfile's
// writing as the module sound.so when it is first called. Most runs write no
// sound, and libsndfile with its codecs would add a tenth to the memory that
// the window takes at its start.
#pragma once

#include <string>

namespace corvane {

// Loads the sound's module, once: false, with the reason in `error` (naming
// the module), when it cannot be had. WriteLineSound loads it too; this
// tells a module at fault from a sound file that cannot be written.
bool LoadSoundWriter(std::string& error);

}  // namespace corvane
