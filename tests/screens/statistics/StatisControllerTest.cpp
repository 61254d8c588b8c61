/*
 * Checks that the controller's object is removed once its wait has passed, measured in real time
 * by stepping the runtime frame by frame.
 */
#include "screens/statistics/StatisController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"

#include <gtest/gtest.h>

namespace {

TEST(StatisControllerTest, RemovesItsObjectAfterTheWaitInRealTime)
{
    engine::Runtime runtime;
    auto& object = engine::GameObject::Create("Statis");
    object.AddComponent<game::StatisController>().waitMinute = 0.05f; // 3 s
    engine::Handle<engine::GameObject> handle(&object);
    engine::Time::SetTimeScale(0.0f); // a paused game must not hold it back

    // 170 frames of 1/60 s make about 2.83 s, just short of 3; the next 20 bring it to about 3.17
    // s.
    for (int i = 0; i < 170; ++i) {
        runtime.Frame(1.0f / 60);
    }
    EXPECT_TRUE(handle) << "gone before its time";
    for (int i = 0; i < 20; ++i) {
        runtime.Frame(1.0f / 60);
    }
    EXPECT_FALSE(handle);
}

} // namespace
