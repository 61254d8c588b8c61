/*
 * Checks a single tween through its life: delay, start, updates, loops, completion and kill. Tests
 * make a tween from a getter, a setter, an end value and a duration, advance the runtime by chosen
 * steps, and compare the value with hand-worked numbers. A tween is freed when it finishes unless
 * auto-kill is off, so tests that look at one afterwards use a handle or turn auto-kill off. Runs
 * with a component as target also check that the tween stops with that component.
 */
#include "engine/tween/Tweener.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/TweenRunner.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Ease;
using engine::Tweener;

// A value that lives on a component, so that tweens can have a real target.
class Holder : public engine::Component
{
public:
    float value = 0;
};

class TweenerTest : public ::testing::Test
{
protected:
    void SetUp() override { engine::Log::SetStderrEnabled(false); }
    void TearDown() override { engine::Log::SetStderrEnabled(true); }

    // Tweens the fixture's own value from whatever it holds at the start. The ease is left at its
    // default, so a test that needs exact values in between sets one.
    Tweener& ValueTo(float end, float duration)
    {
        return Tweener::To<float>([this] { return value; }, [this](const float& v) { value = v; }, end, duration);
    }

    void Frames(int count, float dt)
    {
        for (int i = 0; i < count; ++i) {
            runtime.Frame(dt);
        }
    }

    engine::Runtime runtime;
    float value = 0;
};

TEST_F(TweenerTest, ValuesAtExactTimesForEachEase)
{
    struct Case
    {
        Ease ease;
        float atQuarter;
        float atHalf;
    };
    // Values are 100 times the eased fraction. OutCubic at a quarter is 1 - 0.75^3 = 0.578125, and
    // OutQuad is 1 - 0.75^2 = 0.4375. OutBack is above 100 at half time because it overshoots
    // before settling, so values must not be clamped to the end value.
    const Case cases[] = {
        {Ease::Linear, 25, 50},
        {Ease::OutCubic, 57.8125f, 87.5f},
        {Ease::OutBounce, 47.265625f, 76.5625f},
        {Ease::InQuad, 6.25f, 25},
        {Ease::OutQuad, 43.75f, 75},
        {Ease::InOutSine, 14.64466f, 50},
        {Ease::OutBack, 81.74101f, 108.76975f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EaseName(c.ease));
        // The previous case left 100 here, and a new tween starts from the current value, so
        // without the reset it would have nowhere to go.
        value = 0;
        ValueTo(100, 1).SetEase(c.ease);
        runtime.Frame(0.25f);
        EXPECT_NEAR(value, c.atQuarter, 1e-3f);
        runtime.Frame(0.25f);
        EXPECT_NEAR(value, c.atHalf, 1e-3f);
        runtime.Frame(0.5f);
        EXPECT_EQ(value, 100.0f) << "the end value is exact";
        EXPECT_EQ(engine::TweenRunner::Current().ActiveCount(), 0) << "a finished tween is freed";
    }
}

TEST_F(TweenerTest, StartValueIsReadWhenTheDelayEnds)
{
    auto& t = ValueTo(10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    runtime.Frame(0.25f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(t.Elapsed(), 0.0f);
    value = 6; // changed by someone else during the delay
    // Had the start been read when the tween was made, the result would be 2.5.
    runtime.Frame(0.5f);
    // 0.25 s past the delay: a quarter of the way from 6 to 10.
    EXPECT_NEAR(value, 7.0f, 1e-4f);
}

TEST_F(TweenerTest, ZeroDurationSetsTheEndValueAtOnce)
{
    bool completed = false;
    ValueTo(42, 0).OnComplete([&] { completed = true; });
    EXPECT_EQ(value, 42.0f) << "set when made, before any frame";
    // The value changes inside To, before OnComplete has been attached, so completion has to wait
    // for a frame or the callback would be missed.
    EXPECT_FALSE(completed);
    runtime.Frame(1.0f / 60);
    EXPECT_TRUE(completed);
    EXPECT_EQ(engine::TweenRunner::Current().ActiveCount(), 0);

    value = 0;
    ValueTo(-5, -1.0f);
    EXPECT_EQ(value, -5.0f) << "a negative duration counts as zero";

    value = 1;
    // SetDelay runs after To has returned, yet the value must read 1 again although a plain
    // ValueTo(9, 0) sets 9 at once.
    ValueTo(9, 0).SetDelay(0.5f);
    EXPECT_EQ(value, 1.0f) << "a delay moves the instant change to its end";
    runtime.Frame(0.4f);
    EXPECT_EQ(value, 1.0f);
    runtime.Frame(0.2f);
    EXPECT_EQ(value, 9.0f);
}

TEST_F(TweenerTest, CallbacksRunInLifeCycleOrder)
{
    std::vector<std::string> log;
    ValueTo(1, 0.5f)
        .SetDelay(0.1f)
        .OnStart([&] { log.push_back("start"); })
        .OnUpdate([&] { log.push_back("update"); })
        .OnComplete([&] { log.push_back("complete"); })
        .OnKill([&] { log.push_back("kill"); });
    runtime.Frame(0.05f);
    EXPECT_TRUE(log.empty()) << "still in the delay";
    // The clock passes the 0.1 s delay here, giving start and the first update. The next frame
    // gives the last update, complete and kill, and the one after that must add nothing.
    runtime.Frame(0.1f);
    runtime.Frame(1.0f);
    runtime.Frame(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "update", "complete", "kill"}));
}

