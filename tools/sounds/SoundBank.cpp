/*
 * Synthesises the effects and music tracks from formulas. Each effect function mixes voices, which
 * are functions of time in seconds, into a fresh Signal, may filter it, and passes it through
 * Finish for the common clean-up. Compose does the same for a looping track but ends differently
 * to keep the loop unbroken. Perc, Adsr, Pluck and Bell depend on their arguments alone, while
 * Glide, BandNoise and Random carry state, so the order and number of calls to them shape the
 * sound. Seeds are fixed, which makes the noise and melodies repeat from run to run.
 */
#include "tools/sounds/SoundBank.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numbers>

namespace tools {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Equal temperament: 69 gives 440 Hz, 81 gives 880 and 60 about 261.6.
double Midi(double note)
{
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

/// Deterministic on every platform, unlike the standard distributions.
class Random
{
public:
    // The + 1 keeps seed 0 from giving an all-zero state, which the shifts in Next could never
    // leave.
    explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 1) {}
    std::uint64_t Next()
    {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1DULL;
    }
    // The shift leaves 53 bits, as many as a double holds exactly, and the divisor is 2^53, so the
    // result lies in [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    // Both ends are included: Int(-2, 2) takes the remainder by 5 and gives -2 to 2. hi must not
    // be below lo.
    int Int(int lo, int hi)
    {
        return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
    }

private:
    std::uint64_t state_;
};

/// Linear attack, then an exponential decay with time constant `tau`.
double Perc(double t, double attack, double tau)
{
    if (t < 0.0) {
        return 0.0;
    }
    if (t < attack) {
        return t / attack;
    }
    // Starts at 1, where the ramp ends, so the two parts join; one tau later it is down to 0.37.
    return std::exp(-(t - attack) / tau);
}

/// Attack, decay to a sustain level, hold until `gate`, then release; each
/// segment eased so nothing steps.
double Adsr(double t, double attack, double decay, double sustain, double gate, double release)
{
    auto ease = [](double x) { return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(x, 0.0, 1.0)); };
    double level = 0.0;
    if (t < attack) {
        level = ease(t / attack);
    } else if (t < attack + decay) {
        level = 1.0 - (1.0 - sustain) * ease((t - attack) / decay);
    } else {
        level = sustain;
    }
    // Release scales whatever level the first part has reached, so a gate that falls inside the
    // attack or decay causes no jump. The clamp in ease keeps the level at 0 once the release is
    // over.
    if (t > gate) {
        level *= 1.0 - ease((t - gate) / release);
    }
    return level;
}

/// A plucked string: harmonics that die away faster the higher they are.
double Pluck(double f, double t, double tau, int harmonics = 6)
{
    double sum = 0.0;
    for (int k = 1; k <= harmonics; ++k) {
        double amp = 1.0 / std::pow(k, 1.6);
        // The extra decay grows with k squared: its rate is 0.6 / tau for the fundamental and 5.4
        // / tau for the third harmonic, on top of the decay in Perc.
        sum += amp * std::sin(kTwoPi * f * k * t) * std::exp(-t * k * k * 0.6 / tau);
    }
    return sum * Perc(t, 0.003, tau);
}

/// A small bell: FM with an inharmonic ratio and a brightness that fades.
double Bell(double f, double t, double tau, double ratio = 3.5, double index = 2.0)
{
    // The modulation fades almost three times as fast as the loudness, so the strike is bright and
    // the tail close to a plain sine.
    double brightness = index * std::exp(-t / (tau * 0.35));
    double modulator = std::sin(kTwoPi * f * ratio * t);
    return std::sin(kTwoPi * f * t + brightness * modulator) * Perc(t, 0.004, tau);
}

