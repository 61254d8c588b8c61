/*
 * Draws one day from three sources read at each refresh: the clock for locked or playable, the
 * controller for the selection, and the store for won or begun. A click changes the controller's
 * date and has the page redrawn, so the old selection mark goes as the new one appears. The saved
 * game found while drawing is kept for GetOrLoadDataGame.
 */
#include "screens/daily/DailyGameCell.hpp"

#include "framework/ui/templates/ComponentTypes.hpp"
#include "play/DataGame.hpp"
#include "play/PlayHooks.hpp"
#include "screens/daily/DailyCalendar.hpp"
#include "screens/daily/DailyController.hpp"
#include "screens/daily/DailyProgress.hpp"

#include <string>

namespace game {
namespace {

void SetShown(engine::GameObject* object, bool shown)
{
    if (object) {
        object->SetActive(shown);
    }
}

} // namespace

void DailyGameCell::RemapReferences(const engine::CloneMap& map) { fw::ComponentTypes::RemapFields(*this, map); }

void DailyGameCell::Refresh(const Date& day)
{
    date = day;
    dataGame = nullptr;
    if (num) {
        num->SetText(std::to_string(day.day));
    }
    // Marks left by the day drawn before are hidden first, because the code below only turns marks
    // on.
    SetShown(selectObj.Get(), false);
    SetShown(doneObj.Get(), false);
    SetShown(progressObj.Get(), false);
    SetShown(num ? &num->gameObject() : nullptr, true);

    // Today is playable from midnight; later days are locked.
    const bool playable = day <= Date::Today();
    if (num) {
        num->SetColor(playable ? activeColor : disactiveColor);
    }
    if (btn) {
        btn->SetInteractable(playable);
    }

    // Without a controller no day counts as selected, and the rest of the cell is still drawn.
    DailyController* controller = DailyController::Ins;
    const bool selected = controller && controller->selectdDate == day;
    if (selected) {
        controller->selectdCell = this;
        SetShown(selectObj.Get(), true);
        if (num) {
            // Set after the playable or locked colour, so on the selected day this one stays.
            num->SetColor(selectedColor);
        }
    }
    if (DailyProgress::IsFinished(day)) {
        SetShown(doneObj.Get(), true);
    }
    if (auto saved = DailyProgress::LoadResumable(day)) {
        dataGame = saved;
        // Shown on the selection mark too (in its colours), so a day begun always says so.
        SetShown(progressObj.Get(), true);
        if (progressImage) {
            progressImage->SetFillAmount(DailyCalendar::Fill(*saved));
            progressImage->SetColor(selected ? selectedColor : progressColor);
        }
    }
}

void DailyGameCell::OnClick()
{
    if (DailyController* controller = DailyController::Ins) {
        controller->selectdDate = date;
        controller->RefreshCurrentMonthCells();
    }
    PlayHooks::Sound(ClickSound);
}

std::shared_ptr<DataGame> DailyGameCell::GetOrLoadDataGame() { return DailyProgress::GameFor(date, dataGame); }

} // namespace game
