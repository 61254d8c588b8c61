#include "engine/core/MainLoop.hpp"

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

class Probe : public engine::Behaviour
{
};

class MainLoopTest : public ::testing::Test
{
protected:
    engine::Runtime runtime;
    std::vector<double> waits; // what the loop asked the waiter for

    MainLoopTest()
    {
        runtime.SetEventWaiter([this](double seconds) {
            waits.push_back(seconds);
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        });
    }

    void Run(std::int64_t frames, double idleTick = 0.3)
    {
        engine::MainLoop loop(runtime);
        engine::MainLoop::Options options;
        options.maxFrames = frames;
        options.idleTick = idleTick;
        loop.Run(options);
    }
};

TEST_F(MainLoopTest, AnIdleLoopWaitsAndKeepsTheWaitedTime)
{
    Run(4);
    // The first frame drew (a new runtime asks for a redraw); the later ones found nothing to do.
    ASSERT_GE(waits.size(), 2u);
    for (double w : waits) {
        EXPECT_GT(w, 0.2);
        EXPECT_LE(w, 0.3);
    }
    // Waited time is real time: the stall clamp (0.25 s a frame) must not eat it.
    EXPECT_GT(engine::Time::unscaledDeltaTime(), 0.25f);
}

TEST_F(MainLoopTest, TheNextTimedRoutineCutsTheWaitShort)
{
    auto& probe = engine::GameObject::Create("Probe").AddComponent<Probe>();
    bool ran = false;
    probe.Delay(0.1f, [&] { ran = true; }, true);
    Run(3, 0.3);
    ASSERT_FALSE(waits.empty());
    EXPECT_LE(waits.front(), 0.1);
    EXPECT_TRUE(ran);
}

TEST_F(MainLoopTest, ARequestedFrameCutsTheWaitShortOnce)
{
    runtime.Frame(0.016f);
    runtime.RequestFrameIn(0.05);
    runtime.RequestFrameIn(0.2); // a later ask does not push the earlier one back
    Run(3, 0.3);
    ASSERT_GE(waits.size(), 2u);
    EXPECT_LE(waits[0], 0.05);
    EXPECT_GT(waits[1], 0.2); // asked once: the next wait is the idle tick again
}

TEST_F(MainLoopTest, WorkUnderWayKeepsFramesComing)
{
    int id = runtime.AddSystem(engine::FrameSystem::Tweens, [this] { runtime.KeepAwake(); });
    Run(5);
    runtime.RemoveSystem(id);
    EXPECT_TRUE(waits.empty());
}

TEST_F(MainLoopTest, ARunForSomeSecondsEndsWithinThemEvenWithLongIdleWaits)
{
    engine::MainLoop loop(runtime);
    engine::MainLoop::Options options;
    options.maxSeconds = 0.4;
    options.idleTick = 30;
    auto start = std::chrono::steady_clock::now();
    loop.Run(options);
    ASSERT_FALSE(waits.empty());
    for (double w : waits) {
        EXPECT_LE(w, 0.4); // clipped to the time left, never the 30 s tick
    }
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
}

} // namespace
