/*
 * Checks how a ServerConfigFeed carries the configuration kept by the reporter's log into a
 * ClientConfig when KelGameCenter::Init runs, and that this ends with the feed. The order matters:
 * the feed is built on a loaded configuration before the first Init, and it is destroyed before
 * the configuration it was given.
 */
#include "services/analytics/ServerConfigFeed.hpp"

#include "framework/json/JObject.hpp"
#include "services/analytics/KelGameCenter.hpp"
#include "services/analytics/ReporterLog.hpp"
#include "shell/ClientConfig.hpp"
#include "tests/support/GameFixture.hpp"

#include <memory>
#include <optional>

namespace game {
namespace {

class ServerConfigFeedTest : public tests::GameFixture
{
};

TEST_F(ServerConfigFeedTest, TheServerLayerFollowsTheReporterWhileTheFeedLives)
{
    auto config = ClientConfig::Load();
    auto feed = std::make_unique<ServerConfigFeed>(*config);
    KelGameCenter::Init(nullptr);
    // What an accepted upload brings: the server's configuration, kept in the reporter's file.
    auto server = fw::JObject::New();
    server->Set("SupportQRCode", true);
    KelGameCenter::Log()->SetConfig(server);
    int changes = 0;
    // Set after the first Init, so the count covers the later calls: the second Init brings it to
    // 1 and the third must leave it there.
    config->OnChange = [&] { ++changes; };
    KelGameCenter::Init(nullptr);
    EXPECT_TRUE(config->SupportQRCode);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(config->CheckUpdateURL, std::optional<std::string>(KelGameCenter::CheckUpdateURL()));
    EXPECT_EQ(config->FeedbackURL, std::optional<std::string>(KelGameCenter::FeedBackURL()));

    feed.reset();
    KelGameCenter::Init(nullptr);
    EXPECT_EQ(changes, 1) << "a configuration without its feed is no longer called";
    EXPECT_FALSE(config->Addresses);
    config.reset();
    KelGameCenter::Init(nullptr); // nor a destroyed one
}

} // namespace
} // namespace game
