#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Color.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "framework/ui/stack/UIBehaviour.hpp"
#include "play/DataGame.hpp"
#include "common/Date.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace fw {
class UIGroup;
}

namespace game {

/// The home screen ("UI/HallBoard") and the bottom of the stack: three panels side by side on
/// one strip (daily, home, statistics) switched by the bottom tabs, the continue card of the
/// saved game, the new-game and daily-challenge entries and the shortcuts.
class HallBoard : public engine::Cloneable<HallBoard, fw::UIBehaviour>
{
public:
    static constexpr const char* TemplateName = "UI/HallBoard";
    /// Seconds of the strip's slide to the home panel and to the side panels.
    static constexpr float HomeSlideSeconds = 0.15f;
    static constexpr float SideSlideSeconds = 0.3f;

    engine::Handle<engine::Text> dailyText;
    engine::Handle<engine::GameObject> ContinueGameBtn;
    engine::Handle<engine::Text> gameMode;
    engine::Handle<engine::Text> currentTime;
    engine::Handle<engine::RectTransform> layout;
    engine::Handle<engine::GameObject> Home;
    engine::Handle<engine::GameObject> Daily;
    engine::Handle<engine::GameObject> Statis;
    /// Stand-ins of the switched-off panels: 0 daily, 1 home, 2 statistics.
    std::vector<engine::Handle<engine::GameObject>> holders;
    engine::Handle<engine::Toggle> defaultToggle;

    /// The tab bar's icons and captions in panel order (daily, home, statistics): the chosen
    /// tab takes the theme's accent, the others its secondary text colour.
    std::vector<engine::Handle<engine::Graphic>> tabGraphics;

    /// The unfinished ordinary game in the store, re-read on every show and resume.
    std::shared_ptr<DataGame> savedGame;

    HallBoard() = default;
    HallBoard(const HallBoard&) = default;

    /// Covers the stack with the hall and keeps its group for `Group`.
    static void Show();
    /// The group the last `Show` put up, while it is on a stack; null otherwise.
    [[nodiscard]] static fw::UIGroup* Group();

    /// Re-reads the saved game: shows the continue card with its difficulty and time, or hides it.
    void RefreshContinueGame();

    void OnNewGameBtnClick();
    void OnContinueGameBtnClick();
    void OnEveryDayChallengeStartBtnClick();
    void OnSettingsBtnClick();
    void OnRankBtnClick();
    void OnFeedBackBtnClick();
    void OnServiceFeedBackClick();
    void OnShareBtnClick();
    void OnHomeActiveChange(bool active);
    void OnDailyActiveChange(bool active);
    void OnStatisActiveChange(bool active);

    void OnUIShow(const fw::UIArgs& args) override;
    void OnUIResume(bool fromCover) override;
    bool OnUIBack() override;
    void Update() override;

private:
    enum class Panel
    {
        Daily = 0,
        Home = 1,
        Statis = 2
    };
    void SwitchTo(Panel panel, float x, float seconds);
    void SetPanelActive(Panel panel, bool active);
    void SetHolderShown(Panel panel, bool shown);
    void PaintTabs(Panel panel);
    /// Hides the buttons whose service the client's configuration says the host lacks.
    void ShowSupportedButtons();
    Panel shownPanel_ = Panel::Home;
    [[nodiscard]] float HallWidth();

    // The day the date labels show: they are formatted again only when the day turns.
    std::optional<Date> dailyTextDay_;
};

} // namespace game
