/*
 * Runs the daily panel around one shown month and one selected day. OnEnable works out the month
 * range, settles `nowIndex`, `currentMonth` and `selectdDate`, fills the pager and then plays a
 * pending finish animation. Scrolling, snapping and the arrows change the month later; RefreshUI
 * redraws the header and cup, while the day cells are redrawn separately. The cells read
 * `selectdDate` from here as they draw, so it has to be set before they are refreshed. `nowIndex`
 * counts months from `startMonth`, and the pager's listeners compare it with the pager's page to
 * tell a new month from the one already shown.
 */
#include "screens/daily/DailyController.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweener.hpp"
#include "framework/localization/Culture.hpp"
#include "framework/localization/LString.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "play/GameBoard.hpp"
#include "play/PlayHooks.hpp"
#include "play/Setting.hpp"
#include "play/ThemeManager.hpp"
#include "screens/daily/DailyContainerItem.hpp"
#include "screens/daily/DailyGameCell.hpp"
#include "screens/daily/DailyProgress.hpp"
#include "screens/dialogs/WelcomDialog.hpp"

#include <memory>

namespace game {
namespace {

constexpr std::size_t kCupCount = 12;

// A null object is skipped, so the result of a handle's Get() can be passed straight in.
void SetShown(engine::GameObject* object, bool shown)
{
    if (object) {
        object->SetActive(shown);
    }
}

engine::Color WithAlpha(engine::Color color, float alpha)
{
    color.a = alpha;
    return color;
}

// Labels on the accent: white on a deep accent, the dark page colour on a light one (dark theme).
engine::Color OnAccent(engine::Color accent)
{
    // Green weighs most and blue least, as for the eye: pure yellow gives 0.2126 + 0.7152 = 0.93
    // and takes the dark label, pure blue gives 0.07 and takes the white one.
    const float luminance = 0.2126f * accent.r + 0.7152f * accent.g + 0.0722f * accent.b;
    return luminance > 0.45f ? engine::Color::FromHex("#10131A") : engine::Color::FromHex("#FFFFFF");
}

std::string MonthText(const Date& first) { return fw::Culture::Current().FormatYearMonth(first.year, first.month); }

struct DueFinishAnimation
{
    std::optional<Date> day;
};

} // namespace

std::optional<Date>& DailyController::needAnimDate()
{
    return engine::Runtime::Current().Get<DueFinishAnimation>().day;
}

void DailyController::Awake()
{
    fw::Singleton<DailyController>::Awake();
    if (_cups.empty() && cupsParents) {
        engine::GameObject& parent = cupsParents->gameObject();
        for (std::size_t i = 0; i < parent.ChildCount() && _cups.size() < kCupCount; ++i) {
            // A child without a MonthCup still takes its place as a null handle, so the cups after
            // it keep their month.
            _cups.emplace_back(parent.Child(i).GetComponent<MonthCup>());
        }
    }
    // A warning is enough, because the code that uses `_cups` checks both the index and the
    // handle; a month without a cup just shows none.
    if (_cups.size() != kCupCount) {
        engine::Log::Warning("DailyController: " + std::to_string(_cups.size()) + " cups instead of 12");
    }
}

void DailyController::RemapReferences(const engine::CloneMap& map)
{
    fw::ComponentTypes::RemapFields(*this, map);
    for (auto& cup : _cups) {
        cup = map.Map(cup);
    }
    selectdCell = map.Map(selectdCell);
}

// [SECTION] Switching on and off

void DailyController::OnEnable()
{
    // Clearing the flag at once keeps the welcome from opening again the next time the panel is
    // switched on.
    if (Setting::IsFirstInDaily()) {
        WelcomDialog::Show();
        Setting::SetIsFirstInDaily(false);
    }

    const Date today = Date::Today();
    const DailyMonthRange range = DailyProgress::MonthRange();
    startMonth = range.startMonth;
    maxMonth = range.maxMonth;
    const int pages = range.PageCount();
    if (range.outside) {
        // A clock outside the catalogue's months: the panel shows the nearest month it holds.
        engine::Log::Warning("Daily: today (" + today.ToKeyText() + ") has no daily puzzle; the calendar holds " +
                             startMonth.ToKeyText() + " to " + maxMonth.ToKeyText());
        PlayHooks::Tip(today < startMonth ? fw::LocalizedUtil::T(fw::LString::Daily_Tip_NotYet, MonthText(startMonth))
                                          : fw::LocalizedUtil::T(fw::LString::Daily_Tip_NoMore, MonthText(maxMonth)));
    }
    // The first showing has -1 and opens the last page, the newest month. Later the old index is
    // reused unless the range no longer reaches it: with 5 pages, an index of 5 becomes 4.
    if (nowIndex < 0 || nowIndex >= pages) {
        nowIndex = pages - 1;
    }
    const Date shown = DailyCalendar::AddMonths(startMonth, nowIndex);
    // Back from a game the player keeps the open day they chose; otherwise the month picks one.
    const bool keep = currentMonth == shown && DailyCalendar::FirstOfMonth(selectdDate) == shown &&
                      selectdDate <= today && !DailyProgress::IsFinished(selectdDate);
    // Assigned only after `keep` has compared the old month with `shown`; the other way round that
    // part of the test would always hold.
    currentMonth = shown;
    if (!keep) {
        SelectRecentUnFinish(currentMonth);
    }
    if (!weekdayTexts.empty()) {
        // 4 January 2026 is a Sunday.
        for (std::size_t i = 0; i < weekdayTexts.size() && i < 7; ++i) {
            // 4 + i runs from the 4th to the 10th, Sunday to Saturday, matching the Sunday-first
            // grid of the pages.
            if (weekdayTexts[i]) {
                weekdayTexts[i]->SetText(
                    fw::Culture::Current().FormatWeekdayLetter(2026, 1, 4 + static_cast<int>(i)));
            }
        }
    }
    RefreshUI();

    if (scroller) {
        scroller->InitManual();
        snapper = scroller->ScrollView();
    }
    // Comes after `snapper` is set, since the day cells are reached through the pager's views.
    ApplyTheme();
    if (engine::PageScrollView* pager = snapper.Get()) {
        // The callbacks hold a handle and test it, so a call that arrives after the controller is
        // gone does nothing.
        engine::Handle<DailyController> self(this);
        // Dropping the listener known so far first means that enabling the panel again cannot
        // leave two behind.
        pager->onSnapEnd.RemoveListener(snapListener_);
        snapListener_ = pager->onSnapEnd.AddListener(*this, [self](int page) {
            if (self) {
                self->OnSnapEnd(page);
            }
        });
        auto months = std::make_shared<fw::SimpleScroller::List>();
        for (int i = 0; i < pages; ++i) {
            // One entry for each page, a month's 1st as a Date, which is the type
            // DailyContainerItem::UpdateCell casts to.
            months->emplace_back(DailyCalendar::AddMonths(startMonth, i));
        }
        scroller->SetDatas(months);
        pager->JumpToPage(nowIndex);
        // The scroll listener is attached only after the data is set and the jump made, so
        // movement they report cannot pass for the player's and replace a kept selection.
        pager->onScrollChanged.RemoveListener(scrollListener_);
        scrollListener_ = pager->onScrollChanged.AddListener(*this, [self](float) {
            if (self) {
                self->OnScrollChanged();
            }
        });
    } else {
        engine::Log::Warning("DailyController: no month pager");
    }
    // Comes last, because it looks for the won day's cell on the page the jump has just brought
    // up.
    PlayFinishAnimation();
}

void DailyController::OnDisable()
{
    if (engine::PageScrollView* pager = snapper.Get()) {
        pager->onScrollChanged.RemoveListener(scrollListener_);
        pager->onSnapEnd.RemoveListener(snapListener_);
    }
    scrollListener_ = snapListener_ = 0;
    SetShown(CupFinishEffect.Get(), false);
    // The day was taken out of needAnimDate when the animation began, so one stopped here is not
    // played again at the next switch-on.
    if (engine::Tween* seq = finishAnimSeq.Get()) {
        seq->Kill();
        SetShown(FinishAnimObject ? &FinishAnimObject->gameObject() : nullptr, false);
    }
    finishAnimSeq = nullptr;
}

void DailyController::ApplyTheme()
{
    const Theme& theme = ThemeManager::Current();
    auto paint = [](std::vector<engine::Handle<engine::Graphic>>& list, engine::Color color) {
        for (auto& g : list) {
            if (g) {
                g->SetColor(color);
            }
        }
    };
    // A path that a cell does not have, or an object there without a Graphic, is passed over.
    auto paintAt = [](engine::GameObject& root, const char* path, engine::Color color) {
        engine::GameObject* found = root.Find(path);
        if (auto* graphic = found ? found->GetComponent<engine::Graphic>() : nullptr) {
            graphic->SetColor(color);
        }
    };
    const engine::Color soft = WithAlpha(theme.accentColor, 0.16f);
    const engine::Color locked = WithAlpha(theme.mutedColor, 0.45f);
    const engine::Color onAccent = OnAccent(theme.accentColor);
    paint(pageGraphics, theme.pageColor);
    paint(cardGraphics, theme.boxNormalColor);
    paint(textGraphics, theme.darkColor);
    paint(mutedGraphics, theme.mutedColor);
    paint(accentGraphics, theme.accentColor);
    paint(accentSoftGraphics, soft);
    paint(lineGraphics, theme.lineColor);
    paint(onAccentGraphics, onAccent);
    if (engine::PageScrollView* pager = snapper.Get()) {
        for (engine::GameObject* view : pager->Views()) {
            for (DailyGameCell* cell : view->GetComponentsInChildren<DailyGameCell>(true)) {
                // These four colours are only stored: the cell's number and progress image take
                // them at its next Refresh, whereas the parts painted below change at once.
                cell->activeColor = theme.darkColor;
                cell->disactiveColor = locked;
                cell->selectedColor = onAccent;
                cell->progressColor = theme.accentColor;
                engine::GameObject& root = cell->gameObject();
                paintAt(root, "Select", theme.accentColor);
                paintAt(root, "Done/Disc", soft);
                paintAt(root, "Done/Badge", theme.boxNormalColor);
                paintAt(root, "Done/Badge/Dot", theme.accentColor);
                paintAt(root, "Done/Badge/Check", onAccent);
                paintAt(root, "Progress", theme.lineColor);
            }
        }
    }
    // The silhouette of a cup not yet won: a disc in the line colour with the trophy cut out.
    for (auto& cup : _cups) {
        if (engine::Image* bg = cup ? cup->cupBg.Get() : nullptr) {
            bg->SetColor(theme.lineColor);
            for (engine::Graphic* part : bg->gameObject().GetComponentsInChildren<engine::Graphic>(true)) {
                // The search may return `bg` itself, which must keep the line colour. Text parts
                // share that colour, and the others take the box colour that makes the cut-out.
                if (part != bg) {
                    part->SetColor(dynamic_cast<engine::Text*>(part) ? theme.lineColor : theme.boxNormalColor);
                }
            }
        }
    }
}

// [SECTION] Month pages

void DailyController::OnScrollChanged()
{
    engine::PageScrollView* pager = snapper.Get();
    if (!pager) {
        return;
    }
    const int page = pager->CurrentPage();
    // Many scroll events arrive within one page. Leaving early here also keeps the player's chosen
    // day through a drag too short to change the page.
    if (page == nowIndex) {
        return;
    }
    ShowMonth(page);
    // Follows ShowMonth, because the cells mark the day it has just selected.
    RefreshCurrentMonthCells();
}

void DailyController::OnSnapEnd(int page)
{
    // The selection follows a change of month; a drag that came back to the same month
    // keeps the day the player chose.
    if (page != nowIndex) {
        ShowMonth(page);
    } else {
        RefreshUI();
    }
    RefreshCurrentMonthCells();
}

// Moves page, month and selected day together, then the header. The day cells are left to the
// caller, which redraws them afterwards.
void DailyController::ShowMonth(int index)
{
    nowIndex = index;
    // With a start in November 2025, index 3 gives February 2026.
    currentMonth = DailyCalendar::AddMonths(startMonth, index);
    SelectRecentUnFinish(currentMonth);
    RefreshUI();
}

DailyContainerItem* DailyController::PageFor(int index) const
{
    engine::PageScrollView* pager = snapper.Get();
    // The pager may have no view for a page at the moment; null then goes back to the caller,
    // which has to test for it.
    engine::GameObject* view = pager ? pager->ViewForPage(index) : nullptr;
    return view ? view->GetComponent<DailyContainerItem>() : nullptr;
}

void DailyController::RefreshCurrentMonthCells()
{
    if (engine::PageScrollView* pager = snapper.Get()) {
        // Redraws the page the pager is on, which need not be `currentMonth` yet while an arrow's
        // scroll is under way.
        if (DailyContainerItem* page = PageFor(pager->CurrentPage())) {
            page->Refresh();
        }
    }
}

void DailyController::SelectRecentUnFinish(const Date& startOfMonth)
{
    selectdDate = DailyCalendar::SelectRecentUnFinish(startOfMonth, Date::Today(), DailyProgress::Finished());
}

void DailyController::RefreshUI()
{
    // When the range is a single month both comparisons find equality and both arrows are hidden.
    SetShown(rightBtn.Get(), currentMonth != maxMonth);
    SetShown(leftBtn.Get(), currentMonth != startMonth);
    if (dateText) {
        dateText->SetText(MonthText(currentMonth));
    }
    // Counts the days not yet won over the whole month, future ones included: with nine wins in a
    // 30-day month, 21 are left.
    int open = 0;
    const int days = DailyCalendar::DaysInMonth(currentMonth);
    for (int day = 1; day <= days; ++day) {
        open += DailyProgress::IsFinished({currentMonth.year, currentMonth.month, day}) ? 0 : 1;
    }
    const bool complete = open == 0;
    for (std::size_t i = 0; i < _cups.size(); ++i) {
        MonthCup* cup = _cups[i].Get();
        if (!cup) {
            continue;
        }
        // Cups count from 0 and months from 1, so index 6 is the cup for July, whatever the year.
        const bool shown = static_cast<int>(i) + 1 == currentMonth.month;
        cup->gameObject().SetActive(shown);
        if (shown) {
            cup->ShowCup(complete);
        }
    }
    if (cupText) {
        cupText->SetText(complete ? fw::LocalizedUtil::T(fw::LString::Daily_Cup_Won)
                                  : fw::LocalizedUtil::T(fw::LString::Daily_Cup_DaysLeft, open));
    }
}

// [SECTION] Buttons

void DailyController::OnStartPlayBtnClick()
{
    // The selected date, not the cell that drew it: a recycled cell may show another month by now.
    if (selectdDate > Date::Today()) {
        PlayHooks::Tip(fw::LocalizedUtil::T(fw::LString::Daily_Tip_Locked));
        return;
    }
    // LoadResumable may give null, and GameFor then supplies the day's fresh puzzle. A null from
    // GameFor means there is no puzzle for that day.
    std::shared_ptr<DataGame> game = DailyProgress::GameFor(selectdDate, DailyProgress::LoadResumable(selectdDate));
    if (!game) {
        PlayHooks::Tip(fw::LocalizedUtil::T(fw::LString::Daily_Tip_NoPuzzle));
        return;
    }
    // Counted only once a game is in hand, so a locked day or a missing puzzle leaves the number
    // as it was.
    Setting::SetEnterGameNum(Setting::EnterGameNum() + 1);
    GameBoard::Show(game);
}

// The month and header change at once, while `nowIndex` and the selected day wait until the pager
// reaches the new page and OnScrollChanged picks it up. Each press counts from `currentMonth`, so
// two quick presses in May lead to March.
void DailyController::OnLeftButtonClick()
{
    if (currentMonth > startMonth && snapper) {
        currentMonth = DailyCalendar::AddMonths(currentMonth, -1);
        RefreshUI();
        snapper->ScrollToPage(GetMonthDiff(startMonth, currentMonth), ArrowScrollSeconds);
    }
}

void DailyController::OnRightButtonClick()
{
    if (currentMonth < maxMonth && snapper) {
        currentMonth = DailyCalendar::AddMonths(currentMonth, 1);
        RefreshUI();
        // The difference in months from `startMonth` is the page index, the reverse of what
        // ShowMonth computes.
        snapper->ScrollToPage(GetMonthDiff(startMonth, currentMonth), ArrowScrollSeconds);
    }
}

void DailyController::OnDailyTipBtnClick()
{
    if (PlayHooks::QuickFinish()) {
        // Test aid: every day of the shown month but its last is won.
        const int days = DailyCalendar::DaysInMonth(currentMonth);
        // Stops before the last day, so in a 31-day month days 1 to 30 are set and one more win
        // completes the month.
        for (int day = 1; day < days; ++day) {
            DailyProgress::SetFinished({currentMonth.year, currentMonth.month, day});
        }
        // The selected day may just have been marked as won, so a new one is chosen before the
        // cells draw the selection.
        SelectRecentUnFinish(currentMonth);
        RefreshCurrentMonthCells();
        RefreshUI();
    }
    WelcomDialog::Show();
}

// [SECTION] Finish animation

void DailyController::PlayFinishAnimation()
{
    engine::GameObject* mark = FinishAnimObject ? &FinishAnimObject->gameObject() : nullptr;
    SetShown(mark, false);
    const std::optional<Date> day = needAnimDate();
    // Cleared before the checks below, so a day whose animation cannot run is dropped instead of
    // waiting for a later switch-on.
    needAnimDate().reset();
    if (!day || !mark || currentMonth != DailyCalendar::FirstOfMonth(*day) || !DailyProgress::IsFinished(*day)) {
        return;
    }
    MonthCup* cup = currentMonth.month >= 1 && static_cast<std::size_t>(currentMonth.month) <= _cups.size()
                        ? _cups[static_cast<std::size_t>(currentMonth.month - 1)].Get()
                        : nullptr;
    if (cup) {
        // RefreshUI has already drawn the cup with the new win counted. Its mask stays hidden
        // until FinishAnimationDone brings it back for a completed month.
        SetShown(cup->maskParent.Get(), false);
    }
    PlayHooks::Sound(ContinueSound);

    DailyContainerItem* page = PageFor(nowIndex);
    // Cell 0 holds the 1st, so the 15th is at index 14.
    const auto cellIndex = static_cast<std::size_t>(day->day - 1);
    DailyGameCell* target = page && cellIndex < page->DailyGameCells.size() ? page->DailyGameCells[cellIndex].Get() : nullptr;
    if (target) {
        // The done mark is taken off the cell until the moving mark lands, leaving the plain
        // number to be seen meanwhile.
        SetShown(target->doneObj.Get(), false);
        SetShown(target->num ? &target->num->gameObject() : nullptr, true);
    }

    // The handle is known to be set here: `mark` comes from it, and a null `mark` has returned
    // above.
    engine::RectTransform& rect = *FinishAnimObject;
    SetShown(mark, true);
    rect.SetLocalPosition({0, 0});
    rect.SetLocalScale(FinishStartScale);
    engine::Handle<engine::RectTransform> markRect(&rect);
    engine::Handle<DailyGameCell> targetCell(target);
    // The cell's place is read while the mark moves: the page may still be laying out when this starts.
    auto from = std::make_shared<std::optional<engine::Vector2>>();
    // The tween only runs t from 0 to 1, and the setter does the placing. The first call stores
    // the start and each call reads the cell's place anew: from x = 0 to x = 100, t = 0.25 gives
    // 25, and a cell that has shifted is still met at t = 1.
    auto& move = engine::Tweener::To<float>(
        rect, [] { return 0.0f; },
        [markRect, targetCell, from](const float& t) {
            if (!markRect) {
                return;
            }
            if (!*from) {
                *from = markRect->position();
            }
            // Without a cell the goal equals the start, so the mark stays at its starting place.
            const engine::Vector2 to = targetCell ? engine::RectTransform::Of(targetCell->gameObject()).position() : **from;
            markRect->SetPosition({(*from)->x + (to.x - (*from)->x) * t, (*from)->y + (to.y - (*from)->y) * t});
        },
        1.0f, FinishMoveSeconds);
    auto& seq = engine::Sequence::Create();
    // The parts run one after another: 0.7 s shrinking from scale 5 to 1, 0.7 s of travel, then
    // the callback about 1.4 s after the start.
    seq.Append(engine::DOScale(rect, 1.0f, FinishScaleSeconds).SetEase(engine::Ease::OutBounce))
        .Append(move)
        .AppendCallback([self = engine::Handle<DailyController>(this), when = *day, targetCell] {
            if (self) {
                self->FinishAnimationDone(when, targetCell.Get());
            }
        })
        .SetTarget(*this);
    // Kept so that OnDisable can stop the animation when the panel is switched off midway.
    finishAnimSeq = &seq;
}

void DailyController::FinishAnimationDone(const Date& day, DailyGameCell* target)
{
    finishAnimSeq = nullptr;
    SetShown(FinishAnimObject ? &FinishAnimObject->gameObject() : nullptr, false);
    if (target) {
        SetShown(target->doneObj.Get(), true);
    }
    // Asks about the won day's own month and not `currentMonth`, which the arrows may have changed
    // while the mark was moving.
    if (!DailyProgress::IsMonthComplete(DailyCalendar::FirstOfMonth(day))) {
        return;
    }
    // January gives index 0. The value is unsigned, so a month of 0 would wrap to a huge index and
    // fail the size test below.
    const auto month = static_cast<std::size_t>(day.month - 1);
    MonthCup* cup = month < _cups.size() ? _cups[month].Get() : nullptr;
    if (engine::GameObject* effect = CupFinishEffect.Get()) {
        effect->SetActive(true);
        // This timer is not held in `finishAnimSeq`; OnDisable hides the effect directly, and the
        // handle covers an effect that is gone before the 2.5 s are over.
        engine::Handle<engine::GameObject> shown(effect);
        engine::Sequence::Create()
            .AppendInterval(CelebrationSeconds)
            .AppendCallback([shown] {
                if (shown) {
                    shown->SetActive(false);
                }
            })
            .SetTarget(*effect);
    }
    if (cup) {
        // Undoes the hiding from the start of the animation before the fill begins.
        SetShown(cup->maskParent.Get(), true);
        cup->ShowFillAnim();
    }
}

} // namespace game
