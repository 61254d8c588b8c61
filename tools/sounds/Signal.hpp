#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace tools {

/// A mono sample buffer that sounds are mixed into. A looping buffer wraps:
/// whatever is mixed past its end continues at its start, and its filters run
/// around the loop, so the loop point has no seam.
class Signal
{
public:
    Signal(int sampleRate, double seconds, bool looping = false);

    [[nodiscard]] int SampleRate() const { return sampleRate_; }
    [[nodiscard]] double Seconds() const { return static_cast<double>(samples_.size()) / sampleRate_; }
    [[nodiscard]] const std::vector<float>& Samples() const { return samples_; }
    [[nodiscard]] bool Looping() const { return looping_; }

    /// Adds `voice(t)` for t in [0, duration) seconds, starting at `start`.
    template <typename Voice>
    void Mix(double start, double duration, Voice voice)
    {
        const auto first = static_cast<long>(std::lround(start * sampleRate_));
        const auto count = static_cast<long>(std::lround(duration * sampleRate_));
        const auto size = static_cast<long>(samples_.size());
        for (long i = 0; i < count; ++i) {
            long at = first + i;
            if (looping_) {
                at = ((at % size) + size) % size;
            } else if (at < 0 || at >= size) {
                continue;
            }
            samples_[static_cast<size_t>(at)] +=
                static_cast<float>(voice(static_cast<double>(i) / sampleRate_));
        }
    }

    /// One-pole low-pass.
    void LowPass(double cutoffHz);
    /// A small room: a few feedback delays mixed under the dry sound.
    void Room(double wet, double decaySeconds);
    void RemoveDc();
    /// Raised-cosine fades at both ends (not for looping buffers).
    void Fade(double inSeconds, double outSeconds);
    /// Scales so that the largest sample, once quantised to 16 bits, sits at `peakDb` dBFS.
    void Normalise(double peakDb);

private:
    // Runs `step` over the buffer; a looping buffer gets a first pass to warm
    // the filter state up as if the loop had already played.
    template <typename Step>
    void Run(Step step);

    int sampleRate_;
    bool looping_;
    std::vector<float> samples_;
};

} // namespace tools
