#include "engine/audio/AudioDriver.hpp"

#include "engine/audio/WavInfo.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace engine {
namespace {

constexpr int kVoices = 32;
// The mixer's one music stream counts as the voice after the channels.
constexpr int kStreamVoice = kVoices;
constexpr int kHandleVoices = kVoices + 1;
// Longer sounds (the music tracks) stream as they play instead of decoding whole at load:
// a three-minute track converted to the device format up front held back the first frame.
constexpr double kStreamAboveSeconds = 10.0;

// Handles carry a generation so that a voice reused for another sound is not
// mistaken for the one a source started earlier.
struct VoiceTable
{
    std::vector<int> generation = std::vector<int>(kHandleVoices, 0);
    int Issue(int voice) { return ++generation[static_cast<std::size_t>(voice)] * kHandleVoices + voice; }
    int Voice(int handle) const
    {
        if (handle < 0) {
            return -1;
        }
        int voice = handle % kHandleVoices;
        return generation[static_cast<std::size_t>(voice)] == handle / kHandleVoices ? voice : -1;
    }
};

// [SECTION] SDL_mixer on a real or dummy device

struct MixerClip final : AudioClip::Data
{
    Mix_Chunk* chunk = nullptr;
    ~MixerClip() override
    {
        if (chunk) {
            Mix_FreeChunk(chunk);
        }
    }
};

// A long sound kept as its file bytes; the mixer decodes it a buffer at a time while it plays.
struct StreamedClip final : AudioClip::Data
{
    std::vector<std::byte> bytes;
    Mix_Music* music = nullptr;
    ~StreamedClip() override
    {
        if (music) {
            Mix_FreeMusic(music); // stops it first when it is the one playing
        }
    }
    [[nodiscard]] bool Streamed() const override { return true; }
};

class MixerDriver final : public AudioDriver
{
public:
    explicit MixerDriver(const char* name) : name_(name), voices_(kVoices, nullptr)
    {
        Mix_AllocateChannels(kVoices);
        Mix_QuerySpec(&frequency_, &format_, &channels_);
    }
    ~MixerDriver() override
    {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::shared_ptr<AudioClip::Data> Decode(std::span<const std::byte> bytes, float& length) override
    {
        if (auto streamed = OpenStream(bytes, length)) {
            return streamed;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (!rw) {
            return nullptr;
        }
        Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
        if (!chunk) {
            return nullptr;
        }
        auto clip = std::make_shared<MixerClip>();
        clip->chunk = chunk;
        int bytesPerFrame = channels_ * static_cast<int>(SDL_AUDIO_BITSIZE(format_) / 8);
        length = static_cast<float>(chunk->alen) / static_cast<float>(frequency_ * bytesPerFrame);
        return clip;
    }

    int Play(AudioClip::Data* clip, bool loop, float volume) override
    {
        if (auto* streamed = dynamic_cast<StreamedClip*>(clip)) {
            // One stream at a time: a second one replaces the first, whose handle then ends.
            // Only this driver starts music, so a handle that is still current means ours; a
            // freed clip halts its music, which ends the handle too.
            if (Mix_PlayMusic(streamed->music, loop ? -1 : 0) != 0) {
                return -1;
            }
            int handle = table_.Issue(kStreamVoice);
            SetVolume(handle, volume);
            return handle;
        }
        auto* mixerClip = dynamic_cast<MixerClip*>(clip);
        if (!mixerClip) {
            return -1;
        }
        int voice = Mix_PlayChannel(-1, mixerClip->chunk, loop ? -1 : 0);
        if (voice < 0 || voice >= kVoices) {
            return -1;
        }
        voices_[static_cast<std::size_t>(voice)] = mixerClip->chunk;
        int handle = table_.Issue(voice);
        SetVolume(handle, volume);
        return handle;
    }

    void Stop(int handle) override
    {
        int voice = table_.Voice(handle);
        if (voice == kStreamVoice) {
            Mix_HaltMusic();
        } else if (Valid(voice)) {
            Mix_HaltChannel(voice);
            voices_[static_cast<std::size_t>(voice)] = nullptr;
        }
    }

    void SetVolume(int handle, float volume) override
    {
        int voice = table_.Voice(handle);
        float v = volume < 0 ? 0 : volume > 1 ? 1 : volume;
        int level = static_cast<int>(v * MIX_MAX_VOLUME + 0.5f);
        if (voice == kStreamVoice) {
            Mix_VolumeMusic(level);
        } else if (Valid(voice)) {
            Mix_Volume(voice, level);
        }
    }

    void Pause(int handle, bool paused) override
    {
        int voice = table_.Voice(handle);
        if (voice == kStreamVoice) {
            paused ? Mix_PauseMusic() : Mix_ResumeMusic();
        } else if (Valid(voice)) {
            paused ? Mix_Pause(voice) : Mix_Resume(voice);
        }
    }

    bool IsPlaying(int handle) const override
    {
        int voice = table_.Voice(handle);
        if (voice == kStreamVoice) {
            return Mix_PlayingMusic() != 0;
        }
        return Valid(voice) && voices_[static_cast<std::size_t>(voice)] &&
               Mix_Playing(voice) != 0 && Mix_GetChunk(voice) == voices_[static_cast<std::size_t>(voice)];
    }

    const char* Name() const override { return name_; }

private:
    static bool Valid(int voice) { return voice >= 0 && voice < kVoices; }

    // Null unless the sound is long enough to stream and the mixer can stream its format.
    static std::shared_ptr<StreamedClip> OpenStream(std::span<const std::byte> bytes, float& length)
    {
        auto clip = std::make_shared<StreamedClip>();
        clip->bytes.assign(bytes.begin(), bytes.end()); // the mixer reads them while it plays
        SDL_RWops* rw = SDL_RWFromConstMem(clip->bytes.data(), static_cast<int>(clip->bytes.size()));
        if (!rw) {
            return nullptr;
        }
        clip->music = Mix_LoadMUS_RW(rw, 1);
        if (!clip->music) {
            return nullptr;
        }
        double seconds = Mix_MusicDuration(clip->music);
        if (seconds <= kStreamAboveSeconds) {
            return nullptr;
        }
        length = static_cast<float>(seconds);
        return clip;
    }

    const char* name_;
    std::vector<Mix_Chunk*> voices_;
    VoiceTable table_;
    int frequency_ = 44100;
    Uint16 format_ = AUDIO_S16SYS;
    int channels_ = 2;
};

// [SECTION] No device at all: keeps time so that "is playing" stays truthful

struct TimedClip final : AudioClip::Data
{
    float seconds = 0;
};

class TimedDriver final : public AudioDriver
{
public:
    TimedDriver() : voices_(kVoices) {}

    std::shared_ptr<AudioClip::Data> Decode(std::span<const std::byte> bytes, float& length) override
    {
        auto info = WavInfo::Parse(bytes);
        if (!info) {
            return nullptr;
        }
        auto clip = std::make_shared<TimedClip>();
        clip->seconds = info->Seconds();
        length = clip->seconds;
        return clip;
    }

    int Play(AudioClip::Data* clip, bool loop, float) override
    {
        auto* timed = dynamic_cast<TimedClip*>(clip);
        if (!timed) {
            return -1;
        }
        for (std::size_t i = 0; i < voices_.size(); ++i) {
            if (!Busy(voices_[i])) {
                voices_[i] = {true, loop, Now() + timed->seconds};
                return table_.Issue(static_cast<int>(i));
            }
        }
        return -1;
    }

    void Stop(int handle) override
    {
        int voice = table_.Voice(handle);
        if (voice >= 0) {
            voices_[static_cast<std::size_t>(voice)].used = false;
        }
    }
    void SetVolume(int, float) override {}
    void Pause(int, bool) override {}

    bool IsPlaying(int handle) const override
    {
        int voice = table_.Voice(handle);
        return voice >= 0 && Busy(voices_[static_cast<std::size_t>(voice)]);
    }

    const char* Name() const override { return "timed"; }

private:
    struct Voice
    {
        bool used = false;
        bool loop = false;
        double endsAt = 0;
    };
    static bool Busy(const Voice& v) { return v.used && (v.loop || Now() < v.endsAt); }
    static double Now()
    {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
    std::vector<Voice> voices_;
    VoiceTable table_;
};

std::unique_ptr<AudioDriver>& Slot()
{
    static std::unique_ptr<AudioDriver> driver;
    return driver;
}

// Whether this machine can have a sound output at all. When it cannot, opening SDL's audio
// costs a tenth of a second before the first frame: its ALSA probe starts a device-watching
// thread that closing the failed device has to wait for.
bool MaySoundOutput()
{
#if defined(__linux__) && !defined(__ANDROID__)
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) {
        return true; // the player named a driver or a server: let SDL try it
    }
    std::error_code ignored;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        std::filesystem::path dir(runtime);
        if (std::filesystem::exists(dir / "pulse" / "native", ignored) ||
            std::filesystem::exists(dir / "pipewire-0", ignored)) {
            return true;
        }
    }
    return std::filesystem::exists("/dev/snd", ignored);
#else
    return true;
#endif
}

bool OpenMixer()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

} // namespace

void AudioDriver::Init(bool headless)
{
    Shutdown();
    auto& slot = Slot();
    if (!headless) {
        // A window without a sound card keeps time silently: SDL's dummy device would do the
        // same with a mixing thread that wakes every buffer, idle or not.
        bool output = MaySoundOutput();
        if (!output) {
            Log::Info("Audio: no sound device or sound server on this machine");
        }
        if (output && OpenMixer()) {
            slot = std::make_unique<MixerDriver>("sdl_mixer");
        } else {
            slot = std::make_unique<TimedDriver>();
        }
    } else {
        // Headless runs (tests, scripts) decode through SDL_mixer on its dummy device, so what
        // they load is checked as a sound card would take it. SDL does not fall back by itself.
        const char* previous = std::getenv("SDL_AUDIODRIVER");
        std::string saved = previous ? previous : "";
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (OpenMixer()) {
            slot = std::make_unique<MixerDriver>("sdl_mixer (silent)");
        } else {
            slot = std::make_unique<TimedDriver>();
        }
        if (previous) {
            setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }
    Log::Info(std::string("Audio: ") + slot->Name());
    // Clips decode for the driver in use, so the loader comes with it.
    Resources::RegisterLoader(AssetType::Audio, [](std::span<const std::byte> bytes, const std::string& name) {
        return std::static_pointer_cast<Asset>(AudioClip::FromBytes(bytes, name));
    });
}

void AudioDriver::Shutdown() { Slot().reset(); }

AudioDriver& AudioDriver::Current()
{
    if (!Slot()) {
        // Used before the program chose: stay silent rather than grab a device.
        Slot() = std::make_unique<TimedDriver>();
    }
    return *Slot();
}

} // namespace engine
