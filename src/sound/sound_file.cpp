// WriteLineSound with libsndfile, linked: for the module sound.so
// (sound_module.cpp) and the tests.
#include <sndfile.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "errno_text.h"
#include "line_sound.h"
#include "safe_write.h"
#include "translation.h"

namespace corvane {

namespace {

// The bytes of the file `descriptor`, read from its start; false with errno
// on a failure.
bool ReadAll(int descriptor, std::string& bytes) {
    struct stat status;
    if (fstat(descriptor, &status) != 0 || lseek(descriptor, 0, SEEK_SET) != 0) return false;
    char chunk[8192];
    for (auto left = static_cast<std::size_t>(status.st_size); left > 0;) {
        const ssize_t n = read(descriptor, chunk, std::min(sizeof chunk, left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.append(chunk, n);
        left -= n;
    }
    return true;
}

// The WAV file of `samples`, made by libsndfile in a file in memory.
bool MakeWav(const std::vector<float>& samples, std::string& bytes, std::string* error) {
    // Named for the samples it holds, as it shows in /proc/PID/fd.
    char name[64];
    std::snprintf(name, sizeof name, "corvanecoder-sound-%zu-samples", samples.size());
    const int memory = memfd_create(name, MFD_CLOEXEC);
    if (memory < 0) {
        if (error) *error = ErrnoText(errno);
        return false;
    }
    SF_INFO info{};
    info.samplerate = LineSampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* sound = sf_open_fd(memory, SFM_WRITE, &info, SF_FALSE);
    const auto count = static_cast<sf_count_t>(samples.size());
    bool made = sound && sf_write_float(sound, samples.data(), count) == count;
    if (!made && error) *error = sf_strerror(sound);
    if (sound && sf_close(sound) != 0 && made) {
        made = false;
        if (error) *error = _("cannot make the sound");
    }
    if (made && !ReadAll(memory, bytes)) {
        made = false;
        if (error) *error = ErrnoText(errno);
    }
    close(memory);
    return made;
}

}  // namespace

bool WriteLineSound(const std::string& path, const PromBytes& image, const LineSignal& signal,
                    std::string* error) {
    std::string bytes;
    return MakeWav(LineSamples(image, signal), bytes, error) && WriteFileSafely(path, bytes, error);
}

}  // namespace corvane
