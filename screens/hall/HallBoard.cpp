/*
 * Runs the hall: the continue button, the day's date and three panels side by side on one sliding
 * strip. Show puts it on the stack and keeps a weak reference to its group, through which other
 * screens find the way back. OnUIShow refreshes everything through OnUIResume and then fires the
 * default tab. Tab changes end in SwitchTo, which turns the chosen panel on, slides the strip and
 * switches the other two off when the slide has finished. Meanwhile Update keeps the date and the
 * strip's width current.
 */
#include "screens/hall/HallBoard.hpp"

#include "screens/hall/ShareGame.hpp"
#include "common/Date.hpp"
#include "common/Defines.hpp"
#include "common/GameMainData.hpp"
#include "common/Saturating.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweener.hpp"
#include "engine/ui/Image.hpp"
#include "framework/localization/Culture.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "framework/ui/stack/UIGroup.hpp"
#include "framework/ui/stack/UIModBase.hpp"
#include "play/GameBoard.hpp"
#include "play/LvUtil.hpp"
#include "play/PlayHooks.hpp"
#include "play/Setting.hpp"
#include "play/SudokuManager.hpp"
#include "play/ThemeManager.hpp"
#include "screens/dialogs/CommonDialog.hpp"
#include "screens/hall/DifficultySelectDialog.hpp"
#include "services/analytics/KelGameCenter.hpp"
#include "services/native/NativeModule.hpp"
#include "shell/Client.hpp"
#include "startup/ModMenu.hpp"

#include <exception>

