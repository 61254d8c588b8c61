#pragma once

#include "common/Date.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PageScrollView.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "framework/ui/stack/Singleton.hpp"
#include "framework/ui/widgets/SimpleScroller.hpp"
#include "screens/daily/DailyCalendar.hpp"
#include "screens/daily/MonthCup.hpp"

#include <optional>
#include <vector>

namespace game {

class DailyGameCell;
class DailyContainerItem;

/// The hall's daily panel: a pager of month pages from the catalogue's first daily month to
/// today's month, the month title and arrows, the selected day and its Play button, the help
/// button, the month's cup, and the finish animation of a day just won.
///
/// Switching the panel's object on draws it (and plays a pending finish animation); switching
/// it off stops what runs. The month shown last is kept for the life of the hall.
class DailyController : public engine::Cloneable<DailyController, fw::Singleton<DailyController>>
{
public:
    static constexpr float ArrowScrollSeconds = 0.2f;
    static constexpr float FinishScaleSeconds = 0.7f;
    static constexpr float FinishMoveSeconds = 0.7f;
    static constexpr float FinishStartScale = 5.0f;
    /// How long the celebration stays after a cup is won.
    static constexpr float CelebrationSeconds = 2.5f;
    static constexpr const char* ContinueSound = "Audio/sound_dc_continue";

    engine::Handle<engine::PageScrollView> snapper;
    engine::Handle<fw::SimpleScroller> scroller;
    engine::Handle<engine::Text> dateText;
    Date startMonth;
    Date currentMonth;
    Date maxMonth;
    Date selectdDate;
    /// The cell that showed the selected day when the cells were last drawn (may be gone).
    engine::Handle<DailyGameCell> selectdCell;
    engine::Handle<engine::GameObject> leftBtn;
    engine::Handle<engine::GameObject> rightBtn;
    engine::Handle<engine::RectTransform> cupsParents;
    /// Twelve cups, January first (the first 12 children of `cupsParents`).
    std::vector<engine::Handle<MonthCup>> _cups;
    /// Page of the month shown (months since `startMonth`); -1 until first shown.
    int nowIndex = -1;
    engine::Handle<engine::RectTransform> FinishAnimObject;
    engine::Handle<engine::Tween> finishAnimSeq;
    engine::Handle<engine::GameObject> CupFinishEffect;

    /// The seven weekday captions, Sunday first.
    std::vector<engine::Handle<engine::Text>> weekdayTexts;
    /// The line under the cup: won, or how many days are still open.
    engine::Handle<engine::Text> cupText;

    /// Painted from the theme when the panel is switched on.
    std::vector<engine::Handle<engine::Graphic>> pageGraphics;
    std::vector<engine::Handle<engine::Graphic>> cardGraphics;
    std::vector<engine::Handle<engine::Graphic>> textGraphics;
    std::vector<engine::Handle<engine::Graphic>> mutedGraphics;
    std::vector<engine::Handle<engine::Graphic>> accentGraphics;
    std::vector<engine::Handle<engine::Graphic>> accentSoftGraphics;
    std::vector<engine::Handle<engine::Graphic>> lineGraphics;
    /// Labels and icons on the accent (the Play button's label, the done mark's check).
    std::vector<engine::Handle<engine::Graphic>> onAccentGraphics;

    /// The day whose finish animation is still to be played (set by the settlement when a
    /// day is won for the first time; consumed when the panel is next switched on). Kept in
    /// the runtime's slot, so a new runtime has none due.
    [[nodiscard]] static std::optional<Date>& needAnimDate();

    DailyController() = default;
    DailyController(const DailyController&) = default;

    void OnStartPlayBtnClick();
    void OnLeftButtonClick();
    void OnRightButtonClick();
    void OnDailyTipBtnClick();
    /// Redraws the cells of the page in the middle of the pager.
    void RefreshCurrentMonthCells();
    /// Selects the day a month opens on (DailyCalendar::SelectRecentUnFinish from today).
    void SelectRecentUnFinish(const Date& startOfMonth);
    /// Header, arrows and cups of `currentMonth`.
    void RefreshUI();
    [[nodiscard]] static int GetMonthDiff(const Date& min, const Date& max)
    {
        return DailyCalendar::GetMonthDiff(min, max);
    }

    /// The month page showing `index`, if the pager has a view for it now.
    [[nodiscard]] DailyContainerItem* PageFor(int index) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ApplyTheme();
    void OnScrollChanged();
    void OnSnapEnd(int page);
    void ShowMonth(int index);
    void PlayFinishAnimation();
    void FinishAnimationDone(const Date& day, DailyGameCell* target);

    int scrollListener_ = 0;
    int snapListener_ = 0;
};

} // namespace game
