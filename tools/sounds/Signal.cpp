/*
 * Shapes a buffer of mixed samples in place: filtering, echoes, offset removal, fades and level.
 * LowPass and Room hand Run a per-sample step whose state lives in their own locals, and Run
 * decides whether that step goes over the buffer once or twice. Normalise measures the peak as it
 * stands when called, so it belongs after the other steps.
 */
#include "tools/sounds/Signal.hpp"

#include <algorithm>
#include <numbers>

namespace tools {

Signal::Signal(int sampleRate, double seconds, bool looping)
    : sampleRate_(sampleRate), looping_(looping),
      samples_(static_cast<size_t>(std::lround(seconds * sampleRate)), 0.0F)
{
}

template <typename Step>
void Signal::Run(Step step)
{
    if (looping_) {
        // The warm-up works on a copy and drops the results, because the real pass must still
        // start from unfiltered samples. What carries over is the state that step holds by
        // reference.
        std::vector<float> warm = samples_;
        for (float& sample : warm) {
            sample = step(sample);
        }
    }
    for (float& sample : samples_) {
        sample = step(sample);
    }
}

void Signal::LowPass(double cutoffHz)
{
    // a is the share of the gap to the input closed per sample: 6000 Hz at a rate of 44100 gives 1
    // - exp(-0.855), about 0.57.
    const double a = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / sampleRate_);
    double state = 0.0;
    Run([&](float in) {
        state += a * (in - state);
        return static_cast<float>(state);
    });
}

void Signal::Room(double wet, double decaySeconds)
{
    // Mutually prime delays (ms) so the echoes do not ring at one pitch.
    const double delaysMs[] = {29.7, 37.1, 41.1, 43.7};
    std::vector<std::vector<float>> lines;
    std::vector<double> gains;
    for (double ms : delaysMs) {
        auto length = static_cast<size_t>(ms * sampleRate_ / 1000.0);
        lines.emplace_back(length, 0.0F);
        // Each line loses 60 dB over decaySeconds.
        gains.push_back(std::pow(10.0, -3.0 * (ms / 1000.0) / decaySeconds));
    }
    std::vector<size_t> heads(lines.size(), 0);
    double damp = 0.0;
    Run([&](float in) {
        double out = 0.0;
        for (size_t k = 0; k < lines.size(); ++k) {
            float& slot = lines[k][heads[k]];
            // The slot holds what went in one full line length ago, so it is read before the new
            // input plus the decayed echo replaces it. For 29.7 ms and a decay of 0.8 s the gain
            // is 10^-0.111, about 0.77.
            double echoed = slot;
            out += echoed;
            slot = static_cast<float>(in + echoed * gains[k]);
            heads[k] = (heads[k] + 1) % lines[k].size();
        }
        // Soften the echoes a little, as walls would.
        damp += 0.35 * (out / static_cast<double>(lines.size()) - damp);
        return static_cast<float>(in + wet * damp);
    });
}

void Signal::RemoveDc()
{
    if (samples_.empty()) {
        return;
    }
    double sum = 0.0;
    for (float sample : samples_) {
        sum += sample;
    }
    const auto mean = static_cast<float>(sum / static_cast<double>(samples_.size()));
    for (float& sample : samples_) {
        sample -= mean;
    }
}

void Signal::Fade(double inSeconds, double outSeconds)
{
    const size_t size = samples_.size();
    const auto in = std::min(size, static_cast<size_t>(inSeconds * sampleRate_));
    const auto out = std::min(size, static_cast<size_t>(outSeconds * sampleRate_));
    for (size_t i = 0; i < in; ++i) {
        // The factor is 0 at i = 0, and the loop below mirrors this from the last sample, so faded
        // ends land on zero. A length of zero skips the loop and its division.
        samples_[i] *=
            static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / in));
    }
    for (size_t i = 0; i < out; ++i) {
        samples_[size - 1 - i] *=
            static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / out));
    }
}

void Signal::Normalise(double peakDb)
{
    float peak = 0.0F;
    for (float sample : samples_) {
        peak = std::max(peak, std::abs(sample));
    }
    // Silence has no peak to scale and would divide by zero.
    if (peak <= 0.0F) {
        return;
    }
    // -3 dB is a level of 0.708, so a peak of 0.5 gets a gain of about 1.42.
    const auto gain = static_cast<float>(std::pow(10.0, peakDb / 20.0) / peak);
    for (float& sample : samples_) {
        sample *= gain;
    }
}

} // namespace tools
