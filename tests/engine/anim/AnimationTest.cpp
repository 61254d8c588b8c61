/*
 * Drives an Animation component through clips made of keyed curves and reads the result back from
 * the components it writes to: the scale and rotation of a RectTransform and the alpha of a
 * CanvasGroup or an Image. Clips are added to a player on the shared cup object and start either
 * by themselves or through Play. Time moves only by the seconds handed to runtime.Frame, so the
 * expected values are exact points on the curves, found by linear interpolation between the two
 * neighbouring keys.
 */
#include "engine/anim/Animation.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Tweener.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::AnimatedProperty;
using engine::Animation;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::GameObject;
using engine::RectTransform;
using engine::WrapMode;

// Each call builds a new clip, so a test can change or play its own without touching another's.
std::shared_ptr<AnimationClip> RevealClip()
{
    // Grows from 0 to 1.2 and settles on 1; the child "Glow" fades in.
    auto clip = std::make_shared<AnimationClip>("reveal");
    clip->SetScaleCurve("", AnimationCurve{{0, 0}, {0.5f, 1.2f}, {1, 1}});
    clip->SetCurve("", AnimatedProperty::Rotation, AnimationCurve{{0, -90}, {1, 0}});
    clip->SetCurve("Glow", AnimatedProperty::Alpha, AnimationCurve{{0, 0}, {1, 1}});
    // No test creates this child. The curve is here so that playing the clip also proves that a
    // target which cannot be found leaves the other curves working.
    clip->SetCurve("Missing/Child", AnimatedProperty::ScaleX, AnimationCurve{{0, 3}});
    return clip;
}

// The runtime is declared first because members are built in order: it has to exist before
// GameObject::Create is called, and it is destroyed last. The other members are references, so the
// fixture does not own the objects behind them.
class AnimationTest : public ::testing::Test
{
protected:
    engine::Runtime runtime;
    GameObject& cup = GameObject::Create("Cup");
    RectTransform& cupRect = RectTransform::Of(cup);
    GameObject& glow = GameObject::Create("Glow", &cup);
    engine::CanvasGroup& glowGroup = glow.AddComponent<engine::CanvasGroup>();
};

TEST_F(AnimationTest, AutomaticPlayRunsTheDefaultClipOnceAndStopsOnTheLastFrame)
{
    auto& player = cup.AddComponent<Animation>();
    player.AddClip(RevealClip(), "Reveal");
    EXPECT_FALSE(player.isPlaying()) << "starts with the first frame";
    runtime.Frame(0.25f);
    EXPECT_TRUE(player.IsPlaying("Reveal")) << "playAutomatically on, first clip is the default";
    // A quarter of a second is halfway to the key at 0.5, so the scale is half of 1.2, which is
    // 0.6. The frame that starts the clip already advances it by its full length.
    EXPECT_FLOAT_EQ(cupRect.localScale().x, 0.6f);
    EXPECT_FLOAT_EQ(cupRect.localScale().y, 0.6f);
    EXPECT_FLOAT_EQ(glowGroup.alpha(), 0.25f);
    runtime.Frame(0.5f);
    // At 0.75 s the time is halfway between the keys 1.2 and 1, which gives 1.1.
    EXPECT_FLOAT_EQ(cupRect.localScale().x, 1.1f);
    EXPECT_TRUE(player.isPlaying());
    // The total is now 1.25 s, past the last key at 1 s. The clip must clamp to that key instead
    // of extrapolating or leaving the value from the previous frame.
    runtime.Frame(0.5f);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FLOAT_EQ(cupRect.localScale().x, 1) << "once: ends on the last key";
    EXPECT_FLOAT_EQ(cupRect.localRotation(), 0);
    EXPECT_FLOAT_EQ(glowGroup.alpha(), 1);

    // Switched off and on again: plays from the start at once.
    cup.SetActive(false);
    // No frame follows this call, so the checks below see what activation itself wrote: the keys
    // at time 0. The very first start differs, as it waits for a frame.
    cup.SetActive(true);
    EXPECT_TRUE(player.IsPlaying("Reveal"));
    EXPECT_FLOAT_EQ(cupRect.localScale().x, 0) << "the first frame is applied at once";
    EXPECT_FLOAT_EQ(cupRect.localRotation(), -90);
}

TEST_F(AnimationTest, CupRevealFlow)
{
    // Get or add a player, add the clip under a name as the default, no automatic play, play it.
    auto& player = cup.GetOrAddComponent<Animation>();
    player.SetPlayAutomatically(false);
    ASSERT_EQ(player.GetClip("CupShowAnim"), nullptr);
    player.AddClip(RevealClip(), "CupShowAnim");
    // Play without a name uses the clip set here.
    player.SetClip(player.GetClip("CupShowAnim"));
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(player.Play());
    EXPECT_TRUE(player.IsPlaying("CupShowAnim"));
    EXPECT_FALSE(player.IsPlaying("Other"));
    EXPECT_FALSE(player.Play("Other")) << "unknown clip";
    EXPECT_TRUE(player.IsPlaying("CupShowAnim")) << "a failed Play leaves the running clip";
}

