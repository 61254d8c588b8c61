/*
 * Builds the sound objects, reads the track list and passes sound requests on to the players.
 * Create assembles the tree and wakes it, and waking loads the tracks if none were given. The
 * static calls reach the manager through Ins, while the video calls work as a pair that shares
 * musicIsOn.
 */
#include "screens/audio/AudioManager.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "framework/json/Json.hpp"
#include "framework/resources/UResources.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "play/PlayHooks.hpp"

#include <exception>

namespace game {
namespace {

// The source is added before the player, whose Awake then finds it instead of making another. The
// loop flag set here later decides whether AudioPlayer::Play switches clips or overlaps them.
engine::Handle<AudioPlayer> AddPlayer(engine::GameObject& parent, const char* name, const char* key, bool loop,
                                      float defaultVolume = 1.0f)
{
    auto& object = engine::GameObject::Create(name, &parent);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetLoop(loop);
    return &object.AddComponent<AudioPlayer>(key, defaultVolume);
}

} // namespace

AudioManager& AudioManager::Create(engine::GameObject* parent)
{
    auto& root = engine::GameObject::Create("AudioManager", parent);
    // Asleep while it is put together, so the manager wakes with its players in place.
    root.SetActive(false);
    auto& manager = root.AddComponent<AudioManager>();
    // Music stays silent until the player switches it on in the settings.
    manager.MusicPlayer = AddPlayer(root, "Music", MusicVolKey, true, 0.0f);
    // These two do not loop, so their clips overlap as one-shots; they start at full volume unless
    // another is stored.
    manager.SfxPlayer = AddPlayer(root, "Sfx", SfxVolKey, false);
    manager.VoicePlayer = AddPlayer(root, "Voice", VoiceVolKey, false);
    root.SetActive(true);
    return manager;
}

void AudioManager::Awake()
{
    Singleton::Awake();
    if (MusicList.empty()) {
        LoadMusicList();
    }
}

void AudioManager::RemapReferences(const engine::CloneMap& map)
{
    fw::ComponentTypes::RemapFields(*this, map);
}

void AudioManager::LoadMusicList()
{
    try {
        auto text = fw::UResources::Load<engine::TextAsset>(MusicListPath);
        if (!text) {
            engine::Log::Warning(std::string("AudioManager: no music list at ") + MusicListPath);
            return;
        }
        auto list = fw::JObject::Parse(text->text());
        auto tracks = list ? list->Item("music")->GetArray() : nullptr;
        if (!tracks) {
            engine::Log::Error(std::string("AudioManager: ") + MusicListPath + " has no \"music\" list");
            return;
        }
        for (const fw::JTokenPtr& track : *tracks) {
            // Entries without a string value and empty ones are skipped; the rest of the list
            // still counts.
            if (auto path = track->GetString(); path && !path->empty()) {
                MusicList.push_back(*path);
            }
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("AudioManager: cannot read ") + MusicListPath + ": " + e.what());
        // Tracks added before the exception go too, so a failed read leaves an empty list and
        // PlayRandomMusic does nothing.
        MusicList.clear();
    }
}

void AudioManager::PlayRandomMusic()
{
    AudioPlayer* player = MusicPlayer.Get();
    if (!player || MusicList.empty()) {
        return;
    }
    // The size is the exclusive upper bound: three tracks give index 0, 1 or 2. At volume 0 the
    // player ignores the request.
    player->Play(MusicList[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(MusicList.size())))]);
}

void AudioManager::VideoPlayStart()
{
    AudioPlayer* player = MusicPlayer.Get();
    if (!player) {
        return;
    }
    // Only full volume counts as on: 1.0 is remembered and set to 0, while a lower volume is left
    // as it is.
    if (player->Vol() < 1.0f) {
        musicIsOn = false;
    } else {
        musicIsOn = true;
        player->SetVol(0.0f);
    }
}

void AudioManager::VideoPlayCancel()
{
    AudioPlayer* player = MusicPlayer.Get();
    if (musicIsOn && player) {
        // The volume must come back first, because Play ignores a clip while the volume is 0.
        player->SetVol(1.0f);
        PlayRandomMusic();
    }
}

void AudioManager::PlayEffect(const std::string& clipPath)
{
    if (Ins) {
        if (AudioPlayer* player = Ins->SfxPlayer.Get()) {
            player->Play(clipPath);
        }
    }
}

void AudioManager::MuteMusic(bool mute)
{
    if (Ins) {
        // The source is missing until the player has woken, so it is checked as well as the
        // player.
        if (AudioPlayer* player = Ins->MusicPlayer.Get(); player && player->Source()) {
            player->Source()->SetMute(mute);
        }
    }
}

} // namespace game