/// A sine whose pitch glides exponentially from `from` to `to` over `glide` s.
class Glide
{
public:
    Glide(double from, double to, double glide, int rate) : from_(from), to_(to), glide_(glide), rate_(rate)
    {
    }
    double operator()(double t)
    {
        // After glide seconds 37 % of the distance is left: a glide from 980 to 700 Hz is then at
        // about 803.
        double f = to_ + (from_ - to_) * std::exp(-t / glide_);
        // The phase is summed step by step, since sin(2 pi f t) with a moving f would not give the
        // wanted pitch. This needs one call per sample, in order, at the rate given to the
        // constructor. Reusing the object for a second voice would continue from the old phase.
        phase_ += kTwoPi * f / rate_;
        return std::sin(phase_);
    }

private:
    double from_, to_, glide_;
    int rate_;
    double phase_ = 0.0;
};

/// White noise through a resonant band-pass (state-variable filter).
class BandNoise
{
public:
    BandNoise(std::uint64_t seed, int rate) : random_(seed), rate_(rate) {}
    double operator()(double centreHz, double q)
    {
        // This kind of filter becomes unstable at high centres, so the centre is capped at a sixth
        // of the rate, which holds f to 2 sin(pi / 6) = 1. At 44100 Hz the cap is 7350 Hz.
        double f = 2.0 * std::sin(std::numbers::pi * std::min(centreHz, rate_ / 6.0) / rate_);
        double in = random_.Range(-1.0, 1.0);
        // The order matters: low_ moves with the previous band_, and high then uses the new low_.
        // A larger q feeds less of band_ back as damping, which narrows the band.
        low_ += f * band_;
        double high = in - low_ - band_ / q;
        band_ += f * high;
        return band_;
    }

private:
    Random random_;
    int rate_;
    double low_ = 0.0;
    double band_ = 0.0;
};

// The order matters: taking out the mean after the fades would lift the ends off zero, and the
// fades can lower the peak, so the gain comes last. A 0.16 s clip gets a tail fade of 0.032 s, one
// of 0.3 s or longer gets 0.06 s.
Signal Finish(Signal signal)
{
    signal.RemoveDc();
    // Longer clips get a longer tail fade so a ringing bell is not cut short.
    signal.Fade(0.003, std::min(0.06, signal.Seconds() * 0.2));
    signal.Normalise(SoundBank::kPeakDb);
    return signal;
}

// [SECTION] Effects

Signal ButtonTap()
{
    const int rate = SoundBank::kEffectRate;
    Signal s(rate, 0.16);
    // The lambda below captures this by reference, because each call advances the phase kept
    // inside it.
    Glide tone(980.0, 700.0, 0.02, rate);
    s.Mix(0.0, 0.16, [&](double t) { return tone(t) * Perc(t, 0.002, 0.03); });
    s.Mix(0.0, 0.05, [](double t) { return 0.15 * std::sin(kTwoPi * 2100.0 * t) * Perc(t, 0.001, 0.008); });
    s.LowPass(6000.0);
    return Finish(std::move(s));
}

Signal SoftBlip()
{
    const int rate = SoundBank::kEffectRate;
    Signal s(rate, 0.22);
    Glide tone(1000.0, 1100.0, 0.03, rate);
    s.Mix(0.0, 0.22, [&](double t) {
        double env = Perc(t, 0.004, 0.05);
        return env * (tone(t) + 0.2 * std::sin(kTwoPi * 1568.0 * t));
    });
    s.LowPass(7000.0);
    return Finish(std::move(s));
}

Signal Win()
{
    Signal s(SoundBank::kEffectRate, 1.7);
    const double notes[] = {72, 76, 79, 84}; // C E G C: a bright major flourish
    for (size_t i = 0; i < std::size(notes); ++i) {
        double f = Midi(notes[i]);
        double start = 0.085 * static_cast<double>(i);
        double tau = i + 1 == std::size(notes) ? 0.45 : 0.22;
        s.Mix(start, 1.7 - start,
              [=](double t) { return 0.6 * Pluck(f, t, tau) + 0.35 * Bell(f, t, tau * 1.3, 2.0, 1.2); });
    }
    // The closing chord rings on softly under the last note.
    for (double note : {76.0, 79.0}) {
        double f = Midi(note + 12);
        // 0.34 s is 4 × 0.085, one step after the last note starts, and the chord ends at 1.64 s,
        // inside the buffer.
        s.Mix(0.34, 1.3, [=](double t) { return 0.12 * Bell(f, t, 0.35, 3.5, 1.0); });
    }
    s.Room(0.3, 0.8);
    return Finish(std::move(s));
}

