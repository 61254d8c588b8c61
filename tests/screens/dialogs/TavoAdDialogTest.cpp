// The house advert of TV mode against the reference back-end: the dialog shows the advert's
// picture and a QR code that reads back as its link, the back button comes after three
// seconds, and the reward is claimed once. Screenshots go under the build folder.

#include "screens/dialogs/TavoAdDialog.hpp"

#include "engine/render/Backend.hpp"
#include "engine/render/Picture.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/sdl/SdlImageIo.hpp"
#include "engine/ui/UiScene.hpp"
#include "framework/json/Json.hpp"
#include "play/ThemeManager.hpp"
#include "screens/GameHooks.hpp"
#include "services/ads/AdsModule.hpp"
#include "services/ads/TavoAdInfo.hpp"
#include "tests/screens/DialogScene.hpp"
#include "tests/screens/LabelContrast.hpp"
#include "tests/support/Pixels.hpp"
#include "tests/support/RunUntil.hpp"
#include "tests/support/ServerProcess.hpp"
#include "tests/support/Zbar.hpp"

#include <chrono>
#include <filesystem>
#include <thread>

namespace dialogs_test {
namespace {

constexpr const char* Link = "https://games.example.org/install/sudoku-tv?from=house";
constexpr const char* Dialog = "*/TavoAdDialog/Card";

struct Shape
{
    int width;
    int height;
    int theme; // index of the stored theme
};

// The screens' hooks with the toast written down.
class TipRecorder : public game::GameHooks
{
public:
    explicit TipRecorder(std::vector<std::string>& tips) : tips_(tips) {}
    void ShowTip(const std::string& text) override { tips_.push_back(text); }

private:
    std::vector<std::string>& tips_;
};

class TavoAdDialogTest : public DialogScene, public ::testing::WithParamInterface<Shape>
{
protected:
    void BeforeMenuLoads() override
    {
        ASSERT_GT(server.Start(), 0);
        // A picture with a light band on a dark ground, so it is plain on the screenshot.
        std::vector<std::uint8_t> rgba(640 * 360 * 4, 0);
        for (int y = 0; y < 360; ++y) {
            for (int x = 0; x < 640; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * 640 + x) * 4;
                const bool band = y > 150 && y < 210;
                rgba[i] = band ? 250 : 30;
                rgba[i + 1] = band ? 200 : 60;
                rgba[i + 2] = band ? 40 : 120;
                rgba[i + 3] = 255;
            }
        }
        const auto png = root / "advert.png";
        ASSERT_TRUE(engine::render::sdl::SavePngRgba(png, 640, 360, rgba));
        server.Admin(std::string("adverts add --type install --url ") + Link + " --image " + png.string() + " --app sudoku-tv");
        auto answer = fw::JObject::New();
        answer->Add("BackendURL", server.BaseURL());
        answer->Add("TVMode", true);
        auto config = fw::JObject::New();
        config->Add("TavoAppID", "sudoku-tv");
        answer->Add("Config", config);
        host->SetInitAnswer(answer->ToString());
    }


    game::AdsModule* Ads() { return game::Client::Ins() ? game::Client::Ins()->Ads : nullptr; }