TEST_F(TweenerTest, KillByTargetStopsOnlyThatTargetsTweens)
{
    // Both holders sit on one object, which shows that a target is the component and not the
    // object that carries it.
    auto& object = engine::GameObject::Create("o");
    auto& a = object.AddComponent<Holder>();
    auto& b = object.AddComponent<Holder>();
    bool aCompleted = false;
    Tweener::To<float>(a, [&] { return a.value; }, [&](const float& v) { a.value = v; }, 10, 1)
        .SetEase(Ease::Linear)
        .OnComplete([&] { aCompleted = true; });
    Tweener::To<float>(b, [&] { return b.value; }, [&](const float& v) { b.value = v; }, 10, 1).SetEase(Ease::Linear);
    runtime.Frame(0.5f);
    auto& runner = engine::TweenRunner::Current();
    EXPECT_TRUE(runner.IsTweening(a));
    EXPECT_EQ(runner.Kill(a), 1);
    EXPECT_FALSE(runner.IsTweening(a));
    EXPECT_TRUE(runner.IsTweening(b));
    runtime.Frame(0.25f);
    EXPECT_FLOAT_EQ(a.value, 5) << "a killed tween leaves the value where it was";
    EXPECT_FLOAT_EQ(b.value, 7.5f);
    EXPECT_FALSE(aCompleted) << "a plain kill does not complete";

    // Killing with completion jumps to the end.
    Tweener::To<float>(a, [&] { return a.value; }, [&](const float& v) { a.value = v; }, 20, 1)
        .OnComplete([&] { aCompleted = true; });
    // No frame runs between making this tween and killing it, so the end value and the callback
    // must come from Kill itself.
    EXPECT_EQ(runner.Kill(a, true), 1);
    EXPECT_FLOAT_EQ(a.value, 20);
    EXPECT_TRUE(aCompleted);
}

TEST_F(TweenerTest, DestroyedTargetEndsQuietly)
{
    auto& object = engine::GameObject::Create("o");
    auto* holder = &object.AddComponent<Holder>();
    int setterCalls = 0;
    bool completed = false;
    bool killCallback = false;
    // The handle empties when the tween is freed, which a plain pointer could not show.
    engine::Handle<engine::Tween> handle = &Tweener::To<float>(
        *holder, [holder] { return holder->value; },
        [holder, &setterCalls](const float& v) {
            ++setterCalls;
            holder->value = v;
        },
        1, 1)
                                               .OnComplete([&] { completed = true; })
                                               .OnKill([&] { killCallback = true; });
    runtime.Frame(0.1f);
    int callsBefore = setterCalls;
    engine::GameObject::Destroy(&object);
    runtime.Frame(0.1f); // the object is freed at the end of this frame
    runtime.Frame(0.1f);
    // This is longer than the tween's 1 s, so a tween that had survived would complete here and
    // call the setter.
    runtime.Frame(2.0f);
    EXPECT_LE(setterCalls, callsBefore + 1) << "the setter is not called on a freed target";
    EXPECT_FALSE(completed);
    EXPECT_FALSE(killCallback);
    EXPECT_FALSE(handle) << "the tween is gone";
}

