/*
 * Checks how EventModule delivers events to registered listeners: in order of registration, with
 * duplicates kept, and with a failing listener ending the delivery. It also covers the ids of
 * ClientEvent and the shortcuts on an event, which go through the current client and must do
 * nothing when there is none.
 */
#include "shell/EventModule.hpp"

#include "engine/core/Log.hpp"
#include "shell/Client.hpp"
#include "tests/support/ExpectLogError.hpp"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace game {
namespace {

TEST(EventModuleTest, ListenersRunInOrderAndRemoveTakesOneOccurrence)
{
    EventModule bus;
    ClientEvent evt;
    std::string calls;
    auto a = MakeEventListener([&](const ClientEvent& e, const EventArgs& args) {
        EXPECT_EQ(e.ID(), evt.ID());
        calls += "A" + std::to_string(std::any_cast<int>(args.at(0)));
    });
    auto b = MakeEventListener([&](const ClientEvent&, const EventArgs&) { calls += "B"; });

    bus.Trigger(evt, {1}); // nobody registered
    EXPECT_EQ(calls, "");
    bus.Register(evt, a);
    bus.Register(evt, b);
    bus.Register(evt, a);
    bus.Trigger(evt, {1});
    EXPECT_EQ(calls, "A1BA1");
    calls.clear();
    // One occurrence goes, and it is the first: A, B, A becomes B, A, so the next trigger gives
    // BA2. Taking the last one would give A2B.
    bus.Remove(evt, a);
    bus.Trigger(evt, {2});
    EXPECT_EQ(calls, "BA2");
    calls.clear();
    bus.Remove(evt, a);
    bus.Remove(evt, b);
    EXPECT_TRUE(bus.HasEntry(evt)) << "the entry stays, empty";
    bus.Trigger(evt, {3});
    EXPECT_EQ(calls, "");
    bus.Register(evt, b);
    bus.RemoveAll(evt);
    EXPECT_FALSE(bus.HasEntry(evt));
    bus.Register(evt, b);
    bus.RemoveAll();
    EXPECT_FALSE(bus.HasEntry(evt));
}

TEST(EventModuleTest, AFailingListenerIsLoggedAndStopsTheChain)
{
    tests::ExpectLogError claim("listener of event 1 failed: boom");
    // The switch is static and outlives the test, so it is turned on again at the end.
    engine::Log::SetStderrEnabled(false);
    engine::LogCapture log;
    EventModule bus;
    ClientEvent evt;
    int after = 0;
    // The throwing listener is registered first, so the counter in the second one shows whether
    // delivery went on after the exception.
    bus.Register(evt, MakeEventListener([](const ClientEvent&, const EventArgs&) { throw std::runtime_error("boom"); }));
    bus.Register(evt, MakeEventListener([&](const ClientEvent&, const EventArgs&) { ++after; }));
    EXPECT_NO_THROW(bus.Trigger(evt));
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
    engine::Log::SetStderrEnabled(true);
}

TEST(EventModuleTest, EventIdsAreConsecutiveAndShortcutsNeedAClient)
{
    ClientEvent first;
    ClientEvent second;
    EXPECT_EQ(second.ID(), first.ID() + 1);
    // EvtID holds the id handed out last, so it equals the id of the newest event.
    EXPECT_EQ(ClientEvent::EvtID, second.ID());
    ASSERT_EQ(Client::Ins(), nullptr);
    // With no client there is no bus to register on, so the listener must never run; it fails the
    // test if it does.
    auto listener = MakeEventListener([](const ClientEvent&, const EventArgs&) { FAIL(); });
    EXPECT_NO_THROW(first.Register(listener));
    EXPECT_NO_THROW(first.Trigger({}));
    EXPECT_NO_THROW(first.Remove(listener));
    EXPECT_NO_THROW(first.RemoveAll());
}

TEST(EventModuleTest, InitContinuesAtOnce)
{
    EventModule bus;
    int done = 0;
    bus.Init([&] { ++done; });
    // A null continuation is accepted and skipped, so the count stays at 1.
    bus.Init(nullptr);
    EXPECT_EQ(done, 1);
}

} // namespace
} // namespace game
