/*
 * Tests the life of game objects and their behaviours: creation, activation, update, cloning,
 * reparenting and destruction. Probe components append each callback to one shared list, and the
 * tests compare that list with the exact order the engine promises. Destroy only marks its target:
 * lookups stop finding it at once, but it is removed during the next runtime.Frame. The fixture
 * empties the list before each test, and some tests empty it again after their setup so that only
 * the calls of interest remain.
 */
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "tests/support/ExpectLogError.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Handle;

// Shared by all probes, because the order across several objects is what matters.
std::vector<std::string> events;

// Logs each callback as "tag.Name". Cloneable takes the class itself as a parameter, so that
// Instantiate can copy a probe with its tag and target.
class Probe : public engine::Cloneable<Probe, engine::Behaviour>
{
public:
    std::string tag = "probe";
    Handle<GameObject> target;

    void Awake() override { events.push_back(tag + ".Awake"); }
    void OnEnable() override { events.push_back(tag + ".OnEnable"); }
    void Start() override { events.push_back(tag + ".Start"); }
    void Update() override { events.push_back(tag + ".Update"); }
    void OnDisable() override { events.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { events.push_back(tag + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override { events.push_back(tag + (paused ? ".Pause" : ".Resume")); }
    // Called on a copy. The map swaps a target that was cloned along with it for its clone, and
    // returns a target outside the copied tree unchanged.
    void RemapReferences(const engine::CloneMap& map) override { target = map.Map(target); }
};

class GameObjectTest : public ::testing::Test
{
protected:
    void SetUp() override { events.clear(); }
    engine::Runtime runtime;
};

// On an active object Awake and OnEnable run inside AddComponent and are logged as "probe". On an
// inactive one they come later and already carry the given tag.
Probe& AddProbe(GameObject& o, const std::string& tag)
{
    auto& p = o.AddComponent<Probe>();
    p.tag = tag; // Awake has already run with the default tag
    return p;
}

TEST_F(GameObjectTest, LifeCycleRunsInEngineOrder)
{
    auto& o = GameObject::Create("o");
    AddProbe(o, "a");
    runtime.Frame(0.016f);
    runtime.Frame(0.016f);
    o.SetActive(false);
    o.SetActive(true);
    GameObject::Destroy(&o);
    runtime.Frame(0.016f);

    // Start comes once, just before the first Update. Switching off and on repeats only OnDisable
    // and OnEnable, never Awake or Start. The third frame adds no Update, since the object was
    // already marked for destruction.
    std::vector<std::string> expected = {"probe.Awake", "probe.OnEnable", "a.Start",     "a.Update",
                                         "a.Update",    "a.OnDisable",    "a.OnEnable",  "a.OnDisable",
                                         "a.OnDestroy"};
    EXPECT_EQ(events, expected);
}

TEST_F(GameObjectTest, InactiveObjectWakesOnlyWhenActivated)
{
    auto& parent = GameObject::Create("parent");
    parent.SetActive(false);
    auto& child = GameObject::Create("child", &parent);
    AddProbe(child, "c");
    runtime.Frame(0.016f);
    EXPECT_TRUE(events.empty());
    // The child's own flag stays on; it is inactive only because its parent is. Activating the
    // parent is therefore enough to wake it.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    runtime.Frame(0.016f);
    std::vector<std::string> expected = {"c.Awake", "c.OnEnable", "c.Start", "c.Update"};
    EXPECT_EQ(events, expected);
}

TEST_F(GameObjectTest, DestroyIsDeferredAndHandlesReadAsGone)
{
    auto& o = GameObject::Create("o");
    auto& p = AddProbe(o, "p");
    Handle<GameObject> handle(&o);
    Handle<Probe> probe(&p);

    GameObject::Destroy(&o);
    // The handle still works between Destroy and the end of the frame, so code holding it in that
    // interval can finish. After the frame it reads as null instead of dangling.
    EXPECT_TRUE(handle);
    EXPECT_TRUE(o.IsDestroyPending());
    EXPECT_EQ(runtime.Scenes().Find("o"), nullptr) << "a dying object is not found";

    runtime.Frame(0.016f);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(probe);
    EXPECT_EQ(handle.Get(), nullptr);
    // Update never ran: destroyed in the frame before its first update.
    EXPECT_EQ(events, (std::vector<std::string>{"probe.Awake", "probe.OnEnable", "p.OnDisable", "p.OnDestroy"}));
}

// Destroys the listed objects from inside its own Update, which lets a test remove the running
// object and a later one while the update loop is under way.
class Killer : public engine::Behaviour
{
public:
    std::vector<GameObject*> victims;
    void Update() override
    {
        for (GameObject* v : victims) {
            GameObject::Destroy(v);
        }
    }
};

TEST_F(GameObjectTest, DestroyDuringUpdateIsSafe)
{
    auto& a = GameObject::Create("a");
    auto& b = GameObject::Create("b");
    auto& killer = a.AddComponent<Killer>();
    AddProbe(b, "b");
    // The first victim carries the killer itself. The plain pointers are good for this one frame
    // only, as both objects are gone after it.
    killer.victims = {&a, &b};
    runtime.Frame(0.016f);
    EXPECT_EQ(runtime.Scenes().ActiveScene().RootCount(), 0u);
    EXPECT_EQ(events.back(), "b.OnDestroy");
}

TEST_F(GameObjectTest, FindByPathAndComponentsOnChildren)
{
    auto& root = GameObject::Create("Canvas");
    auto& top = GameObject::Create("Top", &root);
    auto& back = GameObject::Create("Back", &top);
    AddProbe(back, "back");
    AddProbe(top, "top");

    // Find on an object takes a path below it, without its own name; the scene search and Path()
    // start at the root object.
    EXPECT_EQ(root.Find("Top/Back"), &back);
    EXPECT_EQ(root.Find("Top/Missing"), nullptr);
    EXPECT_EQ(runtime.Scenes().Find("Canvas/Top/Back"), &back);
    EXPECT_EQ(back.Path(), "Canvas/Top/Back");

    auto probes = root.GetComponentsInChildren<Probe>();
    ASSERT_EQ(probes.size(), 2u);
    // The result follows the hierarchy from the top down and not the order of adding: "back" got
    // its probe first but comes second.
    EXPECT_EQ(probes[0]->tag, "top");
    // The search upwards begins at the object itself, so its own probe wins over the one on its
    // parent.
    EXPECT_EQ(back.GetComponentInParent<Probe>()->tag, "back");

    top.SetActive(false);
    // Components below an inactive object are skipped unless the argument asks for them.
    EXPECT_TRUE(root.GetComponentsInChildren<Probe>().empty());
    EXPECT_EQ(root.GetComponentsInChildren<Probe>(true).size(), 2u);
    EXPECT_EQ(&back.GetOrAddComponent<Probe>(), probes[1]);
}

TEST_F(GameObjectTest, InstantiateCopiesTreeAndRemapsInnerReferences)
{
    auto& original = GameObject::Create("Screen");
    auto& label = GameObject::Create("Label", &original);
    auto& outside = GameObject::Create("Outside");
    auto& p = AddProbe(original, "orig");
    p.target = Handle<GameObject>(&label);
    auto& q = AddProbe(label, "label");
    q.target = Handle<GameObject>(&outside);
    // Removes the entries made while building the original, so that the list below holds only what
    // the copy did.
    events.clear();

    auto& copy = GameObject::Instantiate(original);
    auto* cp = copy.GetComponent<Probe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->tag, "orig");
    EXPECT_EQ(cp->target.Get(), copy.Find("Label")) << "inner reference follows the copy";
    EXPECT_EQ(copy.Find("Label")->GetComponent<Probe>()->target.Get(), &outside) << "outer one is kept";
    // The copied tag shows in Awake, so fields are copied before any callback runs, and the parent
    // wakes before its child.
    EXPECT_EQ(events, (std::vector<std::string>{"orig.Awake", "orig.OnEnable", "label.Awake", "label.OnEnable"}));
}

TEST_F(GameObjectTest, SetParentKeepsActiveStateConsistent)
{
    // Stands for the error logged when the last SetParent of this test is refused, so it is
    // declared before that call.
    tests::ExpectLogError claim("cannot become a child of its own descendant");
    auto& hidden = GameObject::Create("hidden");
    hidden.SetActive(false);
    auto& o = GameObject::Create("o");
    AddProbe(o, "o");
    o.SetParent(&hidden);
    EXPECT_FALSE(o.activeInHierarchy());
    // Moving under an inactive parent disables the behaviour just as SetActive(false) would, and
    // moving back to the root enables it again.
    EXPECT_EQ(events.back(), "o.OnDisable");
    o.SetParent(nullptr);
    EXPECT_TRUE(o.activeInHierarchy());
    EXPECT_EQ(events.back(), "o.OnEnable");
    EXPECT_EQ(runtime.Scenes().ActiveScene().RootCount(), 2u);

    o.SetParent(&hidden);
    auto& child = GameObject::Create("child", &o);
    // At this point child is below o and o is below hidden, so accepting the call would close a
    // ring with no root. The object keeps the parent it had, which is none.
    hidden.SetParent(&child); // a cycle is refused
    EXPECT_EQ(hidden.Parent(), nullptr);
}

TEST_F(GameObjectTest, PauseReachesEveryLiveBehaviour)
{
    auto& a = GameObject::Create("a");
    AddProbe(a, "a");
    auto& b = GameObject::Create("b");
    AddProbe(b, "b");
    // An inactive object still receives pause and resume, as long as it has not been destroyed.
    b.SetActive(false);
    events.clear();
    runtime.SendApplicationPause(true);
    runtime.SendApplicationPause(false);
    EXPECT_EQ(events, (std::vector<std::string>{"a.Pause", "b.Pause", "a.Resume", "b.Resume"}));
}

TEST_F(GameObjectTest, TheBackgroundIsAnnouncedOncePerChangeAndFreezesGameTime)
{
    auto& a = GameObject::Create("a");
    AddProbe(a, "a");
    events.clear();
    runtime.Frame(0.5f);
    const double time = engine::Time::time();
    const double unscaled = engine::Time::unscaledTime();
    const double real = engine::Time::realtimeSinceStartup();
    runtime.SetApplicationPaused(true);
    // Repeating the current state must not send the callback a second time.
    runtime.SetApplicationPaused(true);
    runtime.Frame(0.5f);
    EXPECT_EQ(engine::Time::deltaTime(), 0.0f);
    EXPECT_EQ(engine::Time::time(), time) << "nothing of the game moves in the background";
    EXPECT_EQ(engine::Time::unscaledTime(), unscaled);
    EXPECT_DOUBLE_EQ(engine::Time::realtimeSinceStartup(), real + 0.5) << "the wall goes on";
    runtime.SetApplicationPaused(false);
    runtime.SetApplicationPaused(false);
    runtime.Frame(0.5f);
    EXPECT_DOUBLE_EQ(engine::Time::time(), time + 0.5);
    // Update goes on running while paused, with a delta of zero. The single Pause and Resume show
    // that the repeated calls were dropped.
    EXPECT_EQ(events, (std::vector<std::string>{"a.Start", "a.Update", "a.Pause", "a.Update", "a.Resume", "a.Update"}));
}

class Thrower : public engine::Behaviour
{
public:
    int updates = 0;
    void Update() override
    {
        // Counted before the throw, so the total shows whether the behaviour is still called after
        // it has failed once.
        ++updates;
        throw std::runtime_error("boom");
    }
};

TEST_F(GameObjectTest, ExceptionInUpdateIsLoggedAndLoopGoesOn)
{
    tests::ExpectLogError claim("Exception in Update: boom");
    engine::LogCapture log;
    // Keeps the expected errors out of the test output. The switch is global, so it is turned back
    // on below.
    engine::Log::SetStderrEnabled(false);
    auto& o = GameObject::Create("o");
    auto& t = o.AddComponent<Thrower>();
    AddProbe(o, "after");
    runtime.Frame(0.016f);
    runtime.Frame(0.016f);
    engine::Log::SetStderrEnabled(true);
    EXPECT_EQ(t.updates, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
    // The probe sits on the same object, after the throwing component. Two updates in two frames
    // show that a failure cuts short neither the other components nor the next frame.
    EXPECT_EQ(std::count(events.begin(), events.end(), "after.Update"), 2);
}

TEST_F(GameObjectTest, DestroyComponentOnly)
{
    auto& o = GameObject::Create("o");
    auto& p = AddProbe(o, "p");
    // Given a component, Destroy removes just that one. GetComponent stops returning it at once,
    // and the object's own list drops it during the next frame.
    GameObject::Destroy(&p);
    EXPECT_EQ(o.GetComponent<Probe>(), nullptr) << "a dying component is not found";
    runtime.Frame(0.016f);
    EXPECT_TRUE(o.Components().empty());
    EXPECT_EQ(events.back(), "p.OnDestroy");
}

} // namespace
