/*
 * Builds a small object tree with an SNSButtonSet on its root and checks that the first child is
 * shown or hidden as Config->SupportSNS changes. The client has to be inited first, since the flag
 * is set on its configuration.
 */
#include "services/share/SNSButtonSet.hpp"

#include "engine/core/GameObject.hpp"
#include "shell/Client.hpp"
#include "startup/GameClient.hpp"
#include "tests/support/GameFixture.hpp"

namespace game {
namespace {

class SNSButtonSetTest : public tests::GameFixture
{
};

TEST_F(SNSButtonSetTest, TheButtonFollowsTheConfigurationWithinASecond)
{
    GameClient& client = GameClient::Create();
    client.Init(nullptr);
    Frames(3);
    ASSERT_TRUE(Client::IsInited());
    // Set before the component exists, so its first look finds the button unwanted.
    client.Config->SupportSNS = false;

    auto& set = engine::GameObject::Create("SNS");
    auto& button = engine::GameObject::Create("Button", &set);
    engine::GameObject::Create("Other", &set);
    auto& component = set.AddComponent<SNSButtonSet>();
    Frames(1);
    EXPECT_EQ(component.buttonEntity.Get(), &button) << "the first child";
    EXPECT_FALSE(button.activeSelf());
    EXPECT_FALSE(component.isShow);

    client.Config->SupportSNS = true;
    Frames(30);
    EXPECT_FALSE(button.activeSelf()) << "looked at once a second, not every frame";
    // With the 30 frames above this makes 65, just past the one-second interval.
    Frames(35);
    EXPECT_TRUE(button.activeSelf());
    EXPECT_TRUE(component.isShow);

    client.Config->SupportSNS = false;
    Frames(65);
    EXPECT_FALSE(button.activeSelf());
}

} // namespace
} // namespace game
