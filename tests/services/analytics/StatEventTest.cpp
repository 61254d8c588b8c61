/*
 * Raises game events and reads what reaches the fake host as a reportEvent call, whose second
 * argument is the event id and third the parameter map. The client has to be started before
 * StatEvent::Install, and both come before an event is raised.
 */
#include "services/analytics/StatEvent.hpp"

#include "common/Date.hpp"
#include "framework/json/Json.hpp"
#include "play/PlayHooks.hpp"
#include "shell/Client.hpp"
#include "startup/GameClient.hpp"
#include "tests/support/GameFixture.hpp"

namespace {

class StatEventTest : public tests::GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        game::GameClient::Create().Init([this] { started = true; });
        // Start-up may need several frames. The loop ends as soon as the callback has run and
        // gives up after 20.
        for (int i = 0; i < 20 && !started; ++i) {
            Frames(1);
        }
        ASSERT_TRUE(started);
        game::StatEvent::Install();
    }

    bool started = false;
};

TEST_F(StatEventTest, GameEventsReachTheHostWithBooleansAsText)
{
    // What the board raises for a game without a date: the earliest date, not today.
    auto params = fw::JObject::New();
    params->Set("mode", std::string("Easy"));
    params->Set("data", game::Date{}.ToKeyText());
    params->Set("是否当日", false);
    params->Set("modeTime", 83.5f);
    game::PlayHooks::Event("开局", params);
    const auto* call = host->Last("reportEvent");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->args[0].AsString(), "");
    EXPECT_EQ(call->args[1].AsString(), "开局");
    const auto& map = call->args[2].AsObjectMap();
    EXPECT_EQ(map.Find("mode")->AsString(), "Easy");
    EXPECT_EQ(map.Find("data")->AsString(), "0001-1-1");
    // The bool arrives as text while the float stays a number; 83.5 is exact in binary, so it
    // compares equal as a double.
    EXPECT_EQ(map.Find("是否当日")->AsString(), "False");
    EXPECT_EQ(map.Find("modeTime")->AsDouble(), 83.5);

    game::StatEvent::Share.Trigger();
    EXPECT_EQ(host->Last("reportEvent")->args[1].AsString(), "点击分享");
    // An event without parameters still carries a map, an empty one.
    EXPECT_EQ(host->Last("reportEvent")->args[2].AsObjectMap().Size(), 0u);
}

} // namespace