TEST_F(AnimationTest, LoopAndPingPongWrap)
{
    auto clip = std::make_shared<AnimationClip>("spin");
    clip->SetCurve("", AnimatedProperty::Rotation, AnimationCurve{{0, 0}, {1, 100}});
    clip->SetWrapMode(WrapMode::Loop);
    auto& player = cup.AddComponent<Animation>();
    player.SetPlayAutomatically(false);
    player.AddClip(clip, "spin");
    ASSERT_TRUE(player.Play("spin"));
    runtime.Frame(1.25f);
    EXPECT_NEAR(cupRect.localRotation(), 25, 1e-3f);
    EXPECT_TRUE(player.isPlaying());
    // The mode set on the player overrides the clip's own Loop and keeps the time already played.
    // At 1.75 s PingPong reads the curve at 2 - 1.75 = 0.25, giving 25, where Loop would read 0.75
    // and give 75.
    player.SetWrapMode(WrapMode::PingPong);
    runtime.Frame(0.5f); // 1.75 s: on the way back
    EXPECT_NEAR(cupRect.localRotation(), 25, 1e-3f);
    player.Stop();
    runtime.Frame(0.5f);
    EXPECT_NEAR(cupRect.localRotation(), 25, 1e-3f) << "stopped: left as it was";
}

TEST_F(AnimationTest, ScaledTimeAndDisabling)
{
    auto& player = cup.AddComponent<Animation>();
    player.SetPlayAutomatically(false);
    player.AddClip(RevealClip(), "Reveal");
    player.Play("Reveal");
    engine::Time::SetTimeScale(0);
    runtime.Frame(0.5f);
    EXPECT_FLOAT_EQ(player.time(), 0) << "game time stopped";
    // The time scale is static state of the engine, so it goes back to 1 before the rest of the
    // test.
    engine::Time::SetTimeScale(1);
    cup.SetActive(false);
    EXPECT_FALSE(player.isPlaying()) << "deactivation stops playback";
    EXPECT_FALSE(player.Play("Reveal")) << "an inactive player cannot start";
    cup.SetActive(true);
    EXPECT_FALSE(player.isPlaying()) << "no automatic play";
}

TEST_F(AnimationTest, AClipWinsOverATweenOfTheSameProperty)
{
    auto clip = std::make_shared<AnimationClip>("hold");
    // Both keys hold 45, so the expected value does not depend on how far the clip has played.
    clip->SetCurve("", AnimatedProperty::Rotation, AnimationCurve{{0, 45}, {10, 45}});
    auto& player = cup.AddComponent<Animation>();
    player.AddClip(clip, "hold");
    engine::Tweener::To<float>([&] { return cupRect.localRotation(); },
        [&](const float& v) { cupRect.SetLocalRotation(v); }, 0, 1);
    runtime.Frame(0.5f);
    EXPECT_FLOAT_EQ(cupRect.localRotation(), 45);
}

TEST_F(AnimationTest, InstantiatedCopyKeepsClipsButNotPlayback)
{
    auto& player = cup.AddComponent<Animation>();
    player.SetPlayAutomatically(false);
    player.AddClip(RevealClip(), "Reveal");
    player.Play("Reveal");
    // The copy is taken while the original is playing, which is what makes the stopped state of
    // the copy worth checking.
    GameObject& copy = GameObject::Instantiate(cup);
    auto* copied = copy.GetComponent<Animation>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetClipCount(), 1);
    EXPECT_FALSE(copied->isPlaying());
    EXPECT_TRUE(copied->Play("Reveal"));
}

TEST_F(AnimationTest, AlphaFallsBackToTheGraphic)
{
    GameObject& icon = GameObject::Create("Icon", &cup);
    auto& image = icon.AddComponent<engine::Image>();
    auto clip = std::make_shared<AnimationClip>("fade");
    // The icon has an Image and no CanvasGroup, so the curve has to end up in the alpha of the
    // image colour. Halfway from 1 to 0 it reads 0.5.
    clip->SetCurve("Icon", AnimatedProperty::Alpha, AnimationCurve{{0, 1}, {1, 0}});
    auto& player = cup.AddComponent<Animation>();
    player.AddClip(clip, "fade");
    runtime.Frame(0.5f);
    EXPECT_FLOAT_EQ(image.color().a, 0.5f);
}

} // namespace
