#include "line_sound.h"

#include <dlfcn.h>
#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <type_traits>
#include <vector>

#include "answerback_reading.h"
#include "safe_write.h"
#include "translation.h"

namespace corvane {

namespace {

// The mark tone that comes before the first code, so that a receiver finds
// the carrier, and after the last, so that it hears the last stop element.
constexpr double LeadSeconds = 0.5;
constexpr double TailSeconds = 0.25;
constexpr double StopElements = 1.5;
// Below full scale: a 16-bit sample never clips.
constexpr double Amplitude = 0.6;

double BaudOf(LineBaud baud) { return baud == LineBaud::Baud50 ? 50.0 : 45.45; }
double MarkHz(LineTones tones) { return tones == LineTones::Low ? 1275.0 : 2125.0; }
double SpaceHz(LineTones tones) { return MarkHz(tones) + 170.0; }

class Keyer {
public:
    explicit Keyer(const LineSignal& signal)
        : elementSeconds_(1.0 / BaudOf(signal.baud)),
          mark_(MarkHz(signal.tones)),
          space_(SpaceHz(signal.tones)) {}

    // A tone for `seconds`, continuing the phase. Element edges fall on the
    // sample nearest their exact time, so 45.45 baud does not drift.
    void Tone(bool mark, double seconds) {
        seconds_ += seconds;
        const auto end = static_cast<std::size_t>(std::lround(seconds_ * LineSampleRate));
        const double step = 2 * std::numbers::pi * (mark ? mark_ : space_) / LineSampleRate;
        while (samples_.size() < end) {
            samples_.push_back(static_cast<float>(Amplitude * std::sin(phase_)));
            phase_ = std::fmod(phase_ + step, 2 * std::numbers::pi);
        }
    }
    void Elements(bool mark, double count) { Tone(mark, count * elementSeconds_); }

    std::vector<float> Samples() && { return std::move(samples_); }

private:
    double elementSeconds_, mark_, space_;
    double seconds_ = 0, phase_ = 0;
    std::vector<float> samples_;
};

// libsndfile, with the codecs that it links, is loaded when a sound is first
// written: most runs write none, and it would add a tenth to the memory that
// the window takes at its start.
struct SoundLibrary {
    decltype(&sf_open_virtual) open = nullptr;
    decltype(&sf_write_float) writeFloat = nullptr;
    decltype(&sf_strerror) strerror = nullptr;
    decltype(&sf_close) close = nullptr;
    std::string failure;  // why it cannot be had, when it cannot
};

const SoundLibrary& Sound() {
    static const SoundLibrary library = [] {
        SoundLibrary l;
        void* handle = dlopen(CORVANE_SNDFILE_SONAME, RTLD_NOW | RTLD_LOCAL);
        const auto find = [handle](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                handle ? dlsym(handle, name) : nullptr);
            return function != nullptr;
        };
        if (!(find(l.open, "sf_open_virtual") && find(l.writeFloat, "sf_write_float") &&
              find(l.strerror, "sf_strerror") && find(l.close, "sf_close")))
            l.failure = dlerror();
        return l;
    }();
    return library;
}

// libsndfile writes into a string, which then replaces the file in one step.
struct Buffer {
    std::string bytes;
    sf_count_t position = 0;
};

sf_count_t BufferLength(void* user) { return static_cast<Buffer*>(user)->bytes.size(); }

sf_count_t BufferSeek(sf_count_t offset, int whence, void* user) {
    auto& b = *static_cast<Buffer*>(user);
    const sf_count_t base = whence == SEEK_CUR   ? b.position
                            : whence == SEEK_END ? static_cast<sf_count_t>(b.bytes.size())
                                                 : 0;
    b.position = base + offset;
    return b.position;
}

sf_count_t BufferRead(void* data, sf_count_t count, void* user) {
    auto& b = *static_cast<Buffer*>(user);
    const sf_count_t size = b.bytes.size();
    const sf_count_t n = std::max<sf_count_t>(0, std::min(count, size - b.position));
    if (n > 0) std::memcpy(data, b.bytes.data() + b.position, n);
    b.position += n;
    return n;
}

sf_count_t BufferWrite(const void* data, sf_count_t count, void* user) {
    auto& b = *static_cast<Buffer*>(user);
    const auto end = static_cast<std::size_t>(b.position + count);
    if (b.bytes.size() < end) b.bytes.resize(end);
    std::memcpy(b.bytes.data() + b.position, data, count);
    b.position += count;
    return count;
}

sf_count_t BufferTell(void* user) { return static_cast<Buffer*>(user)->position; }

// The line's samples, between -1 and 1.
std::vector<float> LineSamples(const PromBytes& image, const LineSignal& signal,
                               const ReadingOptions& reading) {
    Keyer keyer(signal);
    keyer.Tone(true, LeadSeconds);
    // A code holds element 1 in bit 4, whatever the chip's wiring.
    for (const std::uint8_t code : SentCodes(image, reading)) {
        keyer.Elements(false, 1);  // start
        for (int bit = 4; bit >= 0; --bit) keyer.Elements(code >> bit & 1, 1);
        keyer.Elements(true, StopElements);
    }
    keyer.Tone(true, TailSeconds);
    return std::move(keyer).Samples();
}

}  // namespace

bool WriteLineSound(const std::string& path, const PromBytes& image, const LineSignal& signal,
                    std::string* error, const ReadingOptions& reading) {
    const SoundLibrary& sndfile = Sound();
    if (!sndfile.failure.empty()) {
        if (error) *error = Filled(_("cannot load the sound library: %s"), {sndfile.failure});
        return false;
    }
    const std::vector<float> samples = LineSamples(image, signal, reading);
    SF_INFO info{};
    info.samplerate = LineSampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SF_VIRTUAL_IO io{BufferLength, BufferSeek, BufferRead, BufferWrite, BufferTell};
    Buffer buffer;
    SNDFILE* sound = sndfile.open(&io, SFM_WRITE, &info, &buffer);
    bool made = sound != nullptr;
    if (made) {
        const auto count = static_cast<sf_count_t>(samples.size());
        made = sndfile.writeFloat(sound, samples.data(), count) == count;
    }
    if (!made) {
        if (error) *error = sndfile.strerror(sound);
        if (sound) sndfile.close(sound);
        return false;
    }
    made = sndfile.close(sound) == 0;
    if (!made) {
        if (error) *error = _("cannot make the sound");
        return false;
    }
    return WriteFileSafely(path, buffer.bytes, error);
}

}  // namespace corvane
