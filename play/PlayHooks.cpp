/*
 * Supplies the fallback behaviour for the screens and services the board calls on, and picks which
 * hooks object answers. The static helpers go through Current, which looks up the running
 * runtime's Installed record at each call, so a later Install takes effect at once. Most fallbacks
 * only log the request; sounds are really played, through a source and clip cache kept per
 * runtime.
 */
#include "play/PlayHooks.hpp"

#include "common/Date.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/Text.hpp"
#include "framework/json/Json.hpp"
#include "framework/localization/LocalizedUtil.hpp"

#include <map>

namespace game {
namespace {

// The runtime's hooks: what boot (or a test) installed, else the fallback.
struct Installed
{
    // Null means the fallback answers, which is the state before the first Install.
    std::unique_ptr<PlayHooks> hooks;
    PlayHooks fallback;
};

// The effects player until the audio manager is there: one source on an object that
// outlives scene loads, and the clips it has loaded once; both die with the runtime.
struct DefaultSfx
{
    engine::Handle<engine::AudioSource> source;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> clips;
};

} // namespace

PlayHooks& PlayHooks::Current()
{
    Installed& installed = engine::Runtime::Current().Get<Installed>();
    return installed.hooks ? *installed.hooks : installed.fallback;
}

void PlayHooks::Install(std::unique_ptr<PlayHooks> hooks)
{
    // Assigning destroys the hooks installed before, so a reference kept from Current must not be
    // used after this.
    engine::Runtime::Current().Get<Installed>().hooks = std::move(hooks);
}

fw::UIModBase* PlayHooks::GetStack()
{
    // The error is logged here but null is still returned, so callers have to check the result.
    fw::UIModBase* stack = Current().Stack();
    if (!stack) {
        engine::Log::Error("PlayHooks: no screen stack to put the game screen on");
    }
    return stack;
}

void PlayHooks::ShowTip(const std::string& text) { engine::Log::Info("Tip: " + text); }

void PlayHooks::ShowPauseDialog() { engine::Log::Info("PlayHooks: pause dialog requested"); }

void PlayHooks::ShowSettings() { engine::Log::Info("PlayHooks: settings screen requested"); }

void PlayHooks::ShowGameOver(const std::shared_ptr<DataGame>& /*game*/)
{
    engine::Log::Info("PlayHooks: game-over dialog requested");
}

void PlayHooks::ShowSettlement() { engine::Log::Info("PlayHooks: settlement screen requested"); }

void PlayHooks::ShowReview() { engine::Log::Info("PlayHooks: rating prompt requested"); }

void PlayHooks::SetDailyAnimDate(const Date& date)
{
    engine::Log::Info("EndGame: daily finish animation due for " + date.ToKeyText());
}

void PlayHooks::PlaySound(const std::string& path)
{
    DefaultSfx& sfx = engine::Runtime::Current().Get<DefaultSfx>();
    // The source is made on the first sound only, and later sounds reuse it.
    if (!sfx.source) {
        auto& object = engine::GameObject::Create("PlaySfx");
        engine::GameObject::DontDestroyOnLoad(object);
        sfx.source = &object.AddComponent<engine::AudioSource>();
    }
    auto found = sfx.clips.find(path);
    if (found == sfx.clips.end()) {
        auto clip = std::dynamic_pointer_cast<engine::AudioClip>(engine::Resources::Load(path, engine::AssetType::Audio));
        if (!clip) {
            engine::Log::Warning("PlaySfx: no sound " + path);
        }
        // A failed load is stored as null too. A missing sound is therefore looked up and warned
        // about once, and later requests for the same path stay silent.
        found = sfx.clips.emplace(path, clip).first;
    }
    if (found->second) {
        sfx.source->PlayOneShot(found->second);
    }
}

void PlayHooks::ReportEvent(const std::string& name, const fw::JObjectPtr& params)
{
    engine::Log::Info("Analytics: " + name + " " + (params ? params->ToString() : std::string("{}")));
}

void PlayHooks::ShowVideo(const std::string& placement, JsonHandler /*start*/, JsonHandler finish)
{
    // No advertising: the caller still hears that nothing was earned, so it never waits.
    engine::Log::Warning("PlayHooks: no advertising module for the video " + placement);
    // The handler is optional. When given, it runs before ShowVideo returns, so the caller's state
    // must be ready before the call.
    if (finish) {
        finish(nullptr);
    }
}

bool PlayHooks::IsRewarded(const fw::JObjectPtr& finish)
{
    if (!finish) {
        return false;
    }
    auto status = finish->Item("Status");
    // The type test comes first, so whatever OptBool makes of a text or a number cannot count as a
    // reward.
    return status->IsBool() && status->OptBool(false);
}

int PlayHooks::ContinueShowInterInterval() { return 300; }

void PlayHooks::ShowInterForEnterGame()
{
    engine::Log::Info("PlayHooks: interstitial for entering a game requested");
}

void PlayHooks::ResetIdleShowInterTime(bool /*inGame*/) {}

std::string PlayHooks::RewardText(const std::string& key)
{
    return fw::LocalizedUtil::T(Current().RewardIsBreak() ? key + "_BREAK" : key);
}

void PlayHooks::MarkReward(engine::Text* icon)
{
    // The icon is tested first, so a screen without that label may pass null.
    if (icon && Current().RewardIsBreak()) {
        icon->SetText(BreakGlyph);
    }
}

} // namespace game
