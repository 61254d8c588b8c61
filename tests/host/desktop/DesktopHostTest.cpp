#include "host/desktop/DesktopHost.hpp"

#include "engine/host/HostException.hpp"
#include "engine/host/HostRegistry.hpp"
#include "framework/json/JObject.hpp"
#include "services/login/LoginModule.hpp"
#include "shell/Client.hpp"
#include "tests/support/GameFixture.hpp"

namespace desktop {
namespace {

class DesktopHostTest : public tests::GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        engine::HostRegistry::Global().Clear();
        bridge = DesktopHost::Register();
        bridge->SetClipboard([this](const std::string& text) {
            clipboard.push_back(text);
            return true;
        });
        engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    }
    void TearDown() override
    {
        engine::Application::SetUrlOpener(nullptr);
        GameFixture::TearDown();
    }
    void WriteHostConfig(const std::string& text)
    {
        std::ofstream(data / HostConfig::FileName, std::ios::binary) << text;
    }
    game::Client& StartClient()
    {
        auto& client = game::Client::Create();
        client.Init(nullptr);
        Frames(3);
        return client;
    }

    std::shared_ptr<DesktopHost> bridge;
    std::vector<std::string> clipboard;
    std::vector<std::string> opened;
};

TEST_F(DesktopHostTest, InitAnswersWithTheConfiguredLayers)
{
    WriteHostConfig(R"({"Config": {"SupportSNS": true, "share_url": "https://share"}, "LoginData": {"type": "desk"}})");
    auto& client = StartClient();
    ASSERT_TRUE(game::Client::IsInited());
    EXPECT_TRUE(client.Config->SupportSNS);
    EXPECT_EQ(client.Config->ShareURL, "https://share");
    ASSERT_TRUE(client.Login->LoginData);
    EXPECT_EQ(client.Login->LoginData->Item("type")->OptString(), "desk");
}

TEST_F(DesktopHostTest, MissingOrBrokenConfigurationAnswersEmpty)
{
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"missing", std::nullopt},
        {"not json", "{\"Config\": "},
        {"an array", "[1]"},
        {"config not an object", R"({"Config": 5, "LoginData": "x"})"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        std::filesystem::remove(data / HostConfig::FileName);
        if (text) {
            WriteHostConfig(*text);
        }
        engine::LogCapture log;
        auto& client = StartClient();
        EXPECT_TRUE(game::Client::IsInited());
        EXPECT_EQ(client.Config->NativeConfig->Count(), 0);
        EXPECT_EQ(client.Login->LoginData, nullptr);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "desktop host"), text.has_value());
        client.Destroy();
        Frames(1);
    }
}

TEST_F(DesktopHostTest, DeviceFactsAndPlainServices)
{
    WriteHostConfig(R"({"ReviewURL": "https://store/review"})");
    auto& client = StartClient();
    auto& native = *client.Native;
    EXPECT_EQ(native.GetDeviceID(), engine::Application::DeviceUniqueIdentifier());
    EXPECT_EQ(native.GetPkgType(), "desktop");
    EXPECT_EQ(native.GetChannelName(), "desktop");
    auto info = native.GetDeviceInfo();
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->Item("OS")->OptString().empty());
    EXPECT_TRUE(info->Item("ScreenWidth")->IsNumber());
    EXPECT_EQ(info->Item("Locale")->OptString(), "en-US");

    native.OpenNativeView("https://feedback");
    native.Review();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://feedback", "https://store/review"}));
    native.Share("Play with me", "", "https://get");
    EXPECT_EQ(clipboard, (std::vector<std::string>{"Play with me\nhttps://get"}));
    engine::LogCapture log;
    native.LocalNotification("T", "M", 1000, false);
    native.CleanNotification();
    EXPECT_TRUE(log.Contains("notification \"T\": M"));
    EXPECT_TRUE(log.Contains("notifications cleared"));
    native.Quit();
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    engine::Application::ResetQuit();
}

TEST_F(DesktopHostTest, FunctionsWithoutAServiceSayItOnceAndAnswerAsAllowed)
{
    auto& client = StartClient();
    auto& native = *client.Native;
    engine::LogCapture log;
    native.HideBannerAds();
    native.HideBannerAds();
    int lines = 0;
    for (const auto& line : log.Lines()) {
        lines += line.text == "desktop host: hideBannerAds has no desktop service";
    }
    EXPECT_EQ(lines, 1);

    EXPECT_FALSE(native.IsVideoAdsReady(""));
    int starts = 0;
    std::optional<bool> status;
    native.ShowVideoAds("GetHint", [&](const fw::JObjectPtr&) { ++starts; },
                        [&](const fw::JObjectPtr& json) { status = json && json->Item("Status")->OptBool(false); });
    Frames(3);
    EXPECT_EQ(starts, 1);
    ASSERT_TRUE(status);
    EXPECT_FALSE(*status);

    int finished = 0;
    native.ShowInterAds("per_minute", nullptr, [&](const fw::JObjectPtr&) { ++finished; });
    fw::JObjectPtr cloud = fw::JObject::New();
    native.CheckCloudArchive("save", [&](const fw::JObjectPtr& json) { cloud = json; });
    Frames(3);
    EXPECT_EQ(finished, 1) << "an interstitial is always closed";
    EXPECT_EQ(cloud, nullptr);
    EXPECT_NO_THROW(native.ReportEvent("", "开局", nullptr));
}

TEST_F(DesktopHostTest, WrongArgumentsFailLikeASignature)
{
    EXPECT_THROW(bridge->Call("share", {"only one"}), engine::HostException);
    EXPECT_THROW(bridge->Call("init", {"1"}), engine::HostException);
    EXPECT_THROW(bridge->Call("nope"), engine::HostException);
    EXPECT_EQ(DesktopHost::MethodOf(38), "");
    EXPECT_EQ(DesktopHost::MethodOf(52), "removeCloudArchive");
}

} // namespace
} // namespace desktop
