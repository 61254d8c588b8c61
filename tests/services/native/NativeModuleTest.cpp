/*
 * Checks the traffic between NativeModule and a fake host: calls going out with typed arguments,
 * answers coming back by callback id, and events the host sends. A test calls a wrapper, reads the
 * callback id from the recorded call and sends an answer for it. Such an answer reaches its
 * handler one frame later, while an event runs its handlers inside the call. The device id is kept
 * both in process state and in the preferences, so its test resets both.
 */
#include "services/native/NativeModule.hpp"

#include "engine/host/HostException.hpp"
#include "framework/json/JArray.hpp"
#include "framework/json/JObject.hpp"
#include "framework/security/PlayerPrefsAES.hpp"
#include "services/native/NativeFuncException.hpp"
#include "shell/Client.hpp"
#include "startup/GameClient.hpp"
#include "tests/support/GameFixture.hpp"

namespace game {
namespace {

class NativeModuleTest : public tests::GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        client = &GameClient::Create();
        client->Init(nullptr);
        Frames(3);
        ASSERT_TRUE(Client::IsInited());
        native = client->Native;
        // Drops the calls recorded during start-up, so that the tests count their own. The static
        // calls of the discovery remain readable.
        host->ClearCalls();
    }
    Client* client = nullptr;
    NativeModule* native = nullptr;
};

TEST_F(NativeModuleTest, DiscoveryFollowsTheActivityAndTheBridgeClass)
{
    const auto& statics = host->StaticCalls();
    // Stops the test here, because the indexing below needs four entries.
    ASSERT_GE(statics.size(), 4u);
    EXPECT_EQ(statics[0], "loadAll");
    EXPECT_EQ(statics[1], "getV(2)");
    EXPECT_EQ(statics[2], "getFunc(0)");
    EXPECT_EQ(statics[3], "ins");
    EXPECT_EQ(std::count(statics.begin(), statics.end(), "loadAll"), 1) << "the bridge is found once";
}

TEST_F(NativeModuleTest, UnknownFunctionsRaiseTheFixedMessages)
{
    try {
        native->Call("noSuchFunction");
        FAIL();
    } catch (const NativeFuncException& error) {
        EXPECT_STREQ(error.what(), "NativeFunc noSuchFunction not found in dict");
    }
    // The module still knows the name `review`, but the host no longer has a function for it. That
    // gives the second message, not the one for a name missing from the dict.
    host->ForgetFunction(18);
    try {
        native->Review();
        FAIL();
    } catch (const NativeFuncException& error) {
        EXPECT_STREQ(error.what(), "NativeFunc review not found");
    }
    // The exception came before anything was sent to the host.
    EXPECT_EQ(host->CountOf("review"), 0);
}

TEST_F(NativeModuleTest, CallbackIdsAndOnceOnlyDeliveryOneFrameLater)
{
    NativeDelegate& delegate = *native->Delegate();
    // Start-up may have used some ids already, so the test counts from the last one.
    const int last = delegate.LastCallbackId();
    EXPECT_EQ(delegate.WrapCallback(nullptr), -1);
    EXPECT_EQ(delegate.LastCallbackId(), last) << "an empty handler takes no id";

    std::vector<fw::JObjectPtr> answers;
    native->ConnectSNS("wechat", [&](const fw::JObjectPtr& json) { answers.push_back(json); });
    const int id = host->Last("connectSNS")->args[1].AsInt();
    EXPECT_EQ(id, last + 1);

    host->SendCallback(id, R"({"Status": true})");
    host->SendCallback(id, R"({"Status": false})"); // a second answer for the same id
    EXPECT_TRUE(answers.empty()) << "answers run one frame later";
    Frames(1);
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0]);
    EXPECT_TRUE(answers[0]->Item("Status")->OptBool(false));
    // Further frames show that the second answer was dropped and not just delayed.
    Frames(3);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_FALSE(delegate.IsPending(id));
}

