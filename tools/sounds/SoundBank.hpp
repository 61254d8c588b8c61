#pragma once

#include "tools/sounds/Signal.hpp"

#include <string>
#include <vector>

namespace tools {

/// One synthesised clip, named by its file name without extension.
struct SoundClip
{
    std::string name;
    Signal signal;
};

/// The game's sound effects and background music, all made from code so they
/// can be re-made and tuned without any recorded material.
class SoundBank
{
public:
    static constexpr double kPeakDb = -3.0;
    static constexpr int kEffectRate = 44100;
    static constexpr int kMusicRate = 22050;

    /// Short effects, faded at both ends and normalised to kPeakDb.
    static std::vector<SoundClip> Effects();
    /// Looping background tracks in play order, normalised to kPeakDb.
    static std::vector<SoundClip> Music();
};

} // namespace tools
