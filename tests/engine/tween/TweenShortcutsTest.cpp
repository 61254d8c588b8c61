/*
 * Checks the helper functions that tween properties of UI components: scale, position, rotation,
 * colour, alpha and fill. The fixture builds one image cell under a canvas, and the tests advance
 * the runtime and read the components back. They also cover what ties a tween to its component,
 * namely killing by component and ending when the object is destroyed.
 */
#include "engine/tween/TweenShortcuts.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/TweenRunner.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

class TweenShortcutsTest : public ::testing::Test
{
protected:
    engine::Runtime runtime;
    // Members are built in declaration order: the runtime comes first, then the canvas, then the
    // cell that needs it as parent. The lambda lets the Canvas component be added before the cell
    // is made.
    GameObject& canvas = [] () -> GameObject& {
        GameObject& c = GameObject::Create("Canvas");
        c.AddComponent<engine::Canvas>();
        return c;
    }();
    GameObject& cell = GameObject::Create("Cell", &canvas);
    RectTransform& rect = RectTransform::Of(cell);
    engine::Image& image = cell.AddComponent<engine::Image>();
};

TEST_F(TweenShortcutsTest, TransformTweensMoveScaleAndRotate)
{
    rect.SetLocalScale(5);
    engine::DOScale(rect, 1, 0.7f).SetEase(Ease::OutBounce);
    engine::DOAnchorPos(rect, {100, -50}, 1).SetEase(Ease::Linear);
    engine::DOLocalRotate(rect, 90, 1).SetEase(Ease::Linear);
    // Three tweens share one rect without disturbing each other. The scale is half way through its
    // 0.7 s here; the other two are half way at 0.5, giving 50, -25 and 45 degrees.
    runtime.Frame(0.35f);
    float bounce = engine::EaseValue(Ease::OutBounce, 0.5f);
    EXPECT_NEAR(rect.localScale().x, 5 - 4 * bounce, 1e-4f);
    EXPECT_NEAR(rect.localScale().y, 5 - 4 * bounce, 1e-4f);
    runtime.Frame(0.15f);
    EXPECT_NEAR(rect.anchoredPosition().x, 50, 1e-3f);
    EXPECT_NEAR(rect.anchoredPosition().y, -25, 1e-3f);
    EXPECT_NEAR(rect.localRotation(), 45, 1e-3f);
    runtime.Frame(0.5f);
    EXPECT_EQ(rect.localScale(), (Vector2{1, 1}));
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{100, -50}));
}

TEST_F(TweenShortcutsTest, RevealOfACellCover)
{
    // Cover set white, then after a delay: colour to the tint over 0.15 s, then alpha to 0.
    image.SetColor(Color::white());
    Color tint{0.6f, 0.8f, 1.0f, 1};
    auto& s = engine::Sequence::Create();
    s.AppendInterval(0.07f)
        .Append(engine::DOColor(image, tint, 0.15f).SetEase(Ease::Linear))
        .Append(engine::DOFade(image, 0, 0.15f).SetEase(Ease::Linear))
        .AppendCallback([&] { cell.SetActive(false); });
    // This is 0.075 s into the 0.15 s colour tween, so red is half way from 1 to 0.6.
    runtime.Frame(0.07f + 0.075f);
    EXPECT_NEAR(image.color().r, 0.8f, 1e-4f);
    EXPECT_NEAR(image.color().a, 1.0f, 1e-4f);
    // At 0.295 the fade, which began at 0.22, is half done. The callback is due at 0.37, so the
    // next frame, up to 0.395, passes it.
    runtime.Frame(0.15f);
    EXPECT_NEAR(image.color().a, 0.5f, 1e-3f);
    EXPECT_NEAR(image.color().g, 0.8f, 1e-4f) << "the fade keeps the tinted colour";
    runtime.Frame(0.1f);
    EXPECT_FALSE(cell.activeSelf());
}

TEST_F(TweenShortcutsTest, FadeOfACanvasGroupAndKillByComponent)
{
    auto& group = cell.AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0);
    engine::DOFade(group, 1, 0.2f).SetEase(Ease::Linear);
    engine::DOFillAmount(image, 0, 1).SetEase(Ease::Linear);
    runtime.Frame(0.1f);
    EXPECT_NEAR(group.alpha(), 0.5f, 1e-4f);
    EXPECT_EQ(engine::DOKill(group), 1);
    // The first call removed the group's tween, so nothing is left to count. The fill tween has
    // the image as its target and goes on from 1 to 0.8 after 0.2 s.
    EXPECT_EQ(engine::DOKill(group), 0);
    runtime.Frame(0.1f);
    EXPECT_NEAR(group.alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(image.fillAmount(), 0.8f, 1e-4f) << "other targets keep going";
}

TEST_F(TweenShortcutsTest, DestroyedObjectEndsItsTweensQuietly)
{
    bool completed = false;
    engine::DOAnchorPos(rect, {10, 10}, 1).OnComplete([&] { completed = true; });
    engine::DOFade(image, 0, 1);
    runtime.Frame(0.1f);
    GameObject::Destroy(&cell);
    runtime.Frame(0.1f);
    // This goes past the 1 s both tweens would have needed, so a completion that was merely late
    // would show up here.
    runtime.Frame(1.0f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(engine::TweenRunner::Current().ActiveCount(), 0);
}

} // namespace