namespace game {
namespace {

// The stack owns the group; a weak reference tells when it is gone (a restart destroys the stack).
struct HallGroupSlot
{
    std::weak_ptr<fw::UIGroup> group;
};

// Held by the current runtime instead of a global variable, so the reference belongs to the
// runtime whose stack owns the group.
std::weak_ptr<fw::UIGroup>& HallGroupRef() { return engine::Runtime::Current().Get<HallGroupSlot>().group; }

NativeModule* Native()
{
    Client* client = Client::Ins();
    return client ? client->Native : nullptr;
}

} // namespace

void HallBoard::Show()
{
    ModMenu* stack = ModMenu::Ins();
    if (!stack) {
        engine::Log::Error("HallBoard: no menu module to put the hall on");
        return;
    }
    fw::UIGroup* group = stack->Cover(std::vector<std::string>{TemplateName});
    // Overwritten also when no group came back, so an older hall is not taken for the current one.
    HallGroupRef() = group ? group->weak_from_this() : std::weak_ptr<fw::UIGroup>();
}

// The temporary shared pointer ends with this statement, so the result owns nothing: it is valid
// only while the stack keeps the group. Fetch it again for each use instead of storing it.
fw::UIGroup* HallBoard::Group()
{
    return HallGroupRef().lock().get();
}

void HallBoard::OnUIShow(const fw::UIArgs& args)
{
    fw::UIBehaviour::OnUIShow(args);
    // Emptied so that the next Update writes the date again even if the day is the same.
    dailyTextDay_.reset();
    PlayHooks::NoBanner();
    // Must come before the toggle below: it repaints the tabs for the panel shown last, and the
    // toggle then selects the default one.
    OnUIResume(true);
    if (engine::Toggle* toggle = defaultToggle.Get()) {
        if (toggle->isOn()) {
            // Already on (the template's state, or the last show): run its panel switch anyway.
            toggle->onValueChanged.Invoke(true);
        } else {
            toggle->SetIsOn(true);
        }
    }
}

void HallBoard::ShowSupportedButtons()
{
    // A button whose service the host lacks would do nothing: it is not shown. The share button's
    // set (SNSButtonSet) follows the configuration's SupportSNS itself.
    Client* client = Client::Ins();
    // Without a client or a configuration this is null, and the buttons listed below are hidden.
    const ClientConfig* config = client ? client->Config.get() : nullptr;
    const std::pair<const char*, bool> buttons[] = {
        {"Layout/Home/Column/Top/Rank", config && config->SupportLeaderboard},
    };
    for (const auto& [path, supported] : buttons) {
        if (engine::GameObject* button = gameObject().Find(path)) {
            button->SetActive(supported);
        }
    }
}

void HallBoard::OnUIResume(bool /*fromCover*/)
{
    RefreshContinueGame();
    ShowSupportedButtons();
    PaintTabs(shownPanel_); // the theme may have changed on the settings screen
    PlayHooks::NoBanner();
}

void HallBoard::RefreshContinueGame()
{
    // Read from storage at each refresh, because the game may have been played on, finished or
    // replaced while another screen was in front. The result stays in savedGame for the continue
    // button.
    savedGame = SudokuManager::LoadSavedGame(std::string(Defines::SavedRandomGameKey));
    if (engine::GameObject* button = ContinueGameBtn.Get()) {
        button->SetActive(savedGame != nullptr);
    }
    if (!savedGame) {
        return;
    }
    if (gameMode) {
        gameMode->SetText(GameMainData::LevelName(savedGame->difficulty));
    }
    if (currentTime) {
        currentTime->SetText(SudokuManager::GetTimeString(savedGame->timeSpend));
    }
}

void HallBoard::Update()
{
    const Date today = Date::Today();
    // An empty day differs from every date, so the first frame after a show writes the text; after
    // that it is formatted again only when the day changes, for instance at midnight with the hall
    // open.
    if (dailyTextDay_ != today) {
        dailyTextDay_ = today;
        const std::string date = fw::Culture::Current().FormatMonthDay(today.year, today.month, today.day);
        if (dailyText) {
            dailyText->SetText(date);
        }
    }
    if (engine::RectTransform* strip = layout.Get()) {
        // One hall width for each of the three panels: a hall 1080 wide needs a strip of 3240. It
        // is checked each frame to follow a resized screen, but set only on a difference, which
        // spares needless layout work.
        const float width = 3.0f * HallWidth();
        if (strip->rect().width != width) {
            strip->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
        }
    }
    if (ModMenu* menu = ModMenu::Ins()) {
        menu->RestartIfUpdate();
    }
}

float HallBoard::HallWidth()
{
    return engine::RectTransform::Of(gameObject()).rect().width;
}

// [SECTION] Buttons

void HallBoard::OnNewGameBtnClick()
{
    // Loaded again so that the question rests on what is stored now, not on the last refresh.
    savedGame = SudokuManager::LoadSavedGame(std::string(Defines::SavedRandomGameKey));
    if (!savedGame) {
        DifficultySelectDialog::Show(false);
        return;
    }
    // A new game takes the place of the one in progress: the player says so first.
    CommonDialog::Confirm(fw::LocalizedUtil::T("UI_HALLBOARD_ONNEWGAMEBTNCLICK"),
                          fw::LocalizedUtil::T("UI_HALLBOARD_ONNEWGAMEBTNCLICK_1",
                                               GameMainData::LevelName(savedGame->difficulty),
                                               SudokuManager::GetTimeString(savedGame->timeSpend)),
                          [] { DifficultySelectDialog::Show(false); }, nullptr);
}

// Uses the game found by the last RefreshContinueGame, the same one whose level and time the
// button displays.
void HallBoard::OnContinueGameBtnClick()
{
    if (!savedGame) {
        engine::Log::Warning("HallBoard: no saved game to continue");
        return;
    }
    GameBoard::Show(savedGame);
}

// Continues today's saved attempt if there is one and otherwise loads the day's puzzle; when
// loading throws, the hall stays as it is and no entry is counted.
void HallBoard::OnEveryDayChallengeStartBtnClick()
{
    const Date today = Date::Today();
    std::shared_ptr<DataGame> game = SudokuManager::LoadSavedGame(Defines::GetSaveDayGameKeyForDate(today));
    if (!game) {
        try {
            game = std::make_shared<DataGame>(LvUtil::LoadDaily(today));
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("HallBoard: no daily puzzle for today: ") + error.what());
            return;
        }
    }
    // Set for a loaded save as well as for a new puzzle, since the settlement chooses its daily
    // branch by the difficulty and files the result under the date.
    game->difficulty = GameDifficulty::Daily;
    game->date = today;
    // Saturating, so the counter stays at its maximum instead of overflowing.
    Setting::SetEnterGameNum(SaturatingAdd(Setting::EnterGameNum(), 1));
    GameBoard::Show(game);
}

void HallBoard::OnSettingsBtnClick()
{
    PlayHooks::Settings();
}

void HallBoard::OnRankBtnClick()
{
    if (NativeModule* native = Native()) {
        native->ShowLeaderboard("");
    }
}

void HallBoard::OnFeedBackBtnClick()
{
    const std::string url = KelGameCenter::FeedBackURL();
    if (url.empty()) {
        engine::Log::Info("HallBoard: no back-end address, so no feedback page");
    } else if (NativeModule* native = Native()) {
        native->OpenNativeView(url);
    }
}

void HallBoard::OnServiceFeedBackClick()
{
    Client* client = Client::Ins();
    if (client && client->Native && client->Config) {
        client->Native->OpenNativeView(client->Config->FeedbackURL.value_or(""));
    }
}

