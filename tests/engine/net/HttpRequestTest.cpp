/*
 * Checks which HTTP callbacks run when requests are cancelled, moved, released or cut off by the
 * end of their client. Each test starts requests against a loopback server and then pumps the
 * client by hand, since answers reach the callbacks during pumping. /quick answers at once, while
 * /hang stays open, so a test can choose whether a request is still pending. Counters and an order
 * list record the callbacks that ran; these are captured by reference and must outlive the
 * pumping.
 */
#include "engine/net/HttpRequest.hpp"

#include "engine/net/HttpClient.hpp"
#include "tests/engine/net/LoopbackServer.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResult;
using engine::ScopedHttpRequest;
using namespace std::chrono_literals;

class HttpRequestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server_.Http().Get("/quick", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("quick", "text/plain");
        });
        server_.Start();
    }

    // Members are destroyed in reverse order, so the client goes first, while the server is still
    // running.
    nettest::LoopbackServer server_;
    HttpClient client_;
};

TEST_F(HttpRequestTest, CancelledRequestNeverCallsBack)
{
    int calls = 0;
    HttpRequest hanging = client_.Get(server_.Url("/hang"), 5s, [&](const HttpResult&) { ++calls; });
    HttpRequest quick = client_.Get(server_.Url("/quick"), 5s, [&](const HttpResult&) { ++calls; });
    HttpRequest copy = quick;
    client_.Pump();
    EXPECT_TRUE(hanging.IsPending());
    hanging.Cancel();
    copy.Cancel(); // a copy cancels the same request
    EXPECT_FALSE(hanging.IsPending());
    EXPECT_FALSE(quick.IsPending());
    EXPECT_FALSE(client_.HasPending());
    // Pumping on gives a late /quick answer time to arrive, which would push calls above 0.
    nettest::PumpFor(client_, 100ms);
    EXPECT_EQ(calls, 0);
    hanging.Cancel(); // twice is harmless
    HttpRequest empty;
    empty.Cancel();
    EXPECT_FALSE(empty.IsPending());
}

TEST_F(HttpRequestTest, ScopedRequestCancelsWhenItsOwnerGoes)
{
    int calls = 0;
    {
        ScopedHttpRequest owned = client_.Get(server_.Url("/quick"), 5s, [&](const HttpResult&) { ++calls; });
        EXPECT_TRUE(owned.IsPending());
    }
    EXPECT_FALSE(client_.HasPending());

    // Moving hands the request on; reassigning cancels the old one.
    ScopedHttpRequest first = client_.Get(server_.Url("/quick"), 5s, [&](const HttpResult&) { calls += 10; });
    ScopedHttpRequest second = std::move(first);
    EXPECT_FALSE(first.IsPending());
    EXPECT_TRUE(second.IsPending());
    // The digits of the counter tell the callbacks apart: 10 for the first request, 100 for its
    // replacement, 1000 for the released one. Assigning here cancels the 10, so one request stays
    // pending and the total is 100, then 1100 after the release.
    second = client_.Get(server_.Url("/quick"), 5s, [&](const HttpResult&) { calls += 100; });
    EXPECT_EQ(client_.PendingCount(), 1u);
    ASSERT_TRUE(nettest::PumpUntil(client_, [&] { return !client_.HasPending(); }));
    EXPECT_EQ(calls, 100);

    // Released requests outlive the scoped owner.
    {
        ScopedHttpRequest owned =
            client_.Get(server_.Url("/quick"), 5s, [&](const HttpResult&) { calls += 1000; });
        owned.Release();
    }
    ASSERT_TRUE(nettest::PumpUntil(client_, [&] { return !client_.HasPending(); }));
    EXPECT_EQ(calls, 1100);
}

TEST_F(HttpRequestTest, CallbacksMayStartAndCancelRequests)
{
    std::vector<std::string> order;
    HttpRequest other;
    HttpRequest self;
    // The callback reads self and other through references. It runs from a later Pump(), when both
    // handles have been assigned.
    self = client_.Get(server_.Url("/quick"), 5s, [&](const HttpResult& first) {
        order.push_back("first " + first.body);
        // The request reads as finished inside its own callback.
        order.push_back(self.IsPending() ? "self pending" : "self done");
        other.Cancel();
        client_.Get(server_.Url("/quick"), 5s,
                    [&](const HttpResult& chained) { order.push_back("chained " + chained.body); });
    });
    other = client_.Get(server_.Url("/hang"), 5s, [&](const HttpResult&) { order.push_back("other"); });
    ASSERT_TRUE(nettest::PumpUntil(client_, [&] { return !client_.HasPending(); }));
    EXPECT_EQ(order, (std::vector<std::string>{"first quick", "self done", "chained quick"}));
}

TEST_F(HttpRequestTest, HandlesOutliveTheirClient)
{
    int calls = 0;
    HttpRequest request;
    ScopedHttpRequest scoped;
    {
        HttpClient client;
        request = client.Get(server_.Url("/hang"), 5s, [&](const HttpResult&) { ++calls; });
        scoped = client.Get(server_.Url("/hang"), 5s, [&](const HttpResult&) { ++calls; });
        client.Pump();
    }
    EXPECT_FALSE(request.IsPending());
    request.Cancel();
    EXPECT_FALSE(scoped.IsPending());
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpRequestTest, CallbackMayDestroyTheClient)
{
    auto client = std::make_unique<HttpClient>();
    int calls = 0;
    for (int i = 0; i < 3; ++i) {
        client->Get(server_.Url("/quick"), 5s, [&](const HttpResult&) {
            ++calls;
            // This destroys the client from inside its own Pump(), with two requests possibly
            // unanswered; their callbacks must not run, hence the count of 1.
            client.reset();
        });
    }
    auto end = std::chrono::steady_clock::now() + 5s;
    // The pointer is tested before each Pump() because the callback may have emptied it.
    while (client && std::chrono::steady_clock::now() < end) {
        client->Pump();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(client, nullptr);
    EXPECT_EQ(calls, 1);
}

} // namespace
