#include "engine/core/Runtime.hpp"

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::FrameSystem;
using engine::Runtime;

std::vector<std::string>* gLog = nullptr;

void Note(const std::string& what)
{
    if (gLog) {
        gLog->push_back(what);
    }
}

// A behaviour that, in its first Update, asks for a routine, a destroy and a scene load, so
// that each built-in system of the frame leaves a mark when it runs.
class Stepper : public engine::Behaviour
{
public:
    engine::GameObject* doomed = nullptr;

    void Update() override
    {
        Note("BehaviourUpdate");
        if (done_) {
            return;
        }
        done_ = true;
        Delay(0, [] { Note("TimedRoutines"); });
        engine::GameObject::Destroy(doomed);
        engine::Runtime::Current().Scenes().LoadScene("Next");
    }

private:
    bool done_ = false;
};

class Doomed : public engine::Behaviour
{
public:
    void OnDestroy() override { Note("DeferredDestroys"); }
};

// The frame runs the systems in this order, whatever registers first; a change here is a
// change of the game's frame and must be deliberate.
TEST(RuntimeTest, OneFrameRunsEverySystemInTheTablesOrder)
{
    std::vector<std::string> log;
    gLog = &log;
    {
        Runtime runtime;
        runtime.Scenes().Register("Next", [](engine::Scene&) { Note("SceneLoad"); });
        // Hooks added in reverse, so only the table can put them in order.
        for (auto it = engine::kFrameTable.rbegin(); it != engine::kFrameTable.rend(); ++it) {
            if (!it->builtIn) {
                runtime.AddSystem(it->system, [name = std::string(it->name)] { Note(name); });
            }
        }
        auto& object = engine::GameObject::Create("Stepper");
        auto& stepper = object.AddComponent<Stepper>();
        engine::GameObject::DontDestroyOnLoad(object);
        stepper.doomed = &engine::GameObject::Create("Doomed");
        stepper.doomed->AddComponent<Doomed>();

        runtime.Frame(1.0f / 60);
    }
    gLog = nullptr;
    const std::vector<std::string> expected{
        "PlatformEvents", "ProcessSignals", "PointerAndKeys",   "BehaviourUpdate", "TimedRoutines", "Tweens",
        "AnimationPlayers", "HttpTransfers", "HostAnswers", "LaterFrameSteps", "StoreRetry", "DeferredDestroys",
        "SceneLoad", "LayoutGroups", "DrawChanged"};
    EXPECT_EQ(log, expected);
}

TEST(RuntimeTest, BuiltInSystemsTakeNoHooksAndRemovedHooksStop)
{
    Runtime runtime;
    EXPECT_THROW(runtime.AddSystem(FrameSystem::BehaviourUpdate, [] {}), std::logic_error);
    int runs = 0;
    const int id = runtime.AddSystem(FrameSystem::Tweens, [&runs] { ++runs; });
    runtime.Frame(1.0f / 60);
    runtime.RemoveSystem(id);
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(runs, 1);
}

// [SECTION] Service slots

struct Counter
{
    int value = 0;
};

struct Hooked
{
    explicit Hooked(Runtime& runtime) { runtime.AddSystem(FrameSystem::Tweens, [this] { ++frames; }); }
    int frames = 0;
};

struct Witness
{
    explicit Witness(std::string name) : name_(std::move(name)) {}
    ~Witness() { Note("~" + name_); }
    std::string name_;
};
struct First : Witness
{
    First() : Witness("First") {}
};
struct Second : Witness
{
    Second() : Witness("Second") { (void)engine::Runtime::Current().Get<First>(); }
};

class UsesFirstWhenDestroyed : public engine::Behaviour
{
public:
    void OnDestroy() override
    {
        Note("OnDestroy");
        (void)engine::Runtime::Current().Get<First>();
    }
};

TEST(RuntimeTest, AServiceIsMadeOnceAndANewRuntimeStartsWithout)
{
    {
        Runtime runtime;
        EXPECT_EQ(runtime.Find<Counter>(), nullptr);
        runtime.Get<Counter>().value = 7;
        EXPECT_EQ(&runtime.Get<Counter>(), runtime.Find<Counter>());
        EXPECT_EQ(runtime.Get<Counter>().value, 7);
    }
    Runtime next;
    EXPECT_EQ(next.Find<Counter>(), nullptr);
    EXPECT_EQ(next.Get<Counter>().value, 0);
}

TEST(RuntimeTest, AServiceMadeFromTheRuntimeHooksIntoItsFrame)
{
    Runtime runtime;
    Hooked& hooked = runtime.Get<Hooked>();
    runtime.Frame(1.0f / 60);
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(hooked.frames, 2);
}

// Objects go first (their OnDestroy may still use services), then the services, last made first.
TEST(RuntimeTest, TeardownDestroysObjectsThenServicesInReverse)
{
    std::vector<std::string> log;
    gLog = &log;
    {
        Runtime runtime;
        (void)runtime.Get<Second>(); // makes First on the way
        engine::GameObject::Create("User").AddComponent<UsesFirstWhenDestroyed>();
    }
    gLog = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"OnDestroy", "~Second", "~First"}));
}

TEST(RuntimeTest, AProvidedServiceIsNotOwned)
{
    Counter outside;
    {
        Runtime runtime;
        runtime.Provide(outside);
        runtime.Get<Counter>().value = 3;
        runtime.Withdraw<Counter>();
        EXPECT_EQ(runtime.Find<Counter>(), nullptr);
        runtime.Provide(outside);
    }
    EXPECT_EQ(outside.value, 3);
}

} // namespace
