#pragma once

#include "common/JsonHandler.hpp"
#include "framework/json/fwd.hpp"

#include <memory>
#include <string>

namespace engine {
class Text;
} // namespace engine

namespace fw {
class UIModBase;
class UIGroup;
} // namespace fw

namespace game {

class DataGame;
struct Date;

/// The places where the game reaches screens and services that are built elsewhere (the
/// toast, the sound player, the pause, game-over, settlement, settings and rating screens,
/// the hall's group, the daily panel, analytics, adverts and the advert policy), as one
/// interface. This base is the fallback: it logs and plays sounds itself, offers no adverts
/// and reads no configuration, so the board plays without the screens and the services (the
/// board knows neither). The services' part (`AdPlayHooks`) reaches the client's modules and
/// the advert policy; boot installs the screens' implementation on top of it; tests install
/// one that records what was asked.
class PlayHooks
{
public:
    PlayHooks() = default;
    virtual ~PlayHooks() = default;
    PlayHooks(const PlayHooks&) = delete; // installed once, reached through Current
    PlayHooks& operator=(const PlayHooks&) = delete;

    /// The current runtime's hooks: the installed ones, else the fallback.
    [[nodiscard]] static PlayHooks& Current();
    /// Makes `hooks` the current runtime's hooks (null: back to the fallback).
    static void Install(std::unique_ptr<PlayHooks> hooks);

    // [SECTION] Screens
    /// The screen stack that puts up the game screen (the menu module's). Null: logged.
    virtual fw::UIModBase* Stack() { return nullptr; }
    /// The hall's group, for "back" (BackTo). Null: back pops the game screen only.
    virtual fw::UIGroup* HallGroup() { return nullptr; }
    /// The toast (CommonTip.Show).
    virtual void ShowTip(const std::string& text);
    virtual void ShowPauseDialog();
    virtual void ShowSettings();
    virtual void ShowGameOver(const std::shared_ptr<DataGame>& game);
    virtual void ShowSettlement();
    /// The rating prompt.
    virtual void ShowReview();
    /// Hands the daily panel the day whose finish animation is due (`DailyController.needAnimDate`).
    virtual void SetDailyAnimDate(const Date& date);

    // [SECTION] Sound
    /// One sound effect by resource path ("Audio/sound_error").
    virtual void PlaySound(const std::string& path);
    virtual void SetMusicMute(bool /*mute*/) {}

    // [SECTION] Services
    /// An analytics event with its parameters.
    virtual void ReportEvent(const std::string& name, const fw::JObjectPtr& params);
    virtual bool IsVideoReady(const std::string& /*placement*/) { return false; }
    /// A rewarded video; `finish` always runs (with null when no video could play).
    virtual void ShowVideo(const std::string& placement, JsonHandler start, JsonHandler finish);
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    /// The client configuration's `quickFinishGame`.
    virtual bool QuickFinishGame() { return false; }
    /// The client configuration's `SupportReview`.
    virtual bool SupportReview() { return false; }
    /// Whether the host's rewarded advert is a short break rather than a video (its init
    /// answer's "Reward"), so the game's prompts promise no video.
    virtual bool RewardIsBreak() { return false; }
    /// Whether a rewarded video's `finish` answer pays out: only a JSON true under "Status".
    /// A null answer, a missing member or any other value ("true" as text included) is no reward.
    [[nodiscard]] static bool IsRewarded(const fw::JObjectPtr& finish);

    // [SECTION] Advert policy (AdController)
    /// Seconds after leaving a game within which continuing it shows no interstitial.
    virtual int ContinueShowInterInterval();
    virtual void ShowInterForEnterGame();
    virtual void ResetIdleShowInterTime(bool inGame);

    // Callers use these short forms of `Current().X(...)`.
    static fw::UIModBase* GetStack(); // logs when there is none
    static fw::UIGroup* GetHallGroup() { return Current().HallGroup(); }
    static void Tip(const std::string& text) { Current().ShowTip(text); }
    static void PauseDialog() { Current().ShowPauseDialog(); }
    static void Settings() { Current().ShowSettings(); }
    static void GameOver(const std::shared_ptr<DataGame>& game) { Current().ShowGameOver(game); }
    static void Settlement() { Current().ShowSettlement(); }
    static void Sound(const std::string& path) { Current().PlaySound(path); }
    static void MusicMute(bool mute) { Current().SetMusicMute(mute); }
    static void Event(const std::string& name, const fw::JObjectPtr& params) { Current().ReportEvent(name, params); }
    static bool VideoReady(const std::string& placement) { return Current().IsVideoReady(placement); }
    static void Video(const std::string& placement, JsonHandler start, JsonHandler finish)
    {
        Current().ShowVideo(placement, std::move(start), std::move(finish));
    }
    static void Banner() { Current().ShowBanner(); }
    static void NoBanner() { Current().HideBanner(); }
    static bool QuickFinish() { return Current().QuickFinishGame(); }
    static int InterInterval() { return Current().ContinueShowInterInterval(); }
    static void InterForEnterGame() { Current().ShowInterForEnterGame(); }
    static void IdleInterTime(bool inGame) { Current().ResetIdleShowInterTime(inGame); }

    // [SECTION] Reward wording
    /// The text of `key`, or of `key` + "_BREAK" when the host's reward is a short break: the
    /// tables keep a video wording and a break wording of every reward prompt.
    [[nodiscard]] static std::string RewardText(const std::string& key);
    /// Puts the break's mark (a cup, FontAwesome) on `icon`, a label authored with a video
    /// glyph, when the host's reward is a short break; otherwise leaves it as authored.
    static void MarkReward(engine::Text* icon);
    static constexpr const char* BreakGlyph = "\uf0f4";
};

} // namespace game
