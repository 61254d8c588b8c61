/*
 * Checks where rectangles land once anchors, pivots, offsets, rotation, scale and parent changes
 * are combined. The fixture builds a 1080 x 1920 canvas, and the tests hang panels and children
 * below it, then compare corners, sizes and positions worked out by hand. World coordinates start
 * at the bottom left with y up, while screen coordinates have y down. A separate test at the end
 * runs without the canvas and checks which setter calls ask the runtime for a redraw.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Compares per axis, so a point may be off by eps in both x and y. The default suits direct
// placement; callers pass a wider eps when several rotations and scales add rounding error.
void ExpectNear(Vector2 actual, Vector2 expected, float eps = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

class RectTransformTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The screen size equals the canvas size the tests count on, so one canvas unit is one
        // pixel and the expected world numbers can be read as pixels.
        engine::Screen::SetSize(1080, 1920);
        canvasObject = &GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        canvasObject->AddComponent<engine::CanvasScaler>();
    }

    RectTransform& Make(const char* name, GameObject* parent)
    {
        return RectTransform::Of(GameObject::Create(name, parent));
    }

    // Constructed with the fixture, so it exists before SetUp creates the first GameObject and
    // lives until the test is over.
    engine::Runtime runtime;
    GameObject* canvasObject = nullptr;
};

TEST_F(RectTransformTest, RootCanvasCoversTheScreen)
{
    auto& root = RectTransform::Of(*canvasObject);
    auto corners = root.GetWorldCorners();
    // Corner 0 is the bottom left and corner 2 the top right; these two fix an unrotated rect
    // completely.
    ExpectNear(corners[0], {0, 0});
    ExpectNear(corners[2], {1080, 1920});
    ExpectNear(root.size(), {1080, 1920});
}

struct AnchorCase
{
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    engine::Rect expectedWorld; // x, y (bottom left, y up), width, height
};

class AnchorTest : public RectTransformTest, public ::testing::WithParamInterface<AnchorCase>
{
};

TEST_P(AnchorTest, PlacesTheRectInTheParent)
{
    const AnchorCase& c = GetParam();
    auto& panel = Make("Panel", canvasObject);
    // A 400 x 200 parent centred at (540, 960).
    panel.SetSizeDelta({400, 200});
    // The panel spans x 340 to 740 and y 860 to 1060 in world space, which is the basis for the
    // expected numbers in the table.
    auto& child = Make("Child", &panel.gameObject());
    child.SetAnchors(c.anchorMin, c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetSizeDelta(c.sizeDelta);
    child.SetAnchoredPosition(c.anchoredPosition);
    auto corners = child.GetWorldCorners();
    ExpectNear(corners[0], {c.expectedWorld.x, c.expectedWorld.y});
    ExpectNear(corners[2], {c.expectedWorld.x + c.expectedWorld.width, c.expectedWorld.y + c.expectedWorld.height});
}

// The anchor picks a point in the parent, anchoredPosition moves the pivot away from it, and
// sizeDelta is added to the distance between the anchors. For topLeftPivotTopLeft the anchor is
// (340, 1060), the pivot lands at (350, 1040), and a height of 50 puts the bottom at 990. For
// stretchedWithInsets the size is 400 - 20 by 200 - 40, so 380 x 160 centred in the panel.
INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchorTest,
    ::testing::Values(
        AnchorCase{"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {490, 935, 100, 50}},
        AnchorCase{"topLeftPivotTopLeft", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}, {350, 990, 100, 50}},
        AnchorCase{"bottomRightOffset", {1, 0}, {1, 0}, {1, 0}, {80, 40}, {-5, 5}, {655, 865, 80, 40}},
        AnchorCase{"stretchedWithInsets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {350, 880, 380, 160}},
        AnchorCase{"stretchHorizontallyOnly", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 30}, {0, 10}, {340, 970, 400, 30}},
        AnchorCase{"pivotShiftsRect", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {100, 100}, {0, 0}, {440, 860, 100, 100}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(RectTransformTest, OffsetsFollowUnitySemantics)
{
    auto& panel = Make("Panel", canvasObject);
    panel.SetSizeDelta({400, 200});
    auto& child = Make("Child", &panel.gameObject());
    child.SetAnchors({0, 0}, {1, 1});
    // An off-centre pivot, because the offsets must describe the edges whatever the pivot is.
    child.SetPivot({0.25f, 0.75f});
    child.SetOffsetMin({10, 20});
    child.SetOffsetMax({-30, -40});
    ExpectNear(child.offsetMin(), {10, 20});
    ExpectNear(child.offsetMax(), {-30, -40});
    // The parent is 400 x 200, so the insets leave 400 - 10 - 30 = 360 by 200 - 20 - 40 = 140.
    ExpectNear(child.size(), {360, 140});
    auto corners = child.GetWorldCorners();
    ExpectNear(corners[0], {340 + 10, 860 + 20});
    ExpectNear(corners[2], {740 - 30, 1060 - 40});

    // The second argument is an inset from the top right, so it comes back negated as offsetMax.
    child.StretchToParent({5, 6}, {7, 8});
    ExpectNear(child.offsetMin(), {5, 6});
    ExpectNear(child.offsetMax(), {-7, -8});
}

TEST_F(RectTransformTest, LocalPositionIsRelativeToParentPivot)
{
    auto& panel = Make("Panel", canvasObject);
    panel.SetSizeDelta({400, 200});
    panel.SetPivot({0, 0});
    auto& child = Make("Child", &panel.gameObject());
    child.SetAnchors({1, 1}, {1, 1});
    child.SetAnchoredPosition({-10, -10});
    // The panel's pivot is its bottom left, so the child's anchor sits at (400, 200) and the
    // offset of -10 gives (390, 190). The reverse below subtracts the anchor again: 100 - 400 =
    // -300 and 50 - 200 = -150.
    ExpectNear(child.localPosition(), {390, 190});
    child.SetLocalPosition({100, 50});
    ExpectNear(child.anchoredPosition(), {-300, -150});
}

TEST_F(RectTransformTest, ScreenPointToLocalHonoursRotationAndScale)
{
    auto& panel = Make("Panel", canvasObject);
    panel.SetSizeDelta({200, 100});
    panel.SetAnchoredPosition({100, 0}); // pivot at world (640, 960)
    panel.SetLocalRotation(90);
    panel.SetLocalScale({2, 2});
    // Local +x points up on screen after a 90 degree turn; 2x scale doubles distances.
    // World (640, 960 + 40) is local (20, 0); screen y is flipped: 1920 - 1000 = 920.
    auto local = panel.ScreenPointToLocal({640, 920});
    // Stops the test here when there is no result, since the next line dereferences the optional.
    ASSERT_TRUE(local.has_value());
    ExpectNear(*local, {20, 0});
    // Local (0, 30) is world (640 - 60, 960).
    local = panel.ScreenPointToLocal({580, 960});
    ASSERT_TRUE(local.has_value());
    ExpectNear(*local, {0, 30});
    // The rotated rect is 200 tall and 400 wide... on screen: 200 x 400 (w x h).
    EXPECT_TRUE(panel.Contains({640, 960 - 190}));
    // The half width on screen is 100 * 2 / 2 = 100, so 150 to the side is outside and 90 is
    // inside. Without the rotation the half width would be 200 and both would be inside.
    EXPECT_FALSE(panel.Contains({640 + 150, 960}));
    EXPECT_TRUE(panel.Contains({640 + 90, 960}));

    // A zero scale squeezes the rect to a point and has no inverse, so there is no local point to
    // return and nothing is contained, not even the pivot.
    panel.SetLocalScale({0, 0});
    EXPECT_FALSE(panel.ScreenPointToLocal({640, 960}).has_value());
    EXPECT_FALSE(panel.Contains({640, 960}));
}

TEST_F(RectTransformTest, ReparentKeepsWorldPlacementWhenAsked)
{
    auto& a = Make("A", canvasObject);
    a.SetAnchoredPosition({-200, 300});
    a.SetLocalRotation(30);
    a.SetLocalScale({2, 2});
    auto& b = Make("B", canvasObject);
    b.SetAnchoredPosition({150, -100});
    b.SetLocalRotation(-15);
    auto& child = Make("Child", &a.gameObject());
    child.SetAnchoredPosition({40, 10});
    child.SetSizeDelta({50, 20});
    auto before = child.GetWorldCorners();

    child.gameObject().SetParent(&b.gameObject(), true);
    auto after = child.GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(after[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)], 0.05f);
    }
    // The child's world rotation was 30 degrees, and under a parent at -15 that takes a local 30 -
    // (-15) = 45.
    EXPECT_NEAR(child.localRotation(), 45, 1e-3);

    // Without keepWorld the local values stay and the world placement moves with the parent.
    Vector2 anchored = child.anchoredPosition();
    child.gameObject().SetParent(&a.gameObject(), false);
    ExpectNear(child.anchoredPosition(), anchored);
}

TEST_F(RectTransformTest, ScreenCornersFlipY)
{
    auto& panel = Make("Panel", canvasObject);
    panel.SetAnchors({0, 1}, {0, 1});
    panel.SetPivot({0, 1});
    panel.SetSizeDelta({100, 50});
    auto corners = panel.GetScreenCorners();
    // The panel's top left is world (0, 1920), which becomes screen (0, 0); its bottom right,
    // world (100, 1870), becomes (100, 50).
    ExpectNear(corners[1], {0, 0}); // top left on screen
    ExpectNear(corners[3], {100, 50});
    auto bounds = panel.ScreenBounds();
    EXPECT_FLOAT_EQ(bounds.width, 100);
    EXPECT_FLOAT_EQ(bounds.height, 50);
}

} // namespace

namespace {

TEST(RectTransformRedrawTest, UnchangedValuesRequestNoRedraw)
{
    engine::Runtime runtime;
    auto& rt = engine::RectTransform::Of(engine::GameObject::Create("r"));
    rt.SetSizeDelta({200, 100});
    (void)runtime.TakeRedrawRequest();
    // The request raised by the setup has just been taken, so one found after these calls could
    // only come from them. Each call writes back the value already held.
    rt.SetSizeDelta({200, 100});
    rt.SetAnchoredPosition(rt.anchoredPosition());
    rt.SetAnchors(rt.anchorMin(), rt.anchorMax());
    rt.SetLocalScale(rt.localScale());
    rt.SetLocalRotation(rt.localRotation());
    EXPECT_FALSE(runtime.TakeRedrawRequest());
    rt.SetAnchoredPosition({5, 0});
    EXPECT_TRUE(runtime.TakeRedrawRequest());
}

} // namespace