Signal MagicWind()
{
    const int rate = SoundBank::kEffectRate;
    const double length = 1.6;
    Signal s(rate, length);
    // Separate seeds keep the two layers unrelated; a shared seed would feed both filters the same
    // noise.
    BandNoise low(11, rate);
    BandNoise high(12, rate);
    s.Mix(0.0, length, [&](double t) {
        double x = t / length;
        // Zero at both ends; the power 0.8 pulls the peak forward from the middle to x = 0.42,
        // about 0.67 s in.
        double swell = std::pow(std::sin(std::numbers::pi * std::pow(x, 0.8)), 2.0);
        // The centre climbs from 500 to 2200 Hz and returns. The upper layer, at 2.1 times that,
        // tops out at 4620 Hz, below the cap in BandNoise.
        double centre = 500.0 + 1700.0 * std::sin(std::numbers::pi * x);
        return swell * (low(centre, 3.0) + 0.5 * high(centre * 2.1, 5.0));
    });
    // A faint shimmer rides on the gust.
    s.Mix(0.3, 1.1, [](double t) {
        double trem = 0.5 + 0.5 * std::sin(kTwoPi * 7.0 * t);
        return 0.05 * trem * std::sin(kTwoPi * 2637.0 * t) * std::sin(std::numbers::pi * t / 1.1);
    });
    s.LowPass(5000.0);
    return Finish(std::move(s));
}

Signal Hint()
{
    Signal s(SoundBank::kEffectRate, 1.2);
    s.Mix(0.0, 1.2, [](double t) { return 0.6 * Bell(Midi(81), t, 0.35, 3.5, 1.0); });
    s.Mix(0.12, 1.08, [](double t) { return 0.5 * Bell(Midi(88), t, 0.3, 3.5, 0.8); });
    s.Room(0.25, 0.7);
    return Finish(std::move(s));
}

Signal EditValue()
{
    Signal s(SoundBank::kEffectRate, 0.32);
    s.Mix(0.0, 0.32, [](double t) { return Pluck(Midi(79), t, 0.07, 4); });
    s.LowPass(5000.0);
    return Finish(std::move(s));
}

Signal EditNote()
{
    Signal s(SoundBank::kEffectRate, 0.09);
    s.Mix(0.0, 0.09, [](double t) {
        return Perc(t, 0.001, 0.012) * (std::sin(kTwoPi * 2093.0 * t) + 0.3 * std::sin(kTwoPi * 3136.0 * t));
    });
    return Finish(std::move(s));
}

Signal Error()
{
    const int rate = SoundBank::kEffectRate;
    Signal s(rate, 0.3);
    Glide first(190.0, 120.0, 0.03, rate);
    Glide second(160.0, 100.0, 0.03, rate);
    BandNoise thump(21, rate);
    s.Mix(0.0, 0.2, [&](double t) { return Perc(t, 0.002, 0.045) * (first(t) + 0.3 * thump(400.0, 1.0)); });
    s.Mix(0.09, 0.2, [&](double t) { return 0.55 * Perc(t, 0.002, 0.04) * second(t); });
    // Muted: nothing bright gets through.
    s.LowPass(900.0);
    return Finish(std::move(s));
}

Signal PencilClick(bool up)
{
    Signal s(SoundBank::kEffectRate, 0.16);
    const double low = 1150.0;
    const double high = 1720.0;
    // With up set, 1150 Hz comes before 1720 Hz; otherwise the reverse. The second click starts at
    // 0.055 s, before the first one's 0.08 s are over.
    const double firstF = up ? low : high;
    const double secondF = up ? high : low;
    s.Mix(0.0, 0.08, [=](double t) { return 0.8 * Perc(t, 0.001, 0.012) * std::sin(kTwoPi * firstF * t); });
    s.Mix(0.055, 0.1, [=](double t) { return Perc(t, 0.001, 0.016) * std::sin(kTwoPi * secondF * t); });
    s.LowPass(8000.0);
    return Finish(std::move(s));
}

