/*
 * Checks the scale effect on a button whose rest scale is 1.5, so that a return to plain 1 would
 * be noticed. Each test first runs a frame, then presses, hovers over or deactivates the button
 * and compares its scale.
 */
#include "framework/ui/effects/UIButtonScale.hpp"

#include "UiTestScene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

namespace {

using engine::GameObject;

class ButtonScaleTest : public fwui_test::UiScene
{
protected:
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& object = [this]() -> GameObject& {
        GameObject& o = GameObject::Create("Btn", &canvas);
        auto& rt = engine::RectTransform::Of(o);
        rt.SetSizeDelta({200, 200});
        rt.SetLocalScale(1.5f);
        o.AddComponent<engine::Image>();
        o.AddComponent<engine::Button>();
        return o;
    }();
    // Initialised after object, so the scale is already 1.5 when the effect is added.
    fw::UIButtonScale& effect = object.AddComponent<fw::UIButtonScale>();
    engine::RectTransform& rt = engine::RectTransform::Of(object);
    // Without a local offset the button sits in the middle of the 1080 by 1920 screen.
    const float cx = 540;
    const float cy = 960;
};

TEST_F(ButtonScaleTest, QuickPressAndReleaseEndsExactlyAtRest)
{
    Frame(); // Start records the rest scale 1.5
    Down(cx, cy);
    Frame();
    Frame();
    EXPECT_LT(rt.localScale().x, 1.5f) << "the press animation runs";
    Up(cx, cy);
    Frame();
    Frames(20);
    EXPECT_EQ(rt.localScale(), engine::Vector2(1.5f, 1.5f));
}

TEST_F(ButtonScaleTest, HoverGivesTheAbsoluteHoverScale)
{
    Frame();
    MoveTo(cx, cy);
    Frames(20);
    EXPECT_EQ(rt.localScale(), engine::Vector2(1, 1)) << "hover (1,1,1) is absolute, not relative to 1.5";
}

TEST_F(ButtonScaleTest, DisablingMidPressReturnsToRest)
{
    Frame();
    Down(cx, cy);
    Frame();
    Frame();
    ASSERT_NE(rt.localScale().x, 1.5f);
    object.SetActive(false);
    EXPECT_EQ(rt.localScale(), engine::Vector2(1.5f, 1.5f));
    Frames(10);
    object.SetActive(true);
    // Ten frames after switching on again give a leftover tween the chance to move the scale.
    Frames(10);
    EXPECT_EQ(rt.localScale(), engine::Vector2(1.5f, 1.5f)) << "the killed tween does not come back";
}

} // namespace