    tests::ServerProcess server;
};

TEST_P(TavoAdDialogTest, ShowsThePictureAndAReadableCodeAndGrantsTheRewardOnce)
{
    const Shape shape = GetParam();
    engine::Screen::SetSize(shape.width, shape.height);
    auto backend = engine::render::CreateBackend(engine::render::BackendKind::Offscreen, {shape.width, shape.height, "shot"});
    ASSERT_NE(backend, nullptr);
    engine::render::RenderSystem system(*backend, [](engine::render::Renderer& r) { engine::UiScene::Draw(r); });
    engine::Prefs::Current().SetInt(std::string(game::ThemeManager::SelectedThemeKey), shape.theme);
    engine::GameObject::Create("ThemeManager").AddComponent<game::ThemeManager>();
    std::vector<std::string> tips;
    game::PlayHooks::Install(std::make_unique<TipRecorder>(tips));

    Frames(2);
    CoverWithPage();
    game::AdsModule* ads = Ads();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(tests::RunUntil(*runtime, [&] { return ads->TavoAdInfo() != nullptr; })) << "the client fetched an advert when it was ready";
    std::vector<bool> rewards;
    ads->ShowTavoAd([&](bool rewarded) { rewards.push_back(rewarded); });
    Frames(2);
    ASSERT_NE(Find(Dialog), nullptr);
    ASSERT_TRUE(tests::RunUntil(*runtime, [&] { return Visible(std::string(Dialog) + "/QRCode"); }));
    EXPECT_TRUE(Visible(std::string(Dialog) + "/Picture/Image"));
    EXPECT_TRUE(Visible(std::string(Dialog) + "/Install"));
    EXPECT_FALSE(Visible(std::string(Dialog) + "/View"));
    EXPECT_FALSE(Visible(std::string(Dialog) + "/BackBtn")) << "no way back before the advert was seen";
    Seconds(1.0f);
    EXPECT_FALSE(Visible(std::string(Dialog) + "/BackBtn"));

    const auto file = std::filesystem::path(SUDOKU_BINARY_DIR_SHOTS) /
                      ("TavoAd-" + std::to_string(shape.width) + "x" + std::to_string(shape.height) + "-" +
                       game::Theme::Defaults()[static_cast<std::size_t>(shape.theme)].name + ".png");
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(engine::render::SaveScreenshot(file));
    const auto picture = engine::render::Picture::Load(file);
    ASSERT_NE(picture, nullptr);
    // The card stands off the dimmed page in every theme, centred in the window.
    const engine::Rect card = engine::RectTransform::Of(*Find(Dialog)).ScreenBounds();
    EXPECT_TRUE(tests::RimStandsOff(*picture, card));
    EXPECT_TRUE(tests::CardSitsInTheWindow(card, shape.width, shape.height));
    EXPECT_EQ(screens_test::LowContrastLabels(*Find(Dialog)), std::vector<std::string>{});
    // The advert's picture fills its frame to the edge: its dark ground right up to the frame's
    // last column, no line of the frame beside it.
    const engine::Rect advert = engine::RectTransform::Of(*Find(std::string(Dialog) + "/Picture/Image")).ScreenBounds();
    const int top = static_cast<int>(advert.y) + 20;
    EXPECT_TRUE(tests::PixelIs(*picture, static_cast<int>(std::lround(advert.x + advert.width)) - 1, top,
                               engine::Color::FromHex("#1E3C78"), 10));
    EXPECT_TRUE(tests::PixelIs(*picture, static_cast<int>(std::lround(advert.x)), top, engine::Color::FromHex("#1E3C78"), 10));
    if (tests::HasZbar()) {
        EXPECT_EQ(tests::ReadBarcode(file), Link) << "the code on the screen is the advert's link";
    }

    Seconds(2.1f);
    EXPECT_TRUE(Visible(std::string(Dialog) + "/BackBtn")) << "three seconds after opening";

    Click(std::string(Dialog) + "/RewardBtn");
    ASSERT_TRUE(tests::RunUntil(*runtime, [&] { return !rewards.empty(); }));
    EXPECT_EQ(rewards, std::vector<bool>{true});
    Frames(30);
    EXPECT_FALSE(Visible(Dialog)) << "a granted reward closes the dialog";

    // The next advert is the same one, now claimed: the dialog opens again and tells so.
    ads->ShowTavoAd([&](bool rewarded) { rewards.push_back(rewarded); });
    ASSERT_TRUE(tests::RunUntil(*runtime, [&] { return Visible(Dialog); }));
    ASSERT_TRUE(ads->TavoAdInfo()->IsRewarded);
    Click(std::string(Dialog) + "/RewardBtn");
    Frames(30);
    EXPECT_EQ(rewards, std::vector<bool>{true});
    EXPECT_EQ(tips, std::vector<std::string>{"Reward already claimed"});
    Seconds(3.1f);
    Click(std::string(Dialog) + "/BackBtn");
    Frames(30);
    EXPECT_FALSE(Visible(Dialog));
}

// Every theme upright and wide, and a tablet.
std::vector<Shape> Shapes()
{
    std::vector<Shape> shapes{{1536, 2048, 2}};
    for (int theme = 0; theme < static_cast<int>(game::Theme::Defaults().size()); ++theme) {
        shapes.push_back({1080, 1920, theme});
        shapes.push_back({1920, 1080, theme});
    }
    return shapes;
}

INSTANTIATE_TEST_SUITE_P(Shapes, TavoAdDialogTest, ::testing::ValuesIn(Shapes()), [](const auto& p) {
    return std::to_string(p.param.width) + "x" + std::to_string(p.param.height) + "_" +
           game::Theme::Defaults()[static_cast<std::size_t>(p.param.theme)].name;
});

} // namespace
} // namespace dialogs_test