Signal DcContinue()
{
    Signal s(SoundBank::kEffectRate, 1.3);
    s.Mix(0.0, 1.3, [](double t) { return 0.6 * Bell(Midi(79), t, 0.3, 2.0, 1.3); });
    s.Mix(0.16, 1.14, [](double t) { return 0.6 * Bell(Midi(84), t, 0.4, 2.0, 1.3); });
    s.Room(0.25, 0.7);
    return Finish(std::move(s));
}

Signal DcUnlockCup()
{
    const double length = 2.2;
    Signal s(SoundBank::kEffectRate, length);
    const double notes[] = {72, 76, 79, 84, 88, 91};
    for (size_t i = 0; i < std::size(notes); ++i) {
        double f = Midi(notes[i]);
        double start = 0.075 * static_cast<double>(i);
        double tau = i + 1 == std::size(notes) ? 0.6 : 0.25;
        s.Mix(start, length - start,
              [=](double t) { return 0.5 * Pluck(f, t, tau) + 0.3 * Bell(f, t, tau, 2.0, 1.0); });
    }
    // Sparkle: little high bells scattered after the climb.
    Random random(7);
    // The draws come in a fixed order, so adding or swapping one changes the bells after it.
    // Starts stay within 1.5 s, which leaves about 0.7 s for a bell whose tau is 0.08.
    for (int i = 0; i < 16; ++i) {
        double start = random.Range(0.4, 1.5);
        double f = random.Range(2600.0, 5200.0);
        double amp = random.Range(0.05, 0.12);
        s.Mix(start, length - start, [=](double t) { return amp * Bell(f, t, 0.08, 1.41, 0.6); });
    }
    s.Room(0.3, 0.9);
    return Finish(std::move(s));
}

// [SECTION] Music

struct Track
{
    const char* name;
    std::uint64_t seed;
    int root; // MIDI note of the tonic; the melody starts here, the pad an octave down
    double bpm;
    // A multiple of 4 lets the loop close on the last chord: 12 bars play the four chords three
    // times.
    int bars;
    std::array<std::array<int, 4>, 4> chords; // semitones from the tonic
};

