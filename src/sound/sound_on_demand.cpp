// WriteLineSound for the program: the writing is the module sound.so
// (sound_module.cpp).
#include "sound_on_demand.h"

#include "line_sound.h"
#include "program_files.h"

namespace corvane {

namespace {

using Write = bool (*)(const std::string&, const PromBytes&, const LineSignal&, std::string*);

const ModuleEntry<Write>& Writer() {
    // A local static is built on the first call and kept until the program ends, so both functions
    // below share one outcome, and a failure is remembered along with its error.
    static const ModuleEntry<Write> writer("sound.so", "corvane_write_line_sound");
    return writer;
}

}  // namespace

bool LoadSoundWriter(std::string& error) {
    error = Writer().error;
    return Writer().function != nullptr;
}

bool WriteLineSound(const std::string& path, const PromBytes& image, const LineSignal& signal,
                    std::string* error) {
    // Callers may pass a null `error`; then only the false return tells of the failure.
    if (!Writer().function) {
        if (error) *error = Writer().error;
        return false;
    }
    return Writer().function(path, image, signal, error);
}

}  // namespace corvane
