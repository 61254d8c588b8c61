#include "engine/host/HostPump.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/host/HostRegistry.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A posted answer runs in the frame after it was posted, once, and not before the frame.
TEST(HostPumpTest, RunsQueuedAnswersOnceAFrame)
{
    Runtime runtime;
    HostRegistry::Global().Clear();
    const int id = HostPump::Install(runtime);
    int runs = 0;
    HostRegistry::Global().Post([&runs] { ++runs; });
    EXPECT_EQ(runs, 0);
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(runs, 1);
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(runs, 1);
    runtime.RemoveSystem(id);
    HostRegistry::Global().Post([&runs] { ++runs; });
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(runs, 1);
    HostRegistry::Global().Clear();
}

} // namespace
} // namespace engine
