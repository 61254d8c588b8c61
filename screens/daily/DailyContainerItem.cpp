/*
 * Turns a month's date into a drawn page. Binding stores the month's 1st in `date` and calls
 * Refresh, which rebuilds the blanks in front of the day cells and then hands each cell its day.
 * The cells have to be collected before that, since Refresh only walks `DailyGameCells`.
 */
#include "screens/daily/DailyContainerItem.hpp"

#include "engine/core/Log.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "screens/daily/DailyCalendar.hpp"

namespace game {

void DailyContainerItem::Awake()
{
    // A list that is already filled is kept, as collecting again would enter each cell twice.
    if (!DailyGameCells.empty() || !layout) {
        return;
    }
    engine::GameObject& grid = layout->gameObject();
    for (std::size_t i = 0; i < grid.ChildCount(); ++i) {
        if (auto* cell = grid.Child(i).GetComponent<DailyGameCell>()) {
            DailyGameCells.emplace_back(cell);
        }
    }
}

void DailyContainerItem::RemapReferences(const engine::CloneMap& map)
{
    fw::ComponentTypes::RemapFields(*this, map);
    // Collected when created, not template fields: a copy must draw its own cells.
    for (auto& cell : DailyGameCells) {
        cell = map.Map(cell);
    }
    for (auto& holder : placeHolders) {
        holder = map.Map(holder);
    }
}

void DailyContainerItem::UpdateCell(fw::SimpleViewHolder& /*holder*/, const std::any& data)
{
    if (const Date* first = std::any_cast<Date>(&data)) {
        date = DailyCalendar::FirstOfMonth(*first);
        Refresh();
    } else {
        engine::Log::Warning("DailyContainerItem: a page was bound to something that is no month");
    }
}

void DailyContainerItem::Refresh()
{
    for (auto& holder : placeHolders) {
        if (engine::GameObject* blank = holder.Get()) {
            // Gone at the end of the frame, before the layout runs; hidden now so nothing counts it.
            blank->SetActive(false);
            engine::GameObject::Destroy(blank);
        }
    }
    placeHolders.clear();
    if (layout) {
        // 1 March 2026 is a Sunday and gets no blank; 1 May 2026 is a Friday, so five blanks push
        // it to the sixth column.
        for (int i = 0; i < DailyCalendar::LeadingBlanks(date); ++i) {
            engine::GameObject& blank = engine::GameObject::Create("placeHolder", &layout->gameObject());
            auto& rect = engine::RectTransform::Of(blank);
            rect.SetLocalScale(1.0f);
            // Index 0 puts the blank ahead of the day cells; left at the end it would follow them
            // and shift nothing.
            blank.SetSiblingIndex(0);
            placeHolders.emplace_back(&blank);
        }
    }
    const int days = DailyCalendar::DaysInMonth(date);
    for (std::size_t i = 0; i < DailyGameCells.size(); ++i) {
        DailyGameCell* cell = DailyGameCells[i].Get();
        if (!cell) {
            continue;
        }
        // Index 0 is the 1st, so in a 30-day month index 29 draws the 30th and index 30 is hidden.
        const bool shown = static_cast<int>(i) < days;
        cell->gameObject().SetActive(shown);
        if (shown) {
            cell->Refresh(date.AddDays(static_cast<int>(i)));
        }
    }
}

} // namespace game
