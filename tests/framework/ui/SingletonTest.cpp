/*
 * Checks when a singleton component sets and clears its static Ins pointer, and how a float range
 * treats its two bounds. Each singleton test has its own Runtime and destroys its objects before
 * the end, so Ins is null again for the next one.
 */
#include "framework/ui/stack/Singleton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "framework/ui/effects/RangeFloat.hpp"

#include <gtest/gtest.h>

namespace {

class Manager : public engine::Cloneable<Manager, fw::Singleton<Manager>>
{
};

TEST(SingletonTest, LastCreatedWinsAndOnlyItClearsIns)
{
    engine::Runtime runtime;
    EXPECT_EQ(Manager::Ins, nullptr);
    auto& a = engine::GameObject::Create("A");
    Manager& older = a.AddComponent<Manager>();
    EXPECT_EQ(Manager::Ins, &older);
    auto& b = engine::GameObject::Create("B");
    Manager& newer = b.AddComponent<Manager>();
    EXPECT_EQ(Manager::Ins, &newer);

    engine::GameObject::Destroy(&a);
    // Destroy gets a frame to take effect before the check, while DestroyImmediate in the next
    // test is checked at once.
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(Manager::Ins, &newer) << "destroying the older one leaves Ins";
    engine::GameObject::Destroy(&b);
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(Manager::Ins, nullptr);
}

TEST(SingletonTest, AnInactivePrototypeDoesNotRegister)
{
    engine::Runtime runtime;
    auto& proto = engine::GameObject::Create("Proto");
    proto.SetActive(false);
    proto.AddComponent<Manager>();
    EXPECT_EQ(Manager::Ins, nullptr);
    // Registration follows activation, not creation: the same component sets Ins once its object
    // becomes active.
    proto.SetActive(true);
    EXPECT_NE(Manager::Ins, nullptr);
    engine::GameObject::DestroyImmediate(&proto);
    EXPECT_EQ(Manager::Ins, nullptr);
}

TEST(RangeFloatTest, LowerBoundInsideUpperOutsideAndRandomStaysIn)
{
    fw::RangeFloat r(0.8f, 1.2f);
    EXPECT_TRUE(r.InsideRange(0.8f));
    EXPECT_FALSE(r.InsideRange(1.2f));
    EXPECT_TRUE(r.InsideRange(1.0f));
    EXPECT_FALSE(r.InsideRange(0.79f));
    for (int i = 0; i < 200; ++i) {
        const float v = r.Random();
        EXPECT_GE(v, 0.8f);
        // Random may return the upper bound, although InsideRange does not count it as inside.
        EXPECT_LE(v, 1.2f);
    }
}

} // namespace