TEST_F(NativeModuleTest, AnswersThatAreNoObjectArriveAsNull)
{
    // Empty text, no JSON, an array, a string, an object cut short and a number. The handler still
    // runs once for each, so a caller is not left waiting.
    const char* contents[] = {"", "not json", "[1, 2]", "\"text\"", "{\"a\": ", "42"};
    for (const char* content : contents) {
        SCOPED_TRACE(content);
        int runs = 0;
        // Starts as an object, so the null checked below must have come from the handler.
        fw::JObjectPtr seen = fw::JObject::New();
        native->CameraScan([&](const fw::JObjectPtr& json) {
            ++runs;
            seen = json;
        });
        host->SendCallback(host->Last("cameraScan")->args[0].AsInt(), content);
        Frames(2);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(seen, nullptr);
    }
    // Ids never issued are ignored.
    EXPECT_NO_THROW(host->SendCallback(99999, "{}"));
    // -1 is what the host is given when there is no handler, so an answer to it has to be
    // harmless.
    EXPECT_NO_THROW(host->SendCallback(-1, "{}"));
    Frames(1);
}

TEST_F(NativeModuleTest, EventsRunAtOnceInSubscriptionOrder)
{
    std::string order;
    // The handlers are kept in variables because RemoveEvent needs the same one that was
    // registered.
    auto first = MakeNativeEventHandler([&](const fw::JObjectPtr& json) { order += "1" + json->Item("v")->OptString(); });
    auto second = MakeNativeEventHandler([&](const fw::JObjectPtr&) { order += "2"; });
    native->RegisterEvent("Some.Event", first);
    native->RegisterEvent("Some.Event", second);
    host->SendEvent("Some.Event", R"({"v": "x"})");
    EXPECT_EQ(order, "1x2");
    native->RemoveEvent("Some.Event", first);
    // With the first handler removed just the second adds its digit, so "1x2" becomes "1x22".
    native->OnEvent("Some.Event", "{}");
    EXPECT_EQ(order, "1x22");
    EXPECT_NO_THROW(host->SendEvent("Nobody.Listens", "{}"));

    // "Config.Update" goes into the third configuration layer.
    host->SendEvent("Config.Update", R"({"SupportSNS": true, "canShowInterAfterGame": 9})");
    EXPECT_TRUE(client->Config->SupportSNS);
    EXPECT_EQ(client->Config->canShowInterAfterGame, 9);
    EXPECT_NO_THROW(host->SendEvent("Config.Update", "garbage"));
}

TEST_F(NativeModuleTest, DeviceIdRules)
{
    struct Case
    {
        const char* name;
        engine::HostValue answer;
        std::string expected;
    };
    const Case cases[] = {
        {"spaces are removed", " ab cd  ef ", "abcdef"},
        {"all zero means none", "00000000-0000-0000-0000-000000000000", engine::Application::DeviceUniqueIdentifier()},
        {"empty means none", "", engine::Application::DeviceUniqueIdentifier()},
        {"null means none", engine::HostValue(), engine::Application::DeviceUniqueIdentifier()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the process state and the stored entry must go, or the id of the previous case
        // would be returned without asking the host.
        NativeModule::ResetProcessState();
        fw::PlayerPrefsAES::DeleteKey("UDID");
        host->Returns("getDeviceID", c.answer);
        host->ClearCalls();
        EXPECT_EQ(native->GetDeviceID(), c.expected);
        EXPECT_EQ(fw::PlayerPrefsAES::GetString("UDID"), c.expected);
        EXPECT_EQ(host->CountOf("getDeviceID"), 1);
    }
    // Once stored, the host is never asked again, whatever it would say now.
    NativeModule::ResetProcessState();
    // The entry stored by the last case is still there, so it wins over this new answer even with
    // the process state reset.
    host->Returns("getDeviceID", "other");
    host->ClearCalls();
    EXPECT_EQ(native->GetDeviceID(), engine::Application::DeviceUniqueIdentifier());
    EXPECT_EQ(native->GetDeviceID(), engine::Application::DeviceUniqueIdentifier());
    EXPECT_EQ(host->CountOf("getDeviceID"), 0);
}

TEST_F(NativeModuleTest, ReportEventSendsATypedMap)
{
    auto array = fw::JArray::New();
    array->Add(1);
    array->Add("x");
    const ReportParams params = {
        {"mode", std::string("Easy")}, {"count", std::int32_t{3}}, {"today", true},
        {"list", array}, {"big", std::int64_t{1} << 40}, {"time", 83.1f}, {"ratio", 0.25},
    };
    native->ReportEvent("", "开局", &params);
    const auto* call = host->Last("reportEvent");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->args[1].AsString(), "开局");
    const auto& map = call->args[2].AsObjectMap();
    ASSERT_EQ(map.Size(), 7u);
    // The map keeps the order in which the parameters were listed.
    EXPECT_EQ(map.entries[0].first, "mode");
    EXPECT_EQ(map.Find("mode")->AsString(), "Easy");
    EXPECT_EQ(map.Find("count")->AsInt(), 3);
    EXPECT_TRUE(map.Find("today")->AsBool());
    EXPECT_EQ(map.Find("list")->AsJsonArray().text, R"([1,"x"])");
    // 2 to the power of 40 is sent as a double, which holds whole numbers exactly up to 2 to the
    // power of 53.
    EXPECT_EQ(map.Find("big")->AsDouble(), 1099511627776.0);
    // Widening 83.1f directly would give about 83.0999985. Going through the text "83.1" gives the
    // double nearest to 83.1.
    EXPECT_EQ(map.Find("time")->AsDouble(), 83.1) << "from the float's text form";
    EXPECT_EQ(map.Find("ratio")->AsDouble(), 0.25);

    native->ReportEvent("p", "id", nullptr);
    EXPECT_EQ(host->Last("reportEvent")->args[2].Type(), engine::HostType::ObjectMap) << "never null";
    EXPECT_EQ(host->Last("reportEvent")->args[2].AsObjectMap().Size(), 0u);
}

