#pragma once

#include "engine/audio/AudioClip.hpp"

#include <memory>
#include <span>
#include <string>

namespace engine {

/// Plays decoded clips on numbered voices. One driver serves the process.
class AudioDriver
{
public:
    virtual ~AudioDriver() = default;

    /// Decodes a sound file; null when it is not one. `length` gets its duration in seconds.
    virtual std::shared_ptr<AudioClip::Data> Decode(std::span<const std::byte> bytes, float& length) = 0;
    /// Starts a clip on a free voice; -1 when none is free.
    virtual int Play(AudioClip::Data* clip, bool loop, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void Pause(int voice, bool paused) = 0;
    /// Whether the voice still plays the clip it was given (false once it ended).
    [[nodiscard]] virtual bool IsPlaying(int voice) const = 0;
    [[nodiscard]] virtual const char* Name() const = 0;

    /// The process-wide driver: SDL_mixer on a sound device, else on SDL's dummy
    /// device (silent, same code path), else a driver that only keeps time.
    static AudioDriver& Current();
    /// Chooses the driver; `headless` skips the sound device. Safe to call again.
    static void Init(bool headless);
    static void Shutdown();
};

} // namespace engine
