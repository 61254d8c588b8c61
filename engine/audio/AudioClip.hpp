#pragma once

#include "engine/core/Resources.hpp"

#include <cstddef>
#include <memory>
#include <span>
#include <string>

namespace engine {

class AudioDriver;

/// A decoded sound, ready to play on the current audio driver.
class AudioClip : public Asset
{
public:
    /// The driver's decoded form of the samples.
    struct Data
    {
        virtual ~Data() = default;
        /// Decoded while it plays rather than at load (long sounds on a mixer).
        [[nodiscard]] virtual bool Streamed() const { return false; }
    };

    static constexpr AssetType kAssetType = AssetType::Audio;

    AudioClip(std::string name, std::shared_ptr<Data> data, float length);
    ~AudioClip() override;
    AudioClip(const AudioClip&) = delete; // owns the driver's sample buffer
    AudioClip& operator=(const AudioClip&) = delete;

    /// Decodes WAV or OGG bytes; null (and a warning) when they are not a sound.
    static std::shared_ptr<AudioClip> FromBytes(std::span<const std::byte> bytes, const std::string& name);

    /// Seconds.
    [[nodiscard]] float length() const { return length_; }
    [[nodiscard]] Data* DriverData() const { return data_.get(); }
    [[nodiscard]] bool streamed() const { return data_ && data_->Streamed(); }

private:
    std::shared_ptr<Data> data_;
    float length_;
};

} // namespace engine