void HallBoard::OnShareBtnClick()
{
    ShareGame();
    PlayHooks::Event("点击分享", nullptr);
}

// [SECTION] Panels

void HallBoard::OnHomeActiveChange(bool active)
{
    // The toggle also reports being switched off; that is ignored, since the tab switched on does
    // all the work.
    if (active) {
        SwitchTo(Panel::Home, 0.0f, HomeSlideSeconds);
    }
}

void HallBoard::OnDailyActiveChange(bool active)
{
    if (active) {
        // The daily panel lies left of home, so the strip moves right to reveal it: x is 1080 for
        // a hall 1080 wide, and -1080 for the statistics on the other side.
        SwitchTo(Panel::Daily, HallWidth(), SideSlideSeconds);
    }
}

void HallBoard::OnStatisActiveChange(bool active)
{
    if (active) {
        SwitchTo(Panel::Statis, -HallWidth(), SideSlideSeconds);
    }
}

// The chosen panel goes on and its holder off before the slide, so the real content is what moves
// into view. The other panels stay on until the end, because they can still be seen on the way
// out.
void HallBoard::SwitchTo(Panel panel, float x, float seconds)
{
    PaintTabs(panel);
    SetPanelActive(panel, true);
    SetHolderShown(panel, false);
    engine::RectTransform* strip = layout.Get();
    if (!strip) {
        engine::Log::Warning("HallBoard: no panel strip");
        return;
    }
    // A slide still running belongs to a tab left behind: its ending would switch off the
    // panel chosen now.
    engine::DOKill(*strip);
    // The getter, the setter and the completion run over later frames; handles let them notice
    // that the hall or the strip has been destroyed.
    engine::Handle<HallBoard> self(this);
    engine::Handle<engine::RectTransform> target(strip);
    engine::Tweener::To<float>(
        *strip, [target] { return target ? target->localPosition().x : 0.0f; },
        [target](const float& value) {
            if (target) {
                target->SetLocalPosition({value, target->localPosition().y});
            }
        },
        x, seconds)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([self, panel] {
            if (!self) {
                return;
            }
            // Only now are the other panels out of sight; each is switched off and its holder
            // shown in its place.
            for (Panel other : {Panel::Daily, Panel::Home, Panel::Statis}) {
                if (other != panel) {
                    self->SetPanelActive(other, false);
                    self->SetHolderShown(other, true);
                }
            }
        });
}

void HallBoard::SetPanelActive(Panel panel, bool active)
{
    engine::GameObject* object = nullptr;
    switch (panel) {
    case Panel::Daily:
        object = Daily.Get();
        break;
    case Panel::Home:
        object = Home.Get();
        break;
    case Panel::Statis:
        object = Statis.Get();
        break;
    }
    if (!object) {
        return;
    }
    if (active && object->activeSelf()) {
        // Choosing a panel that is still on (its slide away was cut short) runs its start-up again.
        object->SetActive(false);
    }
    object->SetActive(active);
}

void HallBoard::SetHolderShown(Panel panel, bool shown)
{
    const auto index = static_cast<std::size_t>(panel);
    // A panel without an entry, or with an empty one, simply has no holder to switch.
    if (index < holders.size() && holders[index]) {
        holders[index]->SetActive(shown);
    }
}

void HallBoard::PaintTabs(Panel panel)
{
    // Remembered here for OnUIResume, which repaints the same tab, and for OnUIBack, which needs
    // to know whether home is showing.
    shownPanel_ = panel;
    const Theme& theme = ThemeManager::Current();
    // Icon and caption of each tab, in panel order.
    const std::size_t perTab = tabGraphics.size() / 3;
    for (std::size_t i = 0; i < tabGraphics.size(); ++i) {
        if (tabGraphics[i] && perTab > 0) {
            const bool on = i / perTab == static_cast<std::size_t>(panel);
            tabGraphics[i]->SetColor(on ? theme.accentTextColor : theme.mutedColor);
        }
    }
}

bool HallBoard::OnUIBack()
{
    // From a side panel back goes to the home panel; the home panel is the root.
    engine::Toggle* home = defaultToggle.Get();
    // False means the hall did not use the back action, either because home is already shown or
    // because there is no toggle to reach it.
    if (shownPanel_ == Panel::Home || !home) {
        return false;
    }
    // Goes through the toggle instead of calling SwitchTo, so the tab's own state changes together
    // with the panel.
    home->SetIsOn(true);
    return true;
}

} // namespace game
