/*
 * Checks how routines and delays advance with the frames of a Runtime, how they end with their
 * owner, and how Time counts. Runner's coroutines write to a log between waits, and the tests move
 * time by passing a frame length in seconds to Runtime::Frame, so nothing really sleeps.
 * StartRoutine runs a coroutine up to its first wait; later steps happen inside Frame.
 */
#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::GameObject;

class Runner : public engine::Behaviour
{
public:
    std::vector<std::string> log;

    engine::Routine Steps()
    {
        log.push_back("begin");
        co_await engine::NextFrame();
        log.push_back("frame");
        co_await engine::WaitSeconds(1.0);
        log.push_back("game-second");
        co_await engine::WaitRealSeconds(0.5);
        log.push_back("real-half");
    }

    engine::Routine Forever()
    {
        for (;;) {
            co_await engine::NextFrame();
            log.push_back("tick");
        }
    }
};

class RoutineTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so the runtime exists before the object is created
    // and the component added.
    engine::Runtime runtime;
    GameObject& object = GameObject::Create("o");
    Runner& runner = object.AddComponent<Runner>();
};

TEST_F(RoutineTest, WaitsForFramesAndSeconds)
{
    runner.StartRoutine(runner.Steps());
    EXPECT_EQ(runner.log, (std::vector<std::string>{"begin"})) << "runs at once up to the first wait";
    runtime.Frame(0.1f);
    EXPECT_EQ(runner.log.back(), "frame");
    // The one-second wait begins in the frame that logged "frame", and that frame's 0.1 s does not
    // count towards it. Nine more frames make 0.9 s and the tenth completes it.
    for (int i = 0; i < 9; ++i) {
        runtime.Frame(0.1f);
    }
    EXPECT_EQ(runner.log.back(), "frame") << "0.9 s of the second have passed";
    runtime.Frame(0.1f);
    EXPECT_EQ(runner.log.back(), "game-second");
    runtime.Frame(0.5f);
    EXPECT_EQ(runner.log.back(), "real-half");
    EXPECT_EQ(runtime.RoutineCount(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameTimeOnly)
{
    int game = 0;
    int real = 0;
    runner.Delay(1.0f, [&] { ++game; });
    runner.Delay(1.0f, [&] { ++real; }, true);
    engine::Time::SetTimeScale(0);
    // Thirty frames make 3 s of real time but no game time, so only the delay started with true
    // fires, and only once.
    for (int i = 0; i < 30; ++i) {
        runtime.Frame(0.1f);
    }
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(engine::Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 0.1f);
    engine::Time::SetTimeScale(1);
    // The frozen delay was kept, not dropped: ten frames at normal scale supply its full second.
    for (int i = 0; i < 10; ++i) {
        runtime.Frame(0.1f);
    }
    EXPECT_EQ(game, 1);
}

TEST_F(RoutineTest, RoutinesDieWithTheirOwner)
{
    runner.StartRoutine(runner.Forever());
    runtime.Frame(0.016f);
    runtime.Frame(0.016f);
    EXPECT_EQ(runner.log.size(), 2u);

    object.SetActive(false); // deactivation stops routines, as in the engines we follow
    runtime.Frame(0.016f);
    object.SetActive(true);
    runtime.Frame(0.016f);
    // Reactivating the object does not resume the routine, so the log keeps its two ticks.
    EXPECT_EQ(runner.log.size(), 2u);

    int fired = 0;
    runner.StartRoutine(runner.Forever());
    runner.Delay(0.02f, [&] { ++fired; });
    // The delay would have fired in the second frame, at 0.032 s, had its owner lived.
    GameObject::Destroy(&object);
    runtime.Frame(0.016f);
    runtime.Frame(0.016f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(runtime.RoutineCount(), 0u);
}

TEST_F(RoutineTest, StopRoutineById)
{
    auto id = runner.StartRoutine(runner.Forever());
    runtime.Frame(0.016f);
    runner.StopRoutine(id);
    runtime.Frame(0.016f);
    // Forever waits before its first entry, so starting it logs nothing and the single frame
    // before the stop logs one tick.
    EXPECT_EQ(runner.log.size(), 1u);
}

TEST(TimeTest, FrameCountAndTimes)
{
    engine::Runtime runtime;
    runtime.Frame(0.25f);
    runtime.Frame(0.25f);
    EXPECT_EQ(engine::Time::frameCount(), 2);
    // 0.25 and 0.5 are exact in binary, so the sum carries no rounding error.
    EXPECT_DOUBLE_EQ(engine::Time::time(), 0.5);
    EXPECT_DOUBLE_EQ(engine::Time::realtimeSinceStartup(), 0.5);
}

} // namespace
