#include "line_sound.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "answerback_reading.h"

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

}  // namespace

std::vector<float> LineSamples(const PromBytes& image, const LineSignal& signal) {
    Keyer keyer(signal);
    keyer.Tone(true, LeadSeconds);
    for (const std::uint8_t code : SentCodes(image)) {
        keyer.Elements(false, 1);  // start
        for (int bit = 4; bit >= 0; --bit) keyer.Elements(code >> bit & 1, 1);
        keyer.Elements(true, StopElements);
    }
    keyer.Tone(true, TailSeconds);
    return std::move(keyer).Samples();
}

}  // namespace corvane
