/*
 * Checks what scene loads and the end of a Runtime do to game objects. Scenes are registered as
 * builder functions that create their objects when the scene loads; LoadSceneNow acts at once,
 * while LoadScene waits for Runtime::Frame. Counter components report destruction through a
 * pointer to a test's local integer, which must therefore outlive the objects.
 */
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "tests/support/ExpectLogError.hpp"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Handle;

class Counter : public engine::Behaviour
{
public:
    // Has to be set before the object can be destroyed, since OnDestroy writes through it
    // unchecked.
    int* destroyed = nullptr;
    void OnDestroy() override { ++*destroyed; }
};

TEST(SceneManagerTest, LoadDestroysOldRootsButKeepsSurvivors)
{
    engine::Runtime runtime;
    int destroyed = 0;
    int builds = 0;
    auto& scenes = runtime.Scenes();
    scenes.Register("Menu", [&](engine::Scene& scene) {
        ++builds;
        EXPECT_EQ(scene.Name(), "Menu");
        GameObject::Create("Root").AddComponent<Counter>().destroyed = &destroyed;
    });
    std::vector<std::string> loaded;
    scenes.AddLoadedListener([&](engine::Scene& s) { loaded.push_back(s.Name()); });

    scenes.LoadSceneNow("Menu");
    auto& survivor = GameObject::Create("Client");
    survivor.AddComponent<Counter>().destroyed = &destroyed;
    GameObject::DontDestroyOnLoad(survivor);
    // A handle turns false once its object is destroyed, so it can still be asked after the
    // reload, unlike a plain pointer.
    Handle<GameObject> oldRoot(scenes.Find("Root"));
    ASSERT_TRUE(oldRoot);

    scenes.LoadScene("Menu"); // deferred to the end of the frame
    EXPECT_TRUE(oldRoot);
    runtime.Frame(0.016f);
    EXPECT_FALSE(oldRoot);
    // Only the old Root was destroyed; losing the survivor too would make this 2.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Menu", "Menu"}));
    EXPECT_NE(scenes.Find("Client"), nullptr);
    EXPECT_NE(scenes.Find("Root"), nullptr);
    // Comparing the addresses of the names shows that it is the same scene object, not just one
    // with an equal name.
    EXPECT_EQ(&survivor.GetScene()->Name(), &scenes.PersistentScene().Name());
}

TEST(SceneManagerTest, UnknownSceneIsAnError)
{
    tests::ExpectLogError claim("Scene \"Nope\" is not registered");
    engine::Runtime runtime;
    engine::LogCapture log;
    engine::Log::SetStderrEnabled(false);
    runtime.Scenes().LoadSceneNow("Nope");
    engine::Log::SetStderrEnabled(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Nope"));
}

TEST(SceneManagerTest, RuntimeTeardownDestroysEverything)
{
    int destroyed = 0;
    {
        engine::Runtime runtime;
        GameObject::Create("a").AddComponent<Counter>().destroyed = &destroyed;
        auto& keep = GameObject::Create("b");
        keep.AddComponent<Counter>().destroyed = &destroyed;
        GameObject::DontDestroyOnLoad(keep);
    }
    // One ordinary object and one kept across loads, so both kinds are torn down.
    EXPECT_EQ(destroyed, 2);
}

} // namespace
