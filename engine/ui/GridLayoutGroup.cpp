/*
 * Arranges child rects in equal cells and keeps enabled grids up to date. OnEnable puts a grid on
 * a list held by the current runtime, and a frame system on that list calls SetLayoutNow for the
 * active ones. A layout pass gathers the eligible children, derives columns and rows from their
 * number, the constraint and the grid's own size, then writes each rect through PlaceChild. The
 * property setters only store values, so a change shows at the next pass or direct SetLayoutNow
 * call.
 */
#include "engine/ui/GridLayoutGroup.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace engine {
namespace {

// The enabled grids of one runtime, laid out once a frame before drawing; a runtime service.
struct Grids
{
    explicit Grids(Runtime& runtime)
    {
        runtime.AddSystem(FrameSystem::LayoutGroups, [this] {
            std::erase_if(list, [](const Handle<GridLayoutGroup>& g) { return !g; });
            // Loops over a copy, since a grid enabled or disabled during a layout edits the list;
            // each handle is tested again because its grid may be gone by then.
            auto current = list;
            for (auto& g : current) {
                if (g && g->IsActiveAndEnabled()) {
                    g->SetLayoutNow();
                }
            }
        });
    }

    std::vector<Handle<GridLayoutGroup>> list;
};

Grids& CurrentGrids() { return Runtime::Current().Get<Grids>(); }

// Rounds up: 7 children at 3 per line give (7 + 2) / 3 = 3 lines. b must be at least 1.
int CeilDiv(std::size_t a, int b) { return static_cast<int>((a + static_cast<std::size_t>(b) - 1) / static_cast<std::size_t>(b)); }

// Unity's SetChildAlongAxis: top-left anchors, `pos` from the parent's left (or top) edge.
void PlaceChild(RectTransform& child, Vector2 pos, Vector2 size)
{
    Vector2 corner{0, 1};
    if (child.anchorMin() != corner || child.anchorMax() != corner) {
        child.SetAnchors(corner, corner);
    }
    if (child.sizeDelta() != size) {
        child.SetSizeDelta(size);
    }
    Vector2 pivot = child.pivot();
    // Turns a downward offset to the cell's top-left into the upward position of the pivot: pos
    // (10, 20), size (100, 50) and a centred pivot give (60, -45).
    Vector2 anchored{pos.x + size.x * pivot.x, -pos.y - size.y * (1 - pivot.y)};
    if (child.anchoredPosition() != anchored) {
        child.SetAnchoredPosition(anchored);
    }
}

} // namespace

std::vector<RectTransform*> GridLayoutGroup::RectChildren() const
{
    std::vector<RectTransform*> result;
    const GameObject& self = gameObject();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        GameObject& child = self.Child(i);
        // A child about to be destroyed takes no cell, so the ones after it close the gap.
        if (child.IsDestroyPending()) {
            continue;
        }
        auto* rt = child.GetComponent<RectTransform>();
        if (rt && !LayoutElement::IsIgnored(*rt)) {
            result.push_back(rt);
        }
    }
    return result;
}

GridLayoutGroup::Counts GridLayoutGroup::ComputeCounts(std::size_t n) const
{
    int cellCountX = 1;
    int cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        if (n > static_cast<std::size_t>(cellCountX)) {
            cellCountY = CeilDiv(n, cellCountX);
        }
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (n > static_cast<std::size_t>(cellCountY)) {
            cellCountX = CeilDiv(n, cellCountY);
        }
    } else {
        Vector2 size{0, 0};
        if (const auto* rt = GetComponent<RectTransform>()) {
            size = rt->size();
        }
        // n cells have only n - 1 gaps, so one extra spacing makes the division come out even:
        // width 320, cell 100, spacing 10 and no padding give 330.001 / 110, so 3 columns. The
        // 0.001 keeps float error from losing a cell that just fits.
        float w = size.x - padding_.left - padding_.right + spacing_.x + 0.001f;
        float h = size.y - padding_.top - padding_.bottom + spacing_.y + 0.001f;
        float cw = cellSize_.x + spacing_.x;
        float ch = cellSize_.y + spacing_.y;
        // A zero or negative step would break the division; the huge count is cut down to the
        // child count below.
        cellCountX = cw <= 0 ? std::numeric_limits<int>::max() : std::max(1, static_cast<int>(std::floor(w / cw)));
        cellCountY = ch <= 0 ? std::numeric_limits<int>::max() : std::max(1, static_cast<int>(std::floor(h / ch)));
    }
    Counts c;
    // At least 1 even with no children, so the clamps keep a valid range.
    int count = static_cast<int>(std::max<std::size_t>(n, 1));
    if (startAxis_ == StartAxis::Horizontal) {
        c.perMainAxis = std::max(1, std::min(cellCountX, count));
        c.columns = std::clamp(cellCountX, 1, count);
        c.rows = std::clamp(cellCountY, 1, CeilDiv(static_cast<std::size_t>(count), c.perMainAxis));
    } else {
        c.perMainAxis = std::max(1, std::min(cellCountY, count));
        c.rows = std::clamp(cellCountY, 1, count);
        c.columns = std::clamp(cellCountX, 1, CeilDiv(static_cast<std::size_t>(count), c.perMainAxis));
    }
    return c;
}

