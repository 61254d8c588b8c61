/*
 * Drives the life of a GameClient: creation, the walk that initialises its modules, pause and
 * resume, destruction and restart. Some tests use TracingClient, whose modules write each call to
 * a shared journal and can hold back their continuation. Others run the real modules against the
 * fixture's scripted host and read the calls it received. The walk moves on only when a module
 * calls its continuation, so holding one, or holding the host's init answer, stops the start-up at
 * a known point.
 */
#include "startup/GameClient.hpp"

#include "framework/json/JObject.hpp"
#include "services/ads/AdsModule.hpp"
#include "services/analytics/AnalytcsModule.hpp"
#include "services/login/LoginModule.hpp"
#include "services/native/NativeModule.hpp"
#include "services/notification/NotificationModule.hpp"
#include "services/wordfilter/WordFilterModule.hpp"
#include "shell/EventModule.hpp"
#include "tests/support/GameFixture.hpp"

#include <algorithm>

namespace game {
namespace {

// What the tracing modules saw, in order: "Init Native", "Ready Ads", "Destroy Login", ...
std::vector<std::string> journal;
// Modules named here keep their continuation instead of calling it.
std::vector<std::string> holding;
// Continuations in the order they were held back. A test calls one later to let the walk go on.
std::vector<BaseModule::Callback> held;

// Stands in for a module of type Base and records Init, Ready and Destroy under a name. It doesn't
// call the overridden methods of Base, so no real service is started.
template <typename Base>
class Tracing : public Base
{
public:
    explicit Tracing(std::string name = "") : name_(std::move(name)) {}
    void Init(BaseModule::Callback cb) override
    {
        journal.push_back("Init " + name_);
        if (std::find(holding.begin(), holding.end(), name_) != holding.end()) {
            // Keeping the callback stops the walk at this module, because the next Init waits for
            // it.
            held.push_back(std::move(cb));
        } else {
            // Continuing at once lets the whole walk finish inside the client's Init.
            cb();
        }
    }
    void Ready() override { journal.push_back("Ready " + name_); }
    void Destroy() override { journal.push_back("Destroy " + name_); }

private:
    std::string name_;
};

// Defines one default-constructible class per module type. The stringised type name becomes the
// journal name, so TRACING(AdsModule) gives TracingAdsModule, which writes "Init AdsModule".
#define TRACING(Base)                                                                                                  \
    class Tracing##Base : public Tracing<Base>                                                                         \
    {                                                                                                                  \
    public:                                                                                                            \
        Tracing##Base() : Tracing<Base>(#Base) {}                                                                      \
    }
TRACING(NativeModule);
TRACING(EventModule);
TRACING(AdsModule);
TRACING(AnalytcsModule);
TRACING(LoginModule);
TRACING(NotificationModule);
TRACING(WordFilterModule);
#undef TRACING

// A client whose modules only record what happens to them.
class TracingClient : public GameClient
{
protected:
    // Each tracing module is added under its real module type and stored in the matching member of
    // the client. The order of these calls is the order of the walk.
    void AddModules() override
    {
        AddModule<NativeModule, TracingNativeModule>(Native);
        AddModule<EventModule, TracingEventModule>(Event);
        AddModule<AdsModule, TracingAdsModule>(Ads);
        AddModule<AnalytcsModule, TracingAnalytcsModule>(Analytcs);
        AddModule<LoginModule, TracingLoginModule>(Login);
        AddModule<NotificationModule, TracingNotificationModule>(Notification);
        AddModule<WordFilterModule, TracingWordFilterModule>(WordFilter);
    }
};

// Must list the same modules in the same order as TracingClient::AddModules, since the expected
// journals are built from it.
const std::vector<std::string> Order = {"NativeModule", "EventModule", "AdsModule", "AnalytcsModule",
                                        "LoginModule", "NotificationModule", "WordFilterModule"};

// Builds the journal lines of one full pass, such as "Init NativeModule" up to "Init
// WordFilterModule" for the prefix "Init".
std::vector<std::string> Prefixed(const std::string& prefix)
{
    std::vector<std::string> out;
    for (const auto& name : Order) {
        out.push_back(prefix + " " + name);
    }
    return out;
}

class GameClientTest : public tests::GameFixture
{
protected:
    // The journal and both hold lists are globals that outlive a test, so they are emptied before
    // each one.
    void SetUp() override
    {
        GameFixture::SetUp();
        journal.clear();
        holding.clear();
        held.clear();
    }
};

TEST_F(GameClientTest, SynchronousModulesFinishInsideInit)
{
    engine::LogCapture log;
    // The query works before any client exists and answers false.
    EXPECT_FALSE(Client::IsInited());
    auto& client = Client::CreateAs<TracingClient>();
    EXPECT_EQ(Client::Ins(), &client);
    EXPECT_EQ(client.gameObject().Name(), "Client");
    ASSERT_TRUE(client.Config);

    // Starts as true, so the later check for false passes only if the callback ran and saw the
    // flag still unset.
    bool inside = true;
    int calls = 0;
    client.Init([&] {
        ++calls;
        inside = Client::IsInited();
        journal.push_back("callback");
    });
    // Everything ran within the call: every Init in order, then every Ready, then the callback.
    auto expected = Prefixed("Init");
    for (const auto& line : Prefixed("Ready")) {
        expected.push_back(line);
    }
    expected.push_back("callback");
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(inside) << "the start-up callback must still see IsInited false";
    EXPECT_TRUE(Client::IsInited());
    ASSERT_EQ(client.Modules().size(), 7u);
    EXPECT_EQ(client.Modules()[0], client.Native);
    EXPECT_EQ(client.Modules()[6], client.WordFilter);

    // The two log lines frame the walk.
    std::vector<std::string> lines;
    // The log holds other lines too, so only the two that mark the start and end of the walk are
    // kept, in the order they were written.
    for (const auto& line : log.Lines()) {
        if (line.text == "客户端开始初始化" || line.text == "客户端初始化结束") {
            lines.push_back(line.text);
        }
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"客户端开始初始化", "客户端初始化结束"}));
}

