/*
 * Checks how advert requests leave the game and how the answers come back. For layout adverts a
 * rectangle is turned into screen fractions and sent as text; for videos and interstitials the
 * callback ids travel with the call, and the test plays the host by answering them. The fixture
 * starts a client on a fixed 1080 by 1920 screen and clears the calls made during start-up, so
 * each test reads its own.
 */
#include "services/ads/AdsModule.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/json/JObject.hpp"
#include "play/PlayHooks.hpp"
#include "services/ads/AdCamera.hpp"
#include "shell/Client.hpp"
#include "startup/GameClient.hpp"
#include "tests/support/ExpectLogError.hpp"
#include "tests/support/GameFixture.hpp"

namespace game {
namespace {

class AdsModuleTest : public tests::GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        engine::Screen::SetSize(1080, 1920, 1);
        client = &GameClient::Create();
        client->Init(nullptr);
        Frames(3);
        ASSERT_TRUE(Client::IsInited());
        ads = client->Ads;
        ASSERT_NE(ads, nullptr);
        host->ClearCalls();
    }

    // A root canvas (its rect is the screen) with one child rectangle placed by anchors.
    engine::RectTransform& MakeRect(engine::Vector2 anchorMin, engine::Vector2 anchorMax)
    {
        auto& root = engine::GameObject::Create("Canvas");
        engine::RectTransform::Of(root);
        root.AddComponent<engine::Canvas>();
        auto& child = engine::GameObject::Create("Slot", &root);
        auto& rect = engine::RectTransform::Of(child);
        // With both offsets at zero the rectangle is exactly the span between its anchors: {0.5,
        // 0} to {1, 0.5} covers x 540 to 1080 and y 0 to 960.
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetOffsetMin({0, 0});
        rect.SetOffsetMax({0, 0});
        Frames(1);
        return rect;
    }

    Client* client = nullptr;
    AdsModule* ads = nullptr;
};

// A camera that draws into the upper half of the screen at half scale.
class HalfCamera : public AdCamera
{
public:
    engine::Vector2 WorldToScreenPoint(engine::Vector2 world) const override
    {
        // (0, 0) lands on (0, 960) and (1080, 1920) on (540, 1920), so the world's full width
        // takes up half of the picture.
        return {world.x * 0.5f, 960 + world.y * 0.5f};
    }
    engine::Rect pixelRect() const override { return {0, 960, 1080, 960}; }
};

TEST_F(AdsModuleTest, CornerInfoIsLeftTopWidthHeightAsScreenFractions)
{
    EXPECT_EQ(AdsModule::GetCornerInfo(MakeRect({0, 0}, {1, 1}), nullptr), "0|0|1|1");
    // The lower right quarter: left half way, top half way down.
    EXPECT_EQ(AdsModule::GetCornerInfo(MakeRect({0.5f, 0}, {1, 0.5f}), nullptr), "0.5|0.5|0.5|0.5");
    // A strip along the top, a quarter high, inset a tenth at the left.
    EXPECT_EQ(AdsModule::GetCornerInfo(MakeRect({0.1f, 0.75f}, {1, 1}), nullptr), "0.1|0|0.9|0.25");

    // Through a camera the fractions are of the camera's picture: this one shows the world
    // at half size, so the screen-sized rectangle fills its left half.
    HalfCamera camera;
    EXPECT_EQ(AdsModule::GetCornerInfo(MakeRect({0, 0}, {1, 1}), &camera), "0|0|0.5|1");
    // World y from 960 to 1920 maps to 1440 to 1920, the upper 480 of the picture's 960 pixels:
    // top 0, height 0.5. The width is 540 of 1080.
    EXPECT_EQ(AdsModule::GetCornerInfo(MakeRect({0, 0.5f}, {1, 1}), &camera), "0|0|0.5|0.5");
}

