#include "play/PlayHooks.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "framework/json/Json.hpp"
#include "services/ads/AdsModule.hpp"
#include "shell/Client.hpp"

#include <map>

namespace game {
namespace {

AdsModule* Ads()
{
    Client* client = Client::Ins();
    return client ? client->Ads : nullptr;
}

// The effects player until the audio manager lands: one source on an object that outlives
// scene loads, and the clips it has loaded once.
void PlayDefaultSound(const std::string& path)
{
    static engine::Handle<engine::AudioSource> source;
    static std::map<std::string, std::shared_ptr<engine::AudioClip>> clips;
    if (!source) {
        auto& object = engine::GameObject::Create("PlaySfx");
        engine::GameObject::DontDestroyOnLoad(object);
        source = &object.AddComponent<engine::AudioSource>();
        clips.clear(); // clips belong to the runtime that loaded them
    }
    auto found = clips.find(path);
    if (found == clips.end()) {
        auto clip = std::dynamic_pointer_cast<engine::AudioClip>(engine::Resources::Load(path, engine::AssetType::Audio));
        if (!clip) {
            engine::Log::Warning("PlaySfx: no sound " + path);
        }
        found = clips.emplace(path, clip).first;
    }
    if (found->second) {
        source->PlayOneShot(found->second);
    }
}

} // namespace

void PlayHooks::Reset()
{
    Stack = nullptr;
    HallGroup = nullptr;
    ShowTip = nullptr;
    ShowPauseDialog = nullptr;
    ShowSettings = nullptr;
    ShowGameOver = nullptr;
    ShowSettlement = nullptr;
    PlaySound = nullptr;
    SetMusicMute = nullptr;
    ReportEvent = nullptr;
    IsVideoReady = nullptr;
    ShowVideo = nullptr;
    ShowBanner = nullptr;
    HideBanner = nullptr;
    QuickFinishGame = nullptr;
    ContinueShowInterInterval = nullptr;
    ShowInterForEnterGame = nullptr;
    ResetIdleShowInterTime = nullptr;
}

fw::UIModBase* PlayHooks::GetStack()
{
    fw::UIModBase* stack = Stack ? Stack() : nullptr;
    if (!stack) {
        engine::Log::Error("PlayHooks: no screen stack to put the game screen on");
    }
    return stack;
}

fw::UIGroup* PlayHooks::GetHallGroup() { return HallGroup ? HallGroup() : nullptr; }

void PlayHooks::Tip(const std::string& text)
{
    if (ShowTip) {
        ShowTip(text);
    } else {
        engine::Log::Info("Tip: " + text);
    }
}

void PlayHooks::PauseDialog()
{
    if (ShowPauseDialog) {
        ShowPauseDialog();
    } else {
        engine::Log::Info("PlayHooks: pause dialog requested");
    }
}

void PlayHooks::Settings()
{
    if (ShowSettings) {
        ShowSettings();
    } else {
        engine::Log::Info("PlayHooks: settings screen requested");
    }
}

void PlayHooks::GameOver(const std::shared_ptr<DataGame>& game)
{
    if (ShowGameOver) {
        ShowGameOver(game);
    } else {
        engine::Log::Info("PlayHooks: game-over dialog requested");
    }
}

void PlayHooks::Settlement()
{
    if (ShowSettlement) {
        ShowSettlement();
    } else {
        engine::Log::Info("PlayHooks: settlement screen requested");
    }
}

void PlayHooks::Sound(const std::string& path)
{
    if (PlaySound) {
        PlaySound(path);
    } else {
        PlayDefaultSound(path);
    }
}

void PlayHooks::MusicMute(bool mute)
{
    if (SetMusicMute) {
        SetMusicMute(mute);
    }
}

void PlayHooks::Event(const std::string& name, const fw::JObjectPtr& params)
{
    if (ReportEvent) {
        ReportEvent(name, params);
    } else {
        engine::Log::Info("Analytics: " + name + " " + (params ? params->ToString() : std::string("{}")));
    }
}

bool PlayHooks::VideoReady(const std::string& placement)
{
    if (IsVideoReady) {
        return IsVideoReady(placement);
    }
    AdsModule* ads = Ads();
    return ads && ads->IsVideoReady(placement);
}

void PlayHooks::Video(const std::string& placement, JsonHandler start, JsonHandler finish)
{
    if (ShowVideo) {
        ShowVideo(placement, std::move(start), std::move(finish));
    } else if (AdsModule* ads = Ads()) {
        ads->ShowVideo(placement, std::move(start), std::move(finish));
    } else {
        engine::Log::Warning("PlayHooks: no advertising module for the video " + placement);
        if (finish) {
            finish(nullptr);
        }
    }
}

void PlayHooks::Banner()
{
    if (ShowBanner) {
        ShowBanner();
    } else if (AdsModule* ads = Ads()) {
        ads->ShowBanner("", nullptr, nullptr, false);
    }
}

void PlayHooks::NoBanner()
{
    if (HideBanner) {
        HideBanner();
    } else if (AdsModule* ads = Ads()) {
        ads->HideBanner();
    }
}

bool PlayHooks::QuickFinish()
{
    if (QuickFinishGame) {
        return QuickFinishGame();
    }
    Client* client = Client::Ins();
    return client && client->Config && client->Config->quickFinishGame;
}

int PlayHooks::InterInterval() { return ContinueShowInterInterval ? ContinueShowInterInterval() : 300; }

void PlayHooks::InterForEnterGame()
{
    if (ShowInterForEnterGame) {
        ShowInterForEnterGame();
    } else {
        engine::Log::Info("PlayHooks: interstitial for entering a game requested");
    }
}

void PlayHooks::IdleInterTime(bool inGame)
{
    if (ResetIdleShowInterTime) {
        ResetIdleShowInterTime(inGame);
    }
}

} // namespace game
