#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/ui/TextAnchor.hpp"
#include "engine/ui/Vector2.hpp"

#include <vector>

namespace engine {

class RectTransform;

/// Places its active children in a grid of equal cells, as Unity's grid layout does:
/// cells of `cellSize` with `spacing` between them inside `padding`, filled from
/// `startCorner` along `startAxis`, the block of cells aligned by `childAlignment`.
/// The number of columns (or rows) is fixed by the constraint or follows the width.
/// Children get top-left anchors and the cell size. The layout runs once a frame before
/// drawing (after this frame's destroys) and at once through SetLayoutNow().
class GridLayoutGroup : public Cloneable<GridLayoutGroup, Behaviour>
{
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    struct Padding
    {
        float left = 0;
        float right = 0;
        float top = 0;
        float bottom = 0;
    };

    [[nodiscard]] Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size) { cellSize_ = size; }
    [[nodiscard]] Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing) { spacing_ = spacing; }
    [[nodiscard]] const Padding& padding() const { return padding_; }
    void SetPadding(const Padding& padding) { padding_ = padding; }
    [[nodiscard]] Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner corner) { startCorner_ = corner; }
    [[nodiscard]] StartAxis startAxis() const { return startAxis_; }
    void SetStartAxis(StartAxis axis) { startAxis_ = axis; }
    [[nodiscard]] TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment) { childAlignment_ = alignment; }
    [[nodiscard]] Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint constraint) { constraint_ = constraint; }
    [[nodiscard]] int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int count) { constraintCount_ = count < 1 ? 1 : count; }

    /// The children laid out (active, not ignoring layout), in sibling order.
    [[nodiscard]] std::vector<RectTransform*> RectChildren() const;
    /// Columns and rows the current children take.
    [[nodiscard]] int ColumnCount() const;
    [[nodiscard]] int RowCount() const;
    /// The size the grid needs for its children (padding included).
    [[nodiscard]] Vector2 PreferredSize() const;

    /// Lays the children out now.
    void SetLayoutNow();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Counts
    {
        int columns = 1;
        int rows = 1;
        int perMainAxis = 1;
    };
    [[nodiscard]] Counts ComputeCounts(std::size_t childCount) const;

    Vector2 cellSize_{100, 100};
    Vector2 spacing_{};
    Padding padding_;
    Corner startCorner_ = Corner::UpperLeft;
    StartAxis startAxis_ = StartAxis::Horizontal;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

} // namespace engine
