/*
 * Fixes the clock at a known local time, then checks how notification times are computed and how
 * notifications reach the host. The first test works on NotificationTime alone. The second starts
 * the whole client, because the module is reached through Client::Ins(), and reads back the
 * arguments the host recorded for each localNotification call.
 */
#include "services/notification/NotificationModule.hpp"

#include "engine/core/Clock.hpp"
#include "shell/Client.hpp"
#include "startup/GameClient.hpp"
#include "tests/support/GameFixture.hpp"

namespace game {
namespace {

class NotificationModuleTest : public tests::GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // 2026-03-07 15:42:10 local time at UTC+8.
        auto clock = std::make_unique<engine::ManualClock>(0, 8 * 3600);
        clock->SetLocal({2026, 3, 7, 15, 42, 10});
        // Read before the move below, which leaves the local pointer empty. It holds UTC seconds:
        // 15:42:10 at UTC+8 is 07:42:10 UTC.
        now = clock->UnixSeconds();
        runtime->SetClock(std::move(clock));
    }
    std::int64_t now = 0;
};

TEST_F(NotificationModuleTest, TimesOfDayAndDelays)
{
    NotificationTime evening;
    evening.Hour = 20;
    const auto local = evening.ToDateTime();
    EXPECT_EQ(local.hour, 20);
    EXPECT_EQ(local.minute, 0);
    EXPECT_EQ(local.second, 0);
    EXPECT_EQ(local.day, 7);
    EXPECT_EQ(evening.Minute, 0) << "unset fields take the values used";
    EXPECT_EQ(evening.ToTimeMillis(), engine::Clock::ToUnix({2026, 3, 7, 20, 0, 0}, 8 * 3600) * 1000);

    NotificationTime unset;
    EXPECT_EQ(unset.ToDateTime().hour, 15) << "an unset hour is the current hour";

    NotificationTime morning;
    morning.Hour = 8;
    EXPECT_EQ(morning.ToDateTime().day, 7) << "a past time stays today";

    NotificationTime delayed;
    delayed.Hour = 3;
    delayed.AddSecond = 3600;
    // A delay takes precedence over the set hour: the result is 16:42:10 today, not 03:00.
    EXPECT_EQ(delayed.ToTimeMillis(), (now + 3600) * 1000);
}

TEST_F(NotificationModuleTest, RepeatsAreScheduledOnRegister)
{
    GameClient::Create().Init(nullptr);
    Frames(3);
    ASSERT_TRUE(Client::IsInited());
    auto& module = *Client::Ins()->Notification;
    auto info = std::make_shared<NotificationInfo>(NotificationInfo{"Title", "Come back", {}});
    info->Time.Hour = 20;
    module.AddRepeat(info);
    // The same pointer is added twice on purpose; the list must hold it once.
    module.AddRepeat(info);
    EXPECT_EQ(module.RepeatDayMessage.size(), 1u);
    // Drops calls recorded during start-up, so the count below belongs to Register alone.
    host->ClearCalls();
    module.Register();
    ASSERT_EQ(host->CountOf("localNotification"), 1);
    const auto& args = host->Last("localNotification")->args;
    EXPECT_EQ(args[0].AsString(), "Title");
    EXPECT_EQ(args[2].AsLong(), engine::Clock::ToUnix({2026, 3, 7, 20, 0, 0}, 8 * 3600) * 1000);
    EXPECT_TRUE(args[3].AsBool());
    NotificationInfo once{"One", "shot", {}};
    once.Time.AddSecond = 60;
    module.Send(once);
    // The fourth argument is the repeat flag: true for the registered daily message, false for one
    // passed to Send.
    EXPECT_FALSE(host->Last("localNotification")->args[3].AsBool());
}

} // namespace
} // namespace game
