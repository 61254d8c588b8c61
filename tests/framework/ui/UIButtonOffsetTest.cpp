/*
 * Drives three button effects with simulated pointer events, then checks the button's transform or
 * a target's active flag. The fixture builds one 200 by 200 button; each test adds its own effect
 * and runs a frame before pressing. Thirty frames, half a second at the fixture's step, let a
 * motion finish before its end value is compared.
 */
#include "framework/ui/effects/UIButtonOffset.hpp"

#include "UiTestScene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "framework/ui/effects/UIButtonActivate.hpp"
#include "framework/ui/effects/UIButtonRotation.hpp"

namespace {

using engine::GameObject;

class ButtonEffectsTest : public fwui_test::UiScene
{
protected:
    GameObject& canvas = MakeCanvas("Canvas");
    // Members are initialised in the order of their declaration, so canvas already exists when
    // this lambda makes the button its child.
    GameObject& object = [this]() -> GameObject& {
        GameObject& o = GameObject::Create("Btn", &canvas);
        auto& r = engine::RectTransform::Of(o);
        r.SetSizeDelta({200, 200});
        r.SetLocalPosition({10, 20});
        o.AddComponent<engine::Image>();
        o.AddComponent<engine::Button>();
        return o;
    }();
    engine::RectTransform& rt = engine::RectTransform::Of(object);
    // The canvas centre is (540, 960) and local y grows upward while screen y grows downward, so
    // (10, 20) becomes 540 + 10 = 550 and 960 - 20 = 940.
    const float cx = 550; // the button's centre on screen (top-left origin)
    const float cy = 940;
};

TEST_F(ButtonEffectsTest, OffsetMovesByPressedWhileHeldAndEndsExactlyAtRest)
{
    auto& effect = object.AddComponent<fw::UIButtonOffset>();
    effect.pressed = {6, -4, 0};
    Frame();
    Down(cx, cy);
    Frames(30);
    // Rest (10, 20) plus pressed (6, -4) gives (16, 16).
    EXPECT_NEAR(rt.localPosition().x, 16, 1e-3);
    EXPECT_NEAR(rt.localPosition().y, 16, 1e-3);
    Up(cx, cy);
    Frames(30);
    EXPECT_EQ(rt.localPosition(), engine::Vector2(10, 20));
    // Switched off mid-press: straight back to rest.
    Down(cx, cy);
    // Two frames leave the move under way, so the jump back to rest can be seen.
    Frames(2);
    ASSERT_NE(rt.localPosition(), engine::Vector2(10, 20));
    object.SetActive(false);
    EXPECT_EQ(rt.localPosition(), engine::Vector2(10, 20));
}

TEST_F(ButtonEffectsTest, RotationTurnsWhileHeldAndBack)
{
    auto& effect = object.AddComponent<fw::UIButtonRotation>();
    effect.pressed = {0, 0, 15};
    Frame();
    const float rest = rt.localRotation();
    Down(cx, cy);
    Frames(30);
    EXPECT_NEAR(rt.localRotation(), rest + 15, 1e-3);
    Up(cx, cy);
    Frames(30);
    EXPECT_NEAR(rt.localRotation(), rest, 1e-4);
}

TEST_F(ButtonEffectsTest, ActivateSetsItsTargetOnClickOnly)
{
    GameObject& panel = GameObject::Create("Panel", &canvas);
    auto& effect = object.AddComponent<fw::UIButtonActivate>();
    effect.target = &panel;
    effect.state = false;
    Frame();
    Down(cx, cy);
    Frame();
    EXPECT_TRUE(panel.activeSelf()) << "a press alone is no click";
    Up(cx, cy);
    Frame();
    EXPECT_FALSE(panel.activeSelf());
    effect.state = true;
    Down(cx, cy);
    Frame();
    Up(cx, cy);
    Frame();
    EXPECT_TRUE(panel.activeSelf());
    // A destroyed target is simply nothing to set.
    GameObject::DestroyImmediate(&panel);
    Down(cx, cy);
    Frame();
    Up(cx, cy);
    Frame();
}

} // namespace