TEST_F(GameClientTest, AModuleThatWaitsHoldsBackEveryLaterOne)
{
    // Has to be set before Init, since a tracing module looks itself up in the list when its Init
    // runs.
    holding = {"AdsModule"};
    auto& client = Client::CreateAs<TracingClient>();
    bool called = false;
    client.Init([&] { called = true; });
    EXPECT_EQ(journal, (std::vector<std::string>{"Init NativeModule", "Init EventModule", "Init AdsModule"}));
    // Passing frames must not move the walk on; only the continuation may.
    Frames(3);
    EXPECT_FALSE(called);
    EXPECT_FALSE(Client::IsInited());

    // The continuation, called later, resumes the walk where it stopped.
    ASSERT_EQ(held.size(), 1u);
    held[0]();
    EXPECT_TRUE(called);
    EXPECT_TRUE(Client::IsInited());
    // Ready for the last module shows that the resumed walk went through to its end, and the count
    // of 1 that it did so once.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Ready WordFilterModule"), 1);
}

TEST_F(GameClientTest, DestroyTearsModulesDownInOrderOnceAndClearsIns)
{
    auto& client = Client::CreateAs<TracingClient>();
    client.Init(nullptr);
    // Drops the Init and Ready lines, so the journal afterwards holds the teardown alone.
    journal.clear();
    client.Destroy();
    EXPECT_EQ(Client::Ins(), &client) << "destruction is deferred to the end of the frame";
    Frames(2);
    EXPECT_EQ(journal, Prefixed("Destroy"));
    EXPECT_EQ(Client::Ins(), nullptr);
    EXPECT_FALSE(Client::IsInited());
}

TEST_F(GameClientTest, PauseAndResumeWaitForTheEndOfTheStartUp)
{
    // The real modules against the scripted host, with "init" left unanswered.
    host->HoldInit();
    auto& client = GameClient::Create();
    client.Init(nullptr);
    Frames(2);
    // Forgets the calls made by the start-up so far, so the count below covers only the pause and
    // the resume.
    host->ClearCalls();
    runtime->SendApplicationPause(true);
    runtime->SendApplicationPause(false);
    EXPECT_EQ(host->CountOf("cleanNotification"), 0);

    host->ReleaseInit();
    Frames(3);
    ASSERT_TRUE(Client::IsInited());
    // Gives the pause something to schedule; the real client hands it to the host as a
    // localNotification call.
    client.Notification->AddRepeat(std::make_shared<NotificationInfo>(NotificationInfo{"t", "m", {20, -1, -1, 0}}));
    host->ClearCalls();
    runtime->SendApplicationPause(true);
    EXPECT_EQ(host->CallNames(), (std::vector<std::string>{"localNotification"}));
    EXPECT_TRUE(host->Last("localNotification")->args[3].AsBool());
    runtime->SendApplicationPause(false);
    // The calls were not cleared after the pause, so the list shows both steps: scheduling on
    // pause, then clearing on resume.
    EXPECT_EQ(host->CallNames(), (std::vector<std::string>{"localNotification", "cleanNotification"}));
}