TEST_F(TweenerTest, TimeScaleZeroFreezesScaledTweensOnly)
{
    float scaled = 0;
    float unscaled = 0;
    Tweener::To<float>([&] { return scaled; }, [&](const float& v) { scaled = v; }, 1, 1).SetEase(Ease::Linear);
    Tweener::To<float>([&] { return unscaled; }, [&](const float& v) { unscaled = v; }, 1, 1)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    engine::Time::SetTimeScale(0);
    runtime.Frame(0.5f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    engine::Time::SetTimeScale(2);
    // At scale 2 this frame adds 0.5 s of scaled time, while the unscaled tween goes from 0.5 to
    // 0.75.
    runtime.Frame(0.25f);
    EXPECT_FLOAT_EQ(scaled, 0.5f) << "scaled time runs at twice the real pace";
    EXPECT_FLOAT_EQ(unscaled, 0.75f);
    // The scale is set through a static call and not on the fixture, so it is put back to normal.
    engine::Time::SetTimeScale(1);
}

TEST_F(TweenerTest, LoopsRestartAndYoyo)
{
    float restart = 0;
    float yoyo = 0;
    int steps = 0;
    bool done = false;
    Tweener::To<float>([&] { return restart; }, [&](const float& v) { restart = v; }, 10, 1)
        .SetEase(Ease::Linear)
        .SetLoops(-1);
    Tweener::To<float>([&] { return yoyo; }, [&](const float& v) { yoyo = v; }, 10, 1)
        .SetEase(Ease::Linear)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { done = true; });
    runtime.Frame(0.25f);
    EXPECT_FLOAT_EQ(restart, 2.5f);
    EXPECT_FLOAT_EQ(yoyo, 2.5f);
    // At 1.25 both are a quarter into their second loop: the restarting one is at 2.5 and the yoyo
    // has come back from 10 to 7.5.
    runtime.Frame(1.0f);
    EXPECT_FLOAT_EQ(restart, 2.5f) << "second loop starts over";
    EXPECT_FLOAT_EQ(yoyo, 7.5f) << "second loop runs back";
    EXPECT_EQ(steps, 1);
    runtime.Frame(1.0f);
    EXPECT_FLOAT_EQ(yoyo, 0) << "a yoyo of two loops ends where it began";
    EXPECT_TRUE(done);
    // The last loop counts as a step too, besides completing the tween.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(engine::TweenRunner::Current().ActiveCount(), 1) << "the endless one stays";
}

TEST_F(TweenerTest, PauseRestartAndRelative)
{
    value = 5;
    // Auto-kill has to be off because t is used after the tween completes; otherwise the reference
    // would point to a freed tween.
    auto& t = ValueTo(10, 1).SetEase(Ease::Linear).SetRelative().SetAutoKill(false);
    runtime.Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 10) << "relative: from 5 by +10";
    t.Pause();
    // Paused time does not count, so after Play the tween still needs its remaining 0.5 s to reach
    // 15.
    runtime.Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 10);
    t.Play();
    runtime.Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 15);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive()) << "auto-kill off keeps it";
    t.Restart();
    EXPECT_FLOAT_EQ(value, 5) << "back to the start value read first";
    runtime.Frame(0.25f);
    EXPECT_FLOAT_EQ(value, 7.5f);
    // Goto applies the value at once, 5 + 0.9 * 10 = 14, and leaves the tween paused.
    t.Goto(0.9f);
    EXPECT_FLOAT_EQ(value, 14);
    EXPECT_FALSE(t.IsPlaying());
    engine::Handle<engine::Tween> handle = &t;
    t.Kill();
    EXPECT_FALSE(handle) << "killed from outside any tween: freed at once";
}

TEST_F(TweenerTest, CallbackMayKillItsOwnTweenAndMakeNewOnes)
{
    engine::Handle<engine::Tween> self;
    int made = 0;
    // The callback goes on using its captures after Kill, so its closure has to outlive that call.
    // The handle is filled in before the first frame, which is when the callback first reads it.
    self = &ValueTo(1, 0.5f).OnUpdate([&] {
        self->Kill();
        ++made;
        ValueTo(2, 0.5f).SetEase(Ease::Linear);
    });
    runtime.Frame(0.1f);
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(self);
    float before = value;
    runtime.Frame(0.25f);
    EXPECT_GT(value, before) << "the tween made in a callback runs from the next frame";
}

TEST_F(TweenerTest, RequestsARedrawWhileRunning)
{
    runtime.Frame(0.1f);
    (void)runtime.TakeRedrawRequest();
    ValueTo(1, 1);
    runtime.Frame(0.1f);
    EXPECT_TRUE(runtime.TakeRedrawRequest());
}

// Leaves its tween running at the end. The test below would find it if a runner were shared
// between fixtures, since each test gets a new runtime.
TEST_F(TweenerTest, EachRuntimeHasItsOwnRunner)
{
    ValueTo(1, 1);
    EXPECT_EQ(engine::TweenRunner::Current().ActiveCount(), 1);
}

TEST_F(TweenerTest, AFreshRuntimeStartsWithNoTweens)
{
    EXPECT_EQ(engine::TweenRunner::Current().ActiveCount(), 0);
}

} // namespace
