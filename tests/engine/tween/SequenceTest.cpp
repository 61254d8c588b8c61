/*
 * Checks how a sequence lays tweens, gaps and callbacks out on one timeline and plays them as
 * frames advance. A test builds the sequence in a chain, moves time with runtime.Frame, then
 * compares floats, flags or a shared log of strings with values worked out by hand. Building has
 * to come before the first frame, because a started sequence refuses new items. A tween that has
 * been added belongs to its sequence and can no longer be killed by itself.
 */
#include "engine/tween/Sequence.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/tween/TweenRunner.hpp"
#include "engine/tween/Tweener.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Ease;
using engine::Sequence;
using engine::Tweener;

class Holder : public engine::Component
{
public:
    float value = 0;
};

class SequenceTest : public ::testing::Test
{
protected:
    void SetUp() override { engine::Log::SetStderrEnabled(false); }
    void TearDown() override { engine::Log::SetStderrEnabled(true); }

    // The tween reads and writes v by reference, so v must outlive it. Linear easing makes an
    // expected value a plain fraction of the way.
    Tweener& Linear(float& v, float end, float duration)
    {
        return Tweener::To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, end, duration)
            .SetEase(Ease::Linear);
    }

    engine::Runtime runtime;
    std::vector<std::string> log;
};

// The timeline is begin at 0, a from 0 to 0.5, between at 0.5, a gap to 0.75, then b to 1.25. The
// inserted callback sits at 0.1 and adds no length. Callbacks must follow this timeline, not the
// order in which they were added.
TEST_F(SequenceTest, CallbacksAndTweensRunInTimelineOrderEvenInOneBigStep)
{
    float a = 0;
    float b = 0;
    auto& s = Sequence::Create();
    s.AppendCallback([&] { log.push_back("begin"); })
        .Append(Linear(a, 1, 0.5f).OnComplete([&] { log.push_back("a done"); }))
        .AppendCallback([&] { log.push_back("between"); })
        .AppendInterval(0.25f)
        .Append(Linear(b, 1, 0.5f).OnStart([&] { log.push_back("b start"); }))
        .InsertCallback(0.1f, [&] { log.push_back("at 0.1"); })
        .OnComplete([&] { log.push_back("sequence done"); });
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
    runtime.Frame(10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "at 0.1", "a done", "between", "b start", "sequence done"}));
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
}

TEST_F(SequenceTest, AppendedTweensChainFromEachOthersEnd)
{
    // The finish flight of the daily panel: shrink, then move, then a callback.
    float scale = 5;
    float x = 0;
    bool landed = false;
    auto& s = Sequence::Create();
    s.Append(Tweener::To<float>([&] { return scale; }, [&](const float& v) { scale = v; }, 1, 0.7f)
                 .SetEase(Ease::OutBounce))
        .Append(Linear(x, 100, 0.7f))
        .Append(Linear(x, 50, 0.2f)) // starts from where the previous one ended
        .AppendCallback([&] { landed = true; });
    runtime.Frame(0.35f);
    EXPECT_NEAR(scale, 5 - 4 * engine::EaseValue(Ease::OutBounce, 0.5f), 1e-4f);
    EXPECT_EQ(x, 0.0f);
    // The clock is now 1.05: the first child ended at 0.7 and the second is 0.35 s into its 0.7 s,
    // so x is 50.
    runtime.Frame(0.7f);
    EXPECT_EQ(scale, 1.0f);
    EXPECT_NEAR(x, 50, 1e-3f);
    runtime.Frame(0.45f);
    EXPECT_NEAR(x, 75, 1e-3f) << "the third tween read 100 as its start";
    EXPECT_FALSE(landed);
    runtime.Frame(0.2f);
    EXPECT_TRUE(landed);
}

TEST_F(SequenceTest, JoinInsertAndDelayedChildren)
{
    float a = 0;
    float b = 0;
    float c = 0;
    auto& s = Sequence::Create();
    // a runs from 0 to 1 and b from 0 to 0.5. c goes in at 0.5 but waits 0.25, so it runs from
    // 0.75 to 1.25 and is half done at 1.
    s.Append(Linear(a, 1, 1)).Join(Linear(b, 1, 0.5f)).Insert(0.5f, Linear(c, 1, 0.5f).SetDelay(0.25f));
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f) << "a child's delay becomes a gap in the timeline";
    runtime.Frame(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1.0f) << "joined: ran alongside the first";
    EXPECT_EQ(c, 0.0f);
    runtime.Frame(0.5f);
    EXPECT_FLOAT_EQ(c, 0.5f);
}