TEST_F(AdsModuleTest, LayoutAdvertsSendTheRectangleOrLogANullOne)
{
    // Has to be in place before the cases run, since each of them logs an error with this text.
    tests::ExpectLogError claim("Rect is NULL");
    using Show = std::function<void(const engine::RectTransform*)>;
    // One layout advert: the host function it should reach, the call that makes it, and the error
    // for a null rectangle.
    struct Case
    {
        const char* function;
        Show show;
        const char* error;
    };
    const Case cases[] = {
        {"showNativeAds", [this](auto* r) { ads->ShowNative(r, nullptr, "pauseDialog_native"); },
         "[AdModule]:ShowNative Rect is NULL"},
        {"showFloatAds", [this](auto* r) { ads->ShowFloat(r, nullptr, "pauseDialog_native"); },
         "[AdModule]:ShowFloat Rect is NULL"},
        {"showBoxAds", [this](auto* r) { ads->ShowBox(r, nullptr, "pauseDialog_native"); },
         "[AdModule]:ShowBox Rect is NULL"},
    };
    auto& rect = MakeRect({0, 0}, {1, 1});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        engine::LogCapture log;
        c.show(nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
        // Each host function belongs to one case, so a count of zero holds even after earlier
        // cases have sent theirs.
        EXPECT_EQ(host->CountOf(c.function), 0) << "nothing is sent for a null rectangle";

        c.show(&rect);
        const auto* call = host->Last(c.function);
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->args[0].AsString(), "pauseDialog_native");
        EXPECT_EQ(call->args[1].AsString(), "0|0|1|1");
    }
    ads->HideNative();
    ads->HideFloat();
    ads->HideBox();
    EXPECT_EQ(host->CountOf("hideNativeAds") + host->CountOf("hideFloatAds") + host->CountOf("hideBoxAds"), 3);
}

TEST_F(AdsModuleTest, OnlyAFinishedVideoWithStatusTruePaysOut)
{
    // Only the boolean true directly under "Status" pays. The text "true", the number 1, null, a
    // missing key, an array around the object and unreadable text do not.
    const std::pair<const char*, bool> answers[] = {
        {R"({"Status": true})", true},
        {R"({"Status": false})", false},
        {"{}", false},
        {R"({"Status": "true"})", false},
        {R"({"Status": 1})", false},
        {R"({"Status": null})", false},
        {"not json", false},
        {"", false},
        {R"([{"Status": true}])", false},
    };
    for (const auto& [content, rewarded] : answers) {
        SCOPED_TRACE(content);
        int starts = 0;
        // An optional tells a finish handler that never ran from one that ran and reported no
        // reward.
        std::optional<bool> paid;
        ads->ShowVideo("GetHint", [&](const fw::JObjectPtr&) { ++starts; },
                       [&](const fw::JObjectPtr& json) { paid = PlayHooks::IsRewarded(json); });
        const auto* call = host->Last("showVideoAds");
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->args[0].AsString(), "GetHint");
        // The second argument is the start handler's id, the third the finish handler's.
        host->SendCallback(call->args[1].AsInt(), "{}");
        host->SendCallback(call->args[2].AsInt(), content);
        Frames(2);
        EXPECT_EQ(starts, 1);
        ASSERT_TRUE(paid.has_value()) << "finish runs for every answer";
        EXPECT_EQ(*paid, rewarded);
    }
    // A missing answer is no reward either.
    EXPECT_FALSE(PlayHooks::IsRewarded(nullptr));
}

TEST_F(AdsModuleTest, FullScreenAndBannerRequestsReachTheHost)
{
    host->Returns("isVideoAdsReady", true);
    EXPECT_TRUE(ads->IsVideoReady(""));
    ads->ShowBanner("", nullptr, nullptr, true);
    const auto* banner = host->Last("showBannerAds");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->args[1].AsInt(), -1) << "no handler, no answer wanted";
    EXPECT_TRUE(banner->args[3].AsBool());
    ads->HideBanner();
    ads->ShowInter("per_minute", nullptr, [](const fw::JObjectPtr&) {});
    ASSERT_NE(host->Last("showInterAds"), nullptr);
    EXPECT_EQ(host->Last("showInterAds")->args[0].AsString(), "per_minute");
    // A given handler is sent as a positive id, in contrast to the -1 sent when there is none.
    EXPECT_GT(host->Last("showInterAds")->args[2].AsInt(), 0);
    EXPECT_EQ(host->CountOf("hideBannerAds"), 1);
}

} // namespace
} // namespace game
