/*
 * Checks a listener object whose methods are lambdas registered by name with On. The host side
 * holds it as a plain HostObjectPtr; Call picks the handler by name and passes the arguments on,
 * and a handler without a result answers null. An unknown method, a field read and mismatched
 * arguments end in HostException.
 */
#include "engine/host/HostProxy.hpp"

#include "engine/host/HostException.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(HostProxyTest, HostCallsReachTheHandlersWithTheirArguments)
{
    std::vector<std::string> seen;
    auto listener = std::make_shared<HostProxy>("com.calmgrid.Listener");
    listener
        ->On("onCallback",
             [&](const HostArgs& args) {
                 CheckHostArgs("onCallback", args, {HostType::Int, HostType::String});
                 seen.push_back(std::to_string(args[0].AsInt()) + ":" + args[1].AsString());
             })
        .On("onEvent", [&](const HostArgs& args) { seen.push_back("event " + args.at(0).AsString()); })
        .On("version", [](const HostArgs&) { return HostValue(3); });

    HostObjectPtr asSeenByHost = listener;
    EXPECT_EQ(asSeenByHost->ClassName(), "com.calmgrid.Listener");
    EXPECT_TRUE(asSeenByHost->Call("onCallback", {1, "{\"a\":1}"}).IsNull());
    asSeenByHost->Call("onEvent", {"Config.Update", "{}"});
    EXPECT_EQ(asSeenByHost->Call("version").AsInt(), 3);
    EXPECT_EQ(seen, (std::vector<std::string>{"1:{\"a\":1}", "event Config.Update"}));
    EXPECT_TRUE(listener->Implements("onEvent"));
    // Handler names match by exact case, so onevent does not find onEvent.
    EXPECT_FALSE(listener->Implements("onevent"));
}

TEST(HostProxyTest, UnknownMethodsFieldsAndBadArgumentsThrow)
{
    HostProxy listener("com.calmgrid.Listener");
    listener.On("onCallback", [](const HostArgs& args) {
        CheckHostArgs("onCallback", args, {HostType::Int, HostType::String});
    });
    try {
        listener.Call("onPause");
        FAIL() << "no exception";
    } catch (const HostException& error) {
        EXPECT_STREQ(error.what(), "listener com.calmgrid.Listener has no method onPause");
    }
    // The first argument is the text "1", a String where the handler's own check wants an Int.
    EXPECT_THROW(listener.Call("onCallback", {"1", "x"}), HostException);
    EXPECT_THROW((void)listener.Get("id"), HostException);
}

TEST(HostProxyTest, HandlerMayReplaceItselfWhileRunning)
{
    HostProxy listener("com.calmgrid.Listener");
    int calls = 0;
    listener.On("once", [&](const HostArgs&) {
        ++calls;
        // This replaces the stored function while it is still executing, so Call has to keep the
        // running closure alive until it returns; otherwise the return below would run inside a
        // destroyed closure.
        listener.On("once", [](const HostArgs&) { return HostValue("replaced"); });
        return HostValue("first");
    });
    EXPECT_EQ(listener.Call("once").AsString(), "first");
    EXPECT_EQ(listener.Call("once").AsString(), "replaced");
    // Still 1 after two calls, because the replacement does not touch the counter.
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace engine
