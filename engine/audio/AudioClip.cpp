/*
 * Builds clips by handing the file's bytes to the current audio driver, whose decoded data the
 * clip then holds.
 */
#include "engine/audio/AudioClip.hpp"

#include "engine/audio/AudioDriver.hpp"
#include "engine/core/Log.hpp"

namespace engine {

AudioClip::AudioClip(std::string name, std::shared_ptr<Data> data, float length)
    : Asset(std::move(name)), data_(std::move(data)), length_(length)
{
}

AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::span<const std::byte> bytes, const std::string& name)
{
    float length = 0;
    // Decode also writes the duration into length; on null, no clip is made and length goes
    // unused.
    auto data = AudioDriver::Current().Decode(bytes, length);
    if (!data) {
        Log::Warning("Audio: \"" + name + "\" is not a sound this driver can play");
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, std::move(data), length);
}

} // namespace engine