TEST_F(NativeModuleTest, ThinWrappersBoxTheirArguments)
{
    native->Login(nullptr, nullptr);
    // Missing parameters go out as an empty JSON object, and a missing handler as -1.
    EXPECT_EQ(host->Last("login")->args, (engine::HostArgs{"{}", std::int32_t{-1}}));
    native->LocalNotification("t", "m", std::int64_t{1700000000000}, true);
    EXPECT_EQ(host->Last("localNotification")->args,
              (engine::HostArgs{"t", "m", std::int64_t{1700000000000}, true}));
    native->Share("text", "", "https://u");
    EXPECT_EQ(host->Last("share")->args, (engine::HostArgs{"text", "", "https://u"}));
    bool ran = false;
    native->ShowOppoStore([&] { ran = true; });
    // No frame has run, so the callback was called inside ShowOppoStore. The tracking request
    // below is answered in the same way, with Status 1.
    EXPECT_TRUE(ran);
    int status = 0;
    native->RequestTracking([&](const fw::JObjectPtr& json) { status = json->Item("Status")->OptInt(0); });
    EXPECT_EQ(status, 1);
    host->Returns("getDeviceInfo", "[]");
    // An array is valid JSON but no object, so it reads as null.
    EXPECT_EQ(native->GetDeviceInfo(), nullptr);
    host->Returns("getDeviceInfo", R"({"OS": "x"})");
    ASSERT_NE(native->GetDeviceInfo(), nullptr);
    host->Returns("isVideoAdsReady", true);
    EXPECT_TRUE(native->IsVideoAdsReady(""));
    native->ShowVideoAds("GetHint", [](const fw::JObjectPtr&) {}, nullptr);
    const auto& args = host->Last("showVideoAds")->args;
    // The first handler gets a real id, while the null one after it is sent as -1.
    EXPECT_GT(args[1].AsInt(), 0);
    EXPECT_EQ(args[2].AsInt(), -1);
}

TEST_F(NativeModuleTest, VivoChannelLogsInAtStart)
{
    // SetUp has already started a client. It has to go first, because the channel name must be set
    // before the start that is tested.
    client->Destroy();
    Frames(1);
    host->Returns("getChannelName", "VIVO");
    // Without this a login recorded earlier could be taken for the new client's.
    host->ClearCalls();
    GameClient::Create().Init(nullptr);
    const auto* login = host->Last("login");
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->args, (engine::HostArgs{"{}", std::int32_t{-1}}));
}

} // namespace
} // namespace game
