#include "engine/host/HostRegistry.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/MainLoop.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/host/HostException.hpp"
#include "engine/host/HostProxy.hpp"
#include "tests/support/ExpectLogError.hpp"

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <thread>

namespace engine {
namespace {

// A fake host in the shape the game's bridge expects: an activity class that names the bridge
// class, a bridge class that maps function ids to method names, and a bridge object that keeps
// the game's listener and answers through it on the main loop.
class FakeBridge : public HostObject
{
public:
    explicit FakeBridge(HostRegistry& registry) : registry_(registry) {}
    std::string ClassName() const override { return "com.calmgrid.Bridge"; }
    HostValue Call(std::string_view method, const HostArgs& args) override
    {
        if (method == "setCallback") {
            CheckHostArgs("com.calmgrid.Bridge.setCallback", args, {HostType::Object});
            listener_ = args[0].AsObject();
            return {};
        }
        if (method == "init") {
            CheckHostArgs("com.calmgrid.Bridge.init", args, {HostType::Int});
            registry_.Post([listener = listener_, id = args[0].AsInt()] {
                listener->Call("onCallback", {id, "{\"Config\":{}}"});
            });
            return {};
        }
        throw HostException("host class com.calmgrid.Bridge has no method " + std::string(method));
    }
    HostValue Get(std::string_view field) const override
    {
        throw HostException("host class com.calmgrid.Bridge has no field " + std::string(field));
    }

    HostObjectPtr listener_;

private:
    HostRegistry& registry_;
};

class HostRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Log::SetStderrEnabled(false);
        auto& activity = registry_.Register("com.calmgrid.sudoku.AppActivity");
        activity.AddStatic("loadAll", [this](const HostArgs&) {
            loaded_ = true;
            return HostValue();
        });
        activity.AddStatic("getV", [](const HostArgs& args) {
            CheckHostArgs("com.calmgrid.sudoku.AppActivity.getV", args, {HostType::Int});
            return args[0].AsInt() == 2 ? HostValue("com.calmgrid.Bridge")
                                        : HostValue("com.calmgrid.Listener");
        });
        auto& bridgeClass = registry_.Register("com.calmgrid.Bridge");
        bridgeClass.AddStatic("getFunc", [](const HostArgs& args) {
            switch (args.at(0).AsInt()) {
            case 0:
                return HostValue("ins");
            case 1:
                return HostValue("setCallback");
            case 10:
                return HostValue("init");
            case 3:
                return HostValue("");
            default:
                return HostValue();
            }
        });
        bridgeClass.AddStatic("ins", [this](const HostArgs&) {
            if (!bridge_) {
                bridge_ = std::make_shared<FakeBridge>(registry_);
            }
            return HostValue(bridge_);
        });
    }
    void TearDown() override { Log::SetStderrEnabled(true); }

    HostRegistry registry_;
    std::shared_ptr<FakeBridge> bridge_;
    bool loaded_ = false;
};

TEST_F(HostRegistryTest, BridgeDiscoveryCallsAndListenerAnswers)
{
    HostClass& activity = registry_.FindClass("com.calmgrid.sudoku.AppActivity");
    activity.CallStatic("loadAll");
    EXPECT_TRUE(loaded_);
    HostClass& bridgeClass = registry_.FindClass(activity.CallStatic("getV", {2}).AsString());
    HostObjectPtr ins = bridgeClass.CallStatic(bridgeClass.CallStatic("getFunc", {0}).AsString()).AsObject();
    ASSERT_NE(ins, nullptr);
    EXPECT_EQ(ins->ClassName(), "com.calmgrid.Bridge");
    EXPECT_TRUE(bridgeClass.CallStatic("getFunc", {3}).AsString().empty());
    EXPECT_TRUE(bridgeClass.CallStatic("getFunc", {99}).IsNull());

    std::vector<std::pair<int, std::string>> answers;
    auto listener = std::make_shared<HostProxy>(activity.CallStatic("getV", {3}).AsString());
    listener->On("onCallback", [&](const HostArgs& args) {
        answers.emplace_back(args.at(0).AsInt(), args.at(1).AsString());
    });
    ins->Call("setCallback", {listener});
    ins->Call("init", {1});
    EXPECT_TRUE(answers.empty()); // the answer waits for the main loop
    EXPECT_EQ(registry_.Pump(), 1);
    EXPECT_EQ(answers, (std::vector<std::pair<int, std::string>>{{1, "{\"Config\":{}}"}}));
    EXPECT_EQ(registry_.Pump(), 0);
}

TEST_F(HostRegistryTest, MissingClassThrowsAndTryFindGivesNull)
{
    EXPECT_EQ(registry_.TryFindClass("com.calmgrid.Missing"), nullptr);
    try {
        (void)registry_.FindClass("com.calmgrid.Missing");
        FAIL() << "no exception";
    } catch (const HostException& error) {
        EXPECT_STREQ(error.what(), "host class com.calmgrid.Missing not found");
    }
    // Names are exact, as class names on the host are.
    EXPECT_EQ(registry_.TryFindClass("com.calmgrid.bridge"), nullptr);
}

