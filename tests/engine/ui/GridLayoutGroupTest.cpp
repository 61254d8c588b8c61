/*
 * Checks where a grid layout group puts its children, by converting each cell's anchored position
 * into a top-left offset from the grid and comparing that with column and row arithmetic. The
 * fixture makes an 800 x 700 grid and keeps the cells in creation order. Layout runs either
 * through a whole frame or directly through SetLayoutNow, and settings must be in place before it.
 * The last test checks that a settled grid stops asking for redraws.
 */
#include "engine/ui/GridLayoutGroup.hpp"

#include "WidgetTestScene.hpp"
#include "engine/ui/LayoutElement.hpp"

#include <vector>

namespace {

using engine::GameObject;
using engine::GridLayoutGroup;
using engine::RectTransform;
using engine::Vector2;
using widgets_test::WidgetScene;

class GridLayoutGroupTest : public WidgetScene
{
protected:
    void AddCells(int count)
    {
        for (int i = 0; i < count; ++i) {
            GameObject& cell = GameObject::Create("Cell" + std::to_string(i), &gridObject);
            cells.push_back(&RectTransform::Of(cell));
        }
    }
    // The cell's top-left corner relative to the grid's top-left corner (y down).
    Vector2 TopLeft(int i) const
    {
        // anchoredPosition locates the pivot with y up, so the pivot's share of the size is taken
        // off and y is negated. A 100 x 80 cell with a central pivot at (55, -60) gives x = 55 -
        // 50 = 5 and y = -(-60 + 40) = 20. This holds only while the cell is anchored to the
        // grid's top-left corner.
        const RectTransform& c = *cells[static_cast<std::size_t>(i)];
        Vector2 size = c.sizeDelta();
        return {c.anchoredPosition().x - size.x * c.pivot().x, -(c.anchoredPosition().y + size.y * (1 - c.pivot().y))};
    }

    // Members initialise in declaration order: the canvas must precede the grid object, and that
    // object its component.
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& gridObject = [this]() -> GameObject& {
        GameObject& g = GameObject::Create("Grid", &canvas);
        Place(g, 0, 0, 800, 700);
        return g;
    }();
    GridLayoutGroup& grid = gridObject.AddComponent<GridLayoutGroup>();
    std::vector<RectTransform*> cells;
};

TEST_F(GridLayoutGroupTest, CalendarOfSevenColumns)
{
    grid.SetCellSize({100, 80});
    grid.SetSpacing({10, 5});
    grid.SetPadding({5, 0, 20, 0});
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(7);
    AddCells(31);
    Frame();
    EXPECT_EQ(grid.ColumnCount(), 7);
    EXPECT_EQ(grid.RowCount(), 5);
    // These are the first cell, its neighbour, both sides of the row break, and the last cell.
    // Index 30 is column 2, row 4, hence (5 + 220, 20 + 340) = (225, 360).
    for (int i : {0, 1, 6, 7, 30}) {
        SCOPED_TRACE(i);
        int column = i % 7;
        int row = i / 7;
        EXPECT_EQ(TopLeft(i), (Vector2{5.0f + 110 * column, 20.0f + 85 * row}));
        EXPECT_EQ(cells[static_cast<std::size_t>(i)]->sizeDelta(), (Vector2{100, 80}));
        EXPECT_EQ(cells[static_cast<std::size_t>(i)]->anchorMin(), (Vector2{0, 1}));
    }
    EXPECT_EQ(grid.PreferredSize(), (Vector2{5 + 7 * 100 + 6 * 10, 20 + 5 * 80 + 4 * 5}));
}

TEST_F(GridLayoutGroupTest, StartCornerAxisAndAlignment)
{
    grid.SetCellSize({100, 100});
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(3);
    AddCells(5);

    // The three columns take 300 of the 800 units and stay at the left, so the rightmost cell
    // starts at 200, not at the grid's far edge.
    grid.SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    grid.SetLayoutNow();
    EXPECT_EQ(TopLeft(0), (Vector2{200, 0}));
    EXPECT_EQ(TopLeft(3), (Vector2{200, 100}));

    grid.SetStartCorner(GridLayoutGroup::Corner::LowerLeft);
    grid.SetLayoutNow();
    EXPECT_EQ(TopLeft(0), (Vector2{0, 100})) << "two rows: the first is the lower one";
    EXPECT_EQ(TopLeft(3), (Vector2{0, 0}));

    grid.SetStartCorner(GridLayoutGroup::Corner::UpperLeft);
    // Five cells in three columns need two rows, so cell 2 already opens the second column.
    grid.SetStartAxis(GridLayoutGroup::StartAxis::Vertical);
    grid.SetLayoutNow();
    EXPECT_EQ(TopLeft(1), (Vector2{0, 100})) << "fills down first";
    EXPECT_EQ(TopLeft(2), (Vector2{100, 0}));

    grid.SetStartAxis(GridLayoutGroup::StartAxis::Horizontal);
    grid.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    grid.SetLayoutNow();
    // 300 x 200 of cells centred in 800 x 700.
    EXPECT_EQ(TopLeft(0), (Vector2{250, 250}));
}

TEST_F(GridLayoutGroupTest, FlexibleCountFollowsTheWidthAndSkipsHiddenChildren)
{
    grid.SetCellSize({100, 100});
    grid.SetSpacing({10, 10});
    // Three cells and two gaps need 320; a fourth would need 430.
    Place(gridObject, 0, 0, 340, 700); // room for three columns
    AddCells(5);
    cells[1]->gameObject().SetActive(false);
    cells[2]->gameObject().AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    // Kept so the test can show that layout leaves an ignored child where it was.
    Vector2 ignoredBefore = cells[2]->anchoredPosition();
    Frame();
    EXPECT_EQ(grid.RectChildren().size(), 3u);
    // Indices here count created cells, not grid slots: cells 0, 3 and 4 fill slots 0, 1 and 2.
    EXPECT_EQ(TopLeft(0), (Vector2{0, 0}));
    EXPECT_EQ(TopLeft(3), (Vector2{110, 0})) << "the hidden one takes no cell";
    EXPECT_EQ(TopLeft(4), (Vector2{220, 0}));
    EXPECT_EQ(cells[2]->anchoredPosition(), ignoredBefore);

    GameObject::Create("Late", &gridObject);
    // The late child is the sixth, but takes the fourth slot, which starts the second row at y =
    // 100 + 10.
    cells.push_back(&RectTransform::Of(gridObject.Child(5)));
    Frame();
    EXPECT_EQ(TopLeft(5), (Vector2{0, 110})) << "a child added later is placed by the next frame";
}

TEST_F(GridLayoutGroupTest, IdleLayoutRequestsNoRedraw)
{
    AddCells(4);
    Frame();
    (void)runtime.TakeRedrawRequest();
    Frame();
    EXPECT_FALSE(runtime.TakeRedrawRequest()) << "nothing moved, so nothing to draw";
}

} // namespace
