#pragma once

#include "common/Date.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "framework/ui/widgets/SimpleCellView.hpp"
#include "screens/daily/DailyGameCell.hpp"

#include <vector>

namespace game {

/// One month page of the pager: a 7-column, Sunday-first grid of day cells, pushed right by
/// blank placeholders so the 1st sits under its weekday.
class DailyContainerItem : public engine::Cloneable<DailyContainerItem, fw::SimpleCellView>
{
public:
    /// The page's day cells in order (collected from `layout`'s children when created).
    std::vector<engine::Handle<DailyGameCell>> DailyGameCells;
    /// The month's 1st.
    Date date;
    engine::Handle<engine::GridLayoutGroup> layout;
    std::vector<engine::Handle<engine::GameObject>> placeHolders;

    /// The pager bound this page to a month (`data` holds its 1st as a Date).
    void UpdateCell(fw::SimpleViewHolder& holder, const std::any& data) override;
    /// Lays out and draws the month of `date`.
    void Refresh();

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace game