TEST_F(HostRegistryTest, RegistryOwnsClassesAndObjectsAreShared)
{
    HostClass* bridgeClass = &registry_.FindClass("com.calmgrid.Bridge");
    for (int i = 0; i < 50; ++i) {
        registry_.Register("com.example.Filler" + std::to_string(i));
    }
    EXPECT_EQ(&registry_.FindClass("com.calmgrid.Bridge"), bridgeClass); // references stay put
    EXPECT_THROW(registry_.Register("com.calmgrid.Bridge"), HostException);

    // The host keeps the listener alive after the game drops its own reference.
    std::weak_ptr<HostProxy> watch;
    {
        auto listener = std::make_shared<HostProxy>("com.calmgrid.Listener");
        watch = listener;
        bridgeClass->CallStatic("ins").AsObject()->Call("setCallback", {listener});
    }
    EXPECT_FALSE(watch.expired());
    bridge_->listener_.reset();
    EXPECT_TRUE(watch.expired());

    registry_.Clear();
    EXPECT_EQ(registry_.TryFindClass("com.calmgrid.Bridge"), nullptr);
}

TEST_F(HostRegistryTest, PumpRunsInOrderAndDefersTasksPostedDuringIt)
{
    std::vector<int> order;
    registry_.Post([&] { order.push_back(1); });
    registry_.Post([&] {
        order.push_back(2);
        registry_.Post([&] { order.push_back(4); });
    });
    registry_.Post([&] { order.push_back(3); });
    EXPECT_EQ(registry_.Pump(), 3);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(registry_.Pump(), 1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(HostRegistryTest, FailingAnswerIsLoggedAndTheRestStillRun)
{
    tests::ExpectLogError claim("has no method onCallback");
    LogCapture log;
    bool after = false;
    // The listener lacks the method the host calls: the answer fails, the loop goes on.
    auto listener = std::make_shared<HostProxy>("com.calmgrid.Listener");
    auto ins = registry_.FindClass("com.calmgrid.Bridge").CallStatic("ins").AsObject();
    ins->Call("setCallback", {listener});
    ins->Call("init", {7});
    registry_.Post([&] { after = true; });
    EXPECT_EQ(registry_.Pump(), 2);
    EXPECT_TRUE(after);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "listener com.calmgrid.Listener has no method onCallback"));
}

TEST_F(HostRegistryTest, AnswersPostedFromAnotherThreadRunOnThePumpingThread)
{
    std::thread::id ranOn;
    std::thread host([&] { registry_.Post([&] { ranOn = std::this_thread::get_id(); }); });
    host.join();
    EXPECT_EQ(registry_.Pump(), 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// The runtime's registry runs a posted answer in the next frame, once; a new runtime starts
// with no classes and no queued answers.
TEST(RuntimeHostRegistryTest, RunsAnswersOnceAFrameAndDiesWithTheRuntime)
{
    int runs = 0;
    {
        Runtime runtime;
        HostRegistry& registry = HostRegistry::Current();
        EXPECT_EQ(&registry, &runtime.Get<HostRegistry>());
        registry.Register("com.calmgrid.Left");
        registry.Post([&runs] { ++runs; });
        EXPECT_EQ(runs, 0);
        runtime.Frame(1.0f / 60);
        EXPECT_EQ(runs, 1);
        runtime.Frame(1.0f / 60);
        EXPECT_EQ(runs, 1);
        registry.Post([&runs] { runs += 10; }); // never pumped: the runtime ends first
    }
    Runtime next;
    EXPECT_EQ(HostRegistry::Current().TryFindClass("com.calmgrid.Left"), nullptr);
    next.Frame(1.0f / 60);
    EXPECT_EQ(runs, 1);
}

// An answer posted from another thread (or after the frame's answers were read) runs in the
// next frame, not when the idle wait runs out: with a 30 s wait the loop still ends at once.
TEST(HostRegistryWakeTest, APostedAnswerEndsTheMainLoopsIdleWait)
{
    struct Case
    {
        const char* name;
        bool eventWaiter; // a window's wait (broken by its wake) or the loop's plain sleep
    };
    for (const Case& c : {Case{"plain sleep", false}, Case{"event waiter", true}}) {
        SCOPED_TRACE(c.name);
        Runtime runtime;
        Wakeup platform; // stands for a window's event queue
        if (c.eventWaiter) {
            runtime.SetEventWaiter(
                [&](double seconds) {
                    platform.SleepFor(seconds);
                    platform.Take();
                },
                [&] { platform.Wake(); });
        }
        auto& registry = runtime.Get<HostRegistry>();
        std::atomic<bool> answered = false;
        runtime.Frame(0.016f); // the first frame draws; after it the loop has nothing to do
        auto start = std::chrono::steady_clock::now();
        std::thread host([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            registry.Post([&] {
                answered = true;
                Application::Quit();
            });
        });
        MainLoop loop(runtime);
        MainLoop::Options options;
        options.maxFrames = 100; // ends when the answer runs, unless frames come without waiting
        options.idleTick = 30;
        loop.Run(options);
        host.join();
        Application::ResetQuit();
        EXPECT_TRUE(answered);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    }
}

} // namespace
} // namespace engine