TEST_F(SequenceTest, PrependShiftsEverything)
{
    float a = 0;
    float b = 0;
    auto& s = Sequence::Create();
    // The last prepend ends up first: the 0.5 s gap, then b from 0.5 to 1, then a from 1 to 2. The
    // checks at 0.75 and 1.5 fall half way through b and a.
    s.Append(Linear(a, 1, 1)).Prepend(Linear(b, 1, 0.5f)).PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    runtime.Frame(0.75f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(a, 0.0f);
    runtime.Frame(0.75f);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, TipFadeRestartsWhenKilledAndMadeAgain)
{
    // Fade in 0.2 s, hold 1.2 s, fade out 0.6 s, then hide; a second tip restarts it.
    float alpha = 0;
    bool hidden = false;
    engine::Handle<Sequence> running;
    auto show = [&] {
        if (running) {
            // The old sequence has to go before the reset below, or two sequences would write
            // alpha.
            running->Kill();
        }
        alpha = 0;
        hidden = false;
        auto& s = Sequence::Create();
        s.Append(Linear(alpha, 1, 0.2f)).AppendInterval(1.2f).Append(Linear(alpha, 0, 0.6f)).AppendCallback([&] {
            hidden = true;
        });
        running = &s;
    };
    show();
    runtime.Frame(1.0f);
    EXPECT_EQ(alpha, 1.0f);
    show();
    runtime.Frame(1.0f);
    EXPECT_EQ(alpha, 1.0f) << "the first sequence no longer fades";
    // The second run is now at 1.7 and its fade out began at 1.4, so 0.3 of 0.6 s leaves alpha at
    // 0.5.
    runtime.Frame(0.7f);
    EXPECT_NEAR(alpha, 0.5f, 1e-4f);
    EXPECT_FALSE(hidden);
    runtime.Frame(0.3f);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(running);
}

TEST_F(SequenceTest, DestroyedTargetOfAChildEndsTheWholeSequenceQuietly)
{
    auto& object = engine::GameObject::Create("o");
    auto* holder = &object.AddComponent<Holder>();
    bool callback = false;
    auto& s = Sequence::Create();
    s.AppendInterval(0.5f)
        .Append(Tweener::To<float>(*holder, [holder] { return holder->value; },
            [holder](const float& v) { holder->value = v; }, 1, 1))
        .AppendCallback([&] { callback = true; });
    engine::Handle<Sequence> handle = &s;
    runtime.Frame(0.25f);
    // The object goes at 0.25, while the tween on it still waits for its start at 0.5. The 5 s
    // frame then passes the whole timeline, so a surviving sequence would fire the callback.
    engine::GameObject::Destroy(&object);
    runtime.Frame(0.1f);
    runtime.Frame(5.0f);
    EXPECT_FALSE(callback);
    EXPECT_FALSE(handle);
}

TEST_F(SequenceTest, LoopsReplayCallbacksAndRewindChildren)
{
    float a = 0;
    int calls = 0;
    auto& s = Sequence::Create();
    s.Append(Linear(a, 10, 1)).AppendCallback([&] { ++calls; }).SetLoops(3);
    // The first loop has ended and the second is half way. The 5 s frame below is longer than the
    // 1.5 s left, and the surplus must not add a fourth call.
    runtime.Frame(1.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(a, 5) << "restarted from the start value";
    runtime.Frame(5.0f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(a, 10.0f);
}

TEST_F(SequenceTest, SequenceEaseAndNesting)
{
    float a = 0;
    auto& inner = Sequence::Create();
    inner.Append(Linear(a, 1, 1));
    auto& outer = Sequence::Create();
    outer.AppendInterval(1).Append(inner);
    runtime.Frame(1.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    outer.SetEase(Ease::InQuad); // too late to add items, but not to ease
    runtime.Frame(0.5f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(engine::TweenRunner::Current().ActiveCount(), 0);

    float b = 0;
    auto& eased = Sequence::Create();
    // The sequence's ease bends the time its child sees: 0.5 becomes 0.25, which the linear child
    // turns into 0.25.
    eased.Append(Linear(b, 1, 1)).SetEase(Ease::InQuad);
    runtime.Frame(0.5f);
    EXPECT_FLOAT_EQ(b, 0.25f);
}

TEST_F(SequenceTest, MisuseIsLoggedAndIgnored)
{
    engine::LogCapture capture;
    float a = 0;
    auto& s = Sequence::Create();
    auto& child = Linear(a, 1, 1);
    s.Append(child);
    s.Append(child); // already owned
    s.Append(s);     // itself
    child.Kill();    // nested: only the sequence can be killed
    runtime.Frame(0.5f);
    s.AppendInterval(1); // started
    // The four are the second Append, the self Append, the nested Kill and the late interval.
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 4);
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, CompleteRunsEveryRemainingCallback)
{
    float a = 0;
    auto& s = Sequence::Create();
    s.Append(Linear(a, 1, 1)).AppendCallback([&] { log.push_back("end"); }).OnComplete([&] { log.push_back("done"); });
    // No frame has run yet, so Complete has to bring the child to its end and fire the callback
    // before OnComplete.
    s.Complete();
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"end", "done"}));
}

} // namespace