int GridLayoutGroup::ColumnCount() const { return ComputeCounts(RectChildren().size()).columns; }

int GridLayoutGroup::RowCount() const { return ComputeCounts(RectChildren().size()).rows; }

Vector2 GridLayoutGroup::PreferredSize() const
{
    auto n = RectChildren().size();
    Counts c = ComputeCounts(n);
    // A fixed side reserves its full count even when children are fewer: 2 children under 3 fixed
    // columns still ask for three cells of width. With no children the other side spans 0, while a
    // flexible grid still asks for one cell.
    if (constraint_ == Constraint::FixedColumnCount) {
        c.columns = constraintCount_;
        c.rows = n == 0 ? 0 : CeilDiv(n, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        c.rows = constraintCount_;
        c.columns = n == 0 ? 0 : CeilDiv(n, constraintCount_);
    }
    auto span = [](int cells, float cell, float gap) { return cells <= 0 ? 0.0f : cells * cell + (cells - 1) * gap; };
    return {padding_.left + padding_.right + span(c.columns, cellSize_.x, spacing_.x),
        padding_.top + padding_.bottom + span(c.rows, cellSize_.y, spacing_.y)};
}

void GridLayoutGroup::SetLayoutNow()
{
    auto* self = GetComponent<RectTransform>();
    if (!self) {
        return;
    }
    auto children = RectChildren();
    if (children.empty()) {
        return;
    }
    Counts c = ComputeCounts(children.size());
    Vector2 required{c.columns * cellSize_.x + (c.columns - 1) * spacing_.x,
        c.rows * cellSize_.y + (c.rows - 1) * spacing_.y};
    Vector2 area = self->size();
    int anchor = static_cast<int>(childAlignment_);
    // The anchor's number splits into column and row: 5 gives alignX 1 and alignY 0.5.
    float alignX = static_cast<float>(anchor % 3) * 0.5f;
    float alignY = static_cast<float>(anchor / 3) * 0.5f;
    // The alignment shares out the leftover space: area 400, block 320 and padding 10 on both
    // sides, centred, start at 10 + 60 * 0.5 = 40.
    Vector2 start{padding_.left + (area.x - required.x - padding_.left - padding_.right) * alignX,
        padding_.top + (area.y - required.y - padding_.top - padding_.bottom) * alignY};
    int corner = static_cast<int>(startCorner_);
    // Relies on the order of Corner: odd values are right, 2 and 3 are lower.
    bool fromRight = corner % 2 == 1;
    bool fromBottom = corner / 2 == 1;
    for (std::size_t i = 0; i < children.size(); ++i) {
        int index = static_cast<int>(i);
        int x = 0;
        int y = 0;
        // With 3 per line, index 4 lands at 1, 1 on either axis; index 5 at 2, 1 or 1, 2.
        if (startAxis_ == StartAxis::Horizontal) {
            x = index % c.perMainAxis;
            y = index / c.perMainAxis;
        } else {
            x = index / c.perMainAxis;
            y = index % c.perMainAxis;
        }
        if (fromRight) {
            x = c.columns - 1 - x;
        }
        if (fromBottom) {
            y = c.rows - 1 - y;
        }
        PlaceChild(*children[i],
            {start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x),
                start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y)},
            cellSize_);
    }
}

void GridLayoutGroup::OnEnable()
{
    auto& list = CurrentGrids().list;
    // A second entry would lay the same grid out twice a frame.
    for (const auto& g : list) {
        if (g == this) {
            return;
        }
    }
    list.emplace_back(this);
}

void GridLayoutGroup::OnDisable()
{
    // The list belongs to the runtime, so without one there is nothing to leave.
    if (Runtime::Exists()) {
        std::erase_if(CurrentGrids().list, [this](const Handle<GridLayoutGroup>& g) { return !g || g == this; });
    }
}

} // namespace engine
