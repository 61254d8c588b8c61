#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "framework/localization/LanguageEnum.hpp"
#include "framework/ui/stack/UIMod.hpp"
#include "services/update/IUpdateListener.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace game {

/// The root module of the scene "Menu": runs the program's start-up (language, text tables,
/// the client and its modules, then the hall, the update check and the automatic login) and
/// listens to the update manager. It is also the root screen stack: every screen and dialog
/// is put up on it by resource name (`ModMenu::Ins()->Cover({"UI/HallBoard"})`).
class ModMenu : public engine::Cloneable<ModMenu, fw::UIMod<ModMenu>>, public IUpdateListener
{
public:
    /// The menu module of the loaded menu scene, or null.
    [[nodiscard]] static ModMenu* Ins() { return fw::UIMod<ModMenu>::Ins; }

    /// Seconds of the last passed update check (Unix time); 0 until one has passed. Kept per
    /// runtime, so it outlives the menu's restarts.
    [[nodiscard]] static std::int64_t& passUpdateTime();

    /// The loading indicator, shown while the client starts; may be unset.
    engine::Handle<engine::GameObject> goLoading;
    /// 0 no patch, 1 a patch is being applied, 2 applied and a restart is due.
    int hasPatch = 0;
    /// Runs for every group the stack builds, before its screens are told they are shown
    /// (the screen fit uses it to keep every group inside the play area).
    std::function<void(fw::UIGroup& group)> onGroupCreated;

    /// The saved choice "lang" (value name, any case), else the system language when it is one
    /// of ours, else en.
    [[nodiscard]] static fw::LanguageEnum ChooseLanguage();
    /// The saved language text as a language; none when it names no language.
    [[nodiscard]] static std::optional<fw::LanguageEnum> ParseSavedLanguage(std::string_view text);

    /// The throttled update check: at most one every three hours after a pass.
    void CheckUpdateIfNeed();
    /// Restarts the game when an applied patch is waiting for it.
    void RestartIfUpdate();

    // IUpdateListener
    void OnPassUpdate() override;
    void OnFindMainUpdate(const std::string& info) override;
    void OnFindPatchUpdate(const std::string& info, float size) override;
    void OnPatchDownloadProgress(const std::string&, float, int, int) override {}
    /// A refused patch leaves nothing to restart for.
    void OnPatchDownloadFail(const std::string& error) override;
    /// The patch dialog offers the restart (OK); without one the game restarts at once.
    void OnPatchDownloadFinish() override;
    void OnVerifyStart() override {}
    void OnVerifyFail() override {}
    void OnVerifySuccess() override {}
    void OnError(const std::string& error) override;

    void OnUIGroupCreated(fw::UIGroup& group) override;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void OnClientInited();
    void SetLoadingShown(bool shown);
};

} // namespace game