// Builds the loop bar by bar from pad, bass, bell and melody. Tails that run past the last bar
// wrap into the first, so the loop point sounds like another bar line. This is why it closes with
// RemoveDc and Normalise and not with Finish, whose fades would leave a dip at the seam. At 80 bpm
// a bar lasts 3 s and 12 bars last 36 s.
Signal Compose(const Track& track)
{
    const int rate = SoundBank::kMusicRate;
    const double beat = 60.0 / track.bpm;
    const double bar = 4.0 * beat;
    Signal s(rate, bar * track.bars, true);
    // One generator serves the whole track, so an extra draw in one bar alters the melody from
    // there on.
    Random random(track.seed);
    const int scale[] = {0, 2, 4, 7, 9}; // major pentatonic: no note clashes with another

    for (int b = 0; b < track.bars; ++b) {
        const auto& chord = track.chords[static_cast<size_t>(b) % track.chords.size()];
        const double start = b * bar;

        // Pad: detuned pairs with a slow swell; the release overlaps the next bar.
        for (int interval : chord) {
            double f = Midi(track.root - 12 + interval);
            s.Mix(start, bar + 2.0, [=](double t) {
                double env = Adsr(t, 1.0, 0.8, 0.8, bar, 2.0);
                double trem = 1.0 + 0.08 * std::sin(kTwoPi * 0.23 * t);
                // The pair at 0.997 f and 1.003 f beats 0.006 f times a second, about 1.6 at 262
                // Hz.
                double tone = std::sin(kTwoPi * f * 0.997 * t) + std::sin(kTwoPi * f * 1.003 * t) +
                              0.25 * std::sin(kTwoPi * 2.0 * f * t) + 0.06 * std::sin(kTwoPi * 3.0 * f * t);
                return 0.045 * env * trem * tone;
            });
        }
        // Bass: the chord's lowest note two octaves down, held.
        double bassF = Midi(track.root + chord[0] - 24 + (chord[0] < -4 ? 12 : 0));
        // Chords whose first note is more than four semitones below the tonic are raised an octave
        // to keep the bass from sinking too low: with root 60, -7 gives 60 - 7 - 24 + 12 = 41,
        // while -3 gives 33.
        s.Mix(start, bar + 1.2, [=](double t) {
            double env = Adsr(t, 0.25, 0.6, 0.7, bar - 0.2, 1.2);
            return 0.13 * env * (std::sin(kTwoPi * bassF * t) + 0.3 * std::sin(kTwoPi * 2.0 * bassF * t));
        });
        // A soft bell every other bar on the chord's top note.
        if (b % 2 == 0) {
            double f = Midi(track.root + chord[3]);
            s.Mix(start, 3.0, [=](double t) { return 0.05 * Bell(f, t, 0.9, 3.5, 0.7); });
        }

        // Melody: a sparse plucked walk on the pentatonic scale, eighth notes.
        int degree = random.Int(3, 7);
        for (int eighth = 0; eighth < 8; ++eighth) {
            // The odds favour the beat and average 0.85 + 3 × 0.45 + 4 × 0.2 = 3 notes a bar.
            double chance = eighth == 0 ? 0.85 : (eighth % 2 == 0 ? 0.45 : 0.2);
            if (random.Uniform() > chance) {
                continue;
            }
            // A rest skips this line, so the walk resumes from the last degree. Degrees 0 to 9
            // cover two octaves of five notes: with root 60, degree 7 is 60 + 12 + 4 = 76.
            degree = std::clamp(degree + random.Int(-2, 2), 0, 9);
            int note = track.root + 12 * (degree / 5) + scale[degree % 5];
            double f = Midi(note);
            double amp = 0.11 * random.Range(0.75, 1.0);
            s.Mix(start + eighth * beat / 2.0, 2.5, [=](double t) { return amp * Pluck(f, t, 0.5, 5); });
        }
    }
    s.Room(0.4, 1.8);
    s.LowPass(5000.0);
    s.RemoveDc();
    s.Normalise(SoundBank::kPeakDb);
    return s;
}

} // namespace

std::vector<SoundClip> SoundBank::Effects()
{
    std::vector<SoundClip> clips;
    clips.push_back({"button", ButtonTap()});
    clips.push_back({"sound_button", SoftBlip()});
    clips.push_back({"sound_win", Win()});
    clips.push_back({"sound_magic_wind", MagicWind()});
    clips.push_back({"sound_hint", Hint()});
    clips.push_back({"sound_edit_value", EditValue()});
    clips.push_back({"sound_edit_note", EditNote()});
    clips.push_back({"sound_error", Error()});
    clips.push_back({"sound_pencil_on", PencilClick(true)});
    clips.push_back({"sound_pencil_off", PencilClick(false)});
    clips.push_back({"sound_dc_continue", DcContinue()});
    clips.push_back({"sound_dc_unlock_cup", DcUnlockCup()});
    return clips;
}

std::vector<SoundClip> SoundBank::Music()
{
    // Chords as four voices around the tonic: Imaj7 vi7 IVmaj7 V6 and friends.
    const Track tracks[] = {
        {"music_calm_1", 101, 60, 80.0, 12, {{{0, 4, 7, 11}, {-3, 0, 4, 7}, {-7, -3, 0, 4}, {-5, -1, 2, 4}}}},
        {"music_calm_2", 202, 62, 72.0, 12, {{{0, 4, 7, 11}, {-7, -3, 0, 4}, {-3, 0, 4, 7}, {-5, -1, 2, 7}}}},
        {"music_calm_3", 303, 57, 76.0, 12, {{{0, 4, 7, 14}, {-5, -1, 2, 7}, {-3, 0, 4, 9}, {-7, -3, 0, 5}}}},
    };
    std::vector<SoundClip> clips;
    for (const Track& track : tracks) {
        clips.push_back({track.name, Compose(track)});
    }
    return clips;
}

} // namespace tools
