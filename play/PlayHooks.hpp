#pragma once

#include "framework/json/fwd.hpp"
#include "services/native/NativeDelegate.hpp"

#include <functional>
#include <memory>
#include <string>

namespace fw {
class UIModBase;
class UIGroup;
} // namespace fw

namespace game {

class DataGame;

/// The places where the game screen reaches screens and services that are built elsewhere
/// (the toast, the sound player, the pause, game-over, settlement and settings screens, the
/// hall's group, analytics, adverts and the advert policy). Each is a plain function the
/// owner of the real thing replaces; the defaults log (or use the client's modules when
/// they exist), so the board plays without them and tests can watch every request.
struct PlayHooks
{
    // [SECTION] Screens
    /// The screen stack that puts up the game screen (the menu module's). Null: logged.
    static inline std::function<fw::UIModBase*()> Stack;
    /// The hall's group, for "back" (BackTo). Null: back pops the game screen only.
    static inline std::function<fw::UIGroup*()> HallGroup;
    /// The toast (CommonTip.Show).
    static inline std::function<void(const std::string& text)> ShowTip;
    static inline std::function<void()> ShowPauseDialog;
    static inline std::function<void()> ShowSettings;
    static inline std::function<void(const std::shared_ptr<DataGame>& game)> ShowGameOver;
    static inline std::function<void()> ShowSettlement;

    // [SECTION] Sound
    /// One sound effect by resource path ("Audio/sound_error").
    static inline std::function<void(const std::string& path)> PlaySound;
    static inline std::function<void(bool mute)> SetMusicMute;

    // [SECTION] Services
    /// An analytics event with its parameters.
    static inline std::function<void(const std::string& name, const fw::JObjectPtr& params)> ReportEvent;
    static inline std::function<bool(const std::string& placement)> IsVideoReady;
    static inline std::function<void(const std::string& placement, JsonHandler start, JsonHandler finish)> ShowVideo;
    static inline std::function<void()> ShowBanner;
    static inline std::function<void()> HideBanner;
    /// The client configuration's `quickFinishGame`.
    static inline std::function<bool()> QuickFinishGame;

    // [SECTION] Advert policy (AdController)
    /// Seconds after leaving a game within which continuing it shows no interstitial.
    static inline std::function<int()> ContinueShowInterInterval;
    static inline std::function<void()> ShowInterForEnterGame;
    static inline std::function<void(bool inGame)> ResetIdleShowInterTime;

    /// Puts every hook back to its default.
    static void Reset();

    // Callers use these: an empty hook falls back to the default behaviour.
    static fw::UIModBase* GetStack();
    static fw::UIGroup* GetHallGroup();
    static void Tip(const std::string& text);
    static void PauseDialog();
    static void Settings();
    static void GameOver(const std::shared_ptr<DataGame>& game);
    static void Settlement();
    static void Sound(const std::string& path);
    static void MusicMute(bool mute);
    static void Event(const std::string& name, const fw::JObjectPtr& params);
    static bool VideoReady(const std::string& placement);
    static void Video(const std::string& placement, JsonHandler start, JsonHandler finish);
    static void Banner();
    static void NoBanner();
    static bool QuickFinish();
    static int InterInterval();
    static void InterForEnterGame();
    static void IdleInterTime(bool inGame);
};

} // namespace game