// The real start-up against a host that answers "init" only when the test says so.
TEST_F(GameClientTest, StartUpWaitsForTheHostsInitAnswer)
{
    engine::LogCapture log;
    host->HoldInit();
    // The answer feeds two places, both checked below: values under Config end up in the client's
    // config, with share_url read into ShareURL, and LoginData ends up in the login module.
    host->SetInitAnswer(R"({"Config": {"canShowInterAfterGame": 5, "share_url": "https://x"}, "LoginData": {"uid": "7"}})");
    auto& client = GameClient::Create();
    bool called = false;
    client.Init([&] { called = true; });
    // These calls are made before the answer arrives. Nothing from a later module may appear among
    // them.
    EXPECT_EQ(host->CallNames(), (std::vector<std::string>{"setCallback", "init", "getChannelName"}));
    Frames(5);
    EXPECT_FALSE(called);
    EXPECT_FALSE(log.Contains("客户端初始化结束"));
    ASSERT_TRUE(host->HeldInitId());
    // The id the host is holding is the last one the delegate gave out, so the answer will reach
    // the callback of this init call.
    EXPECT_EQ(*host->HeldInitId(), client.Native->Delegate()->LastCallbackId());

    host->ReleaseInit();
    Frames(1); // the answer arrives at the pump ...
    EXPECT_FALSE(called);
    Frames(1); // ... and runs one frame later
    EXPECT_TRUE(called);
    EXPECT_TRUE(Client::IsInited());
    EXPECT_TRUE(log.Contains("客户端初始化结束"));
    EXPECT_EQ(client.Config->canShowInterAfterGame, 5);
    EXPECT_EQ(client.Config->ShareURL, "https://x");
    ASSERT_TRUE(client.Login->LoginData);
    EXPECT_EQ(client.Login->LoginData->Item("uid")->OptString(), "7");

    // The later modules ran after the answer: analytics asks for the device, notifications
    // are cleared, and "initAds" comes last since the ads module continues before asking.
    const auto names = host->CallNames();
    // Gives the position of the first call with that name, or names.size() when there is none.
    const auto at = [&names](const std::string& name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    EXPECT_LT(at("getChannelName"), at("getDeviceID"));
    EXPECT_LT(at("getDeviceID"), at("cleanNotification"));
    EXPECT_EQ(names.back(), "initAds");
}

TEST_F(GameClientTest, NullInitAnswerStillFinishes)
{
    host->SetInitAnswer("");
    auto& client = GameClient::Create();
    client.Init(nullptr);
    Frames(3);
    EXPECT_TRUE(Client::IsInited());
    // Start-up finishes without login data, so code that runs on an initialised client must allow
    // for LoginData being null.
    EXPECT_EQ(client.Login->LoginData, nullptr);
}

TEST_F(GameClientTest, RestartGameDestroysTheSceneAndLoadsMenu)
{
    int loads = 0;
    // The builder runs on each load of the scene, so the counter tells how often Menu was loaded,
    // and Fresh marks a scene that was built by it.
    runtime->Scenes().Register("Menu", [&loads](engine::Scene&) {
        ++loads;
        engine::GameObject::Create("Fresh");
    });
    runtime->Scenes().LoadSceneNow("Menu");
    ASSERT_EQ(loads, 1);
    // Created after the load and not by the builder, so it can only disappear with the old scene
    // and is not made again.
    engine::GameObject::Create("Leftover");
    auto& client = Client::CreateAs<TracingClient>();
    client.Init(nullptr);
    Client::RestartGame();
    Frames(1);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(Client::Ins(), nullptr) << "the old client goes with the restart";
    EXPECT_EQ(runtime->Scenes().Find("Leftover"), nullptr);
    EXPECT_NE(runtime->Scenes().Find("Fresh"), nullptr);
    // The restart also tears the client's modules down, and does so exactly once.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Destroy NativeModule"), 1);
}

} // namespace
} // namespace game
