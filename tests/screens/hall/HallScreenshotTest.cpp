// Renders the hall's home, daily and statistics panels and the difficulty picker to PNG in
// every theme, in English and Chinese, on a phone, a tablet and a desktop, for people to look
// at. The files go under the build folder.

#include "tests/screens/HallTestScene.hpp"
#include "engine/render/Backend.hpp"
#include "engine/render/Picture.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/UiScene.hpp"
#include "play/Setting.hpp"
#include "tests/support/Pixels.hpp"


namespace hall_test {
namespace {

struct Shot
{
    const char* language; // system language
    const char* tag;
    int width;
    int height;
    int theme = 0; // index of the stored theme
};

std::string ThemeName(int index) { return game::Theme::Defaults()[static_cast<std::size_t>(index)].name; }

class HallScreenshotTest : public HallScene, public ::testing::WithParamInterface<Shot>
{
protected:
    std::string SystemLanguage() const override { return GetParam().language; }

    /// Writes the screen and gives it back as read from the file.
    std::shared_ptr<engine::render::Picture> Save(const std::string& what)
    {
        const Shot shot = GetParam();
        const auto file = std::filesystem::path(SUDOKU_BINARY_DIR_SHOTS) /
                          ("Hall-" + what + "-" + shot.tag + "-" + ThemeName(shot.theme) + "-" +
                           std::to_string(shot.width) + "x" + std::to_string(shot.height) + ".png");
        std::filesystem::create_directories(file.parent_path());
        EXPECT_TRUE(engine::render::SaveScreenshot(file));
        auto picture = engine::render::Picture::Load(file);
        EXPECT_NE(picture, nullptr);
        EXPECT_EQ(picture ? picture->width() : 0, shot.width);
        return picture;
    }
};

TEST_P(HallScreenshotTest, RendersTheHallAndThePicker)
{
    const Shot shot = GetParam();
    auto backend = engine::render::CreateBackend(engine::render::BackendKind::Offscreen,
                                                 {shot.width, shot.height, "shot"});
    ASSERT_NE(backend, nullptr);
    engine::render::RenderSystem system(*backend,
                                        [](engine::render::Renderer& r) { engine::UiScene::Draw(r); });

    // A game left half way, a few wins and a daily streak, so every card has something to say.
    SaveGame(NewGame(game::GameDifficulty::Medium, 754.0f));
    for (float t : {512.0f, 431.0f, 618.0f}) {
        game::StatisData::RecordWin(game::GameDifficulty::Medium, t);
    }
    game::Setting::SetWin_Cups_Num(2);
    game::Setting::SetGame_Win_Times(27);
    game::Setting::SetZero_Mistake_Win_Times(11);
    game::Setting::SetContinuous_Win_Times(6);
    game::Setting::SetContinuous_Win_Times_Cache(6);
    game::Setting::SetLast_Win_Date(game::Date::Today());
    game::Setting::SetDaily_Best_Time(283.0f);

    engine::Prefs::Current().SetInt(std::string(game::ThemeManager::SelectedThemeKey), shot.theme);

    StartUp();
    const auto home = Save("Home");
    ASSERT_NE(home, nullptr);
    // The new-game button in the theme's button colour with its label, on the page colour.
    const game::Theme theme = game::Theme::Defaults()[static_cast<std::size_t>(shot.theme)];
    const engine::Rect button = engine::RectTransform::Of(HallObject("Layout/Home/Column/NewGameBtn")).ScreenBounds();
    EXPECT_TRUE(tests::PixelIs(*home, static_cast<int>(button.x + 12), static_cast<int>(button.y + button.height / 2),
                               theme.buttonColor));
    EXPECT_TRUE(tests::AreaHas(*home, button, theme.onAccentColor)) << "the button's label";
    EXPECT_TRUE(tests::PixelIs(*home, static_cast<int>(button.x + button.width / 2), static_cast<int>(button.y - 6),
                               theme.pageColor));
    // The tab bar's colour runs across the whole window, not the centred column alone.
    const engine::Rect bar = engine::RectTransform::Of(HallObject("TabBar")).ScreenBounds();
    const int barY = static_cast<int>(bar.y + bar.height) - 8;
    const auto middle = tests::PixelAt(*home, shot.width / 2, barY);
    // Out to the sides, and down to the window's bottom edge past the bar a tall phone's fit
    // leaves under the play area.
    for (auto [x, y] : {std::pair{2, barY}, std::pair{shot.width - 3, barY}, std::pair{shot.width / 2, shot.height - 2}}) {
        const auto edge = tests::PixelAt(*home, x, y);
        for (std::size_t c = 0; c < 3; ++c) {
            EXPECT_NEAR(edge[c], middle[c], 3) << "the tab bar stops short of the window's edge at " << x << "," << y;
        }
    }

    Tap(HallObject("TabBar/Row/Statis"));
    Seconds(0.5f);
    Save("StatisDaily");
    Tap(HallObject("Layout/Statis/Column/Tabs/Medium"));
    Seconds(0.2f);
    Save("StatisMedium");

    Tap(HallObject("TabBar/Row/Daily"));
    Seconds(0.5f);
    Save("Daily");

    Tap(HallObject("TabBar/Row/Home"));
    Seconds(0.5f);
    // A game is in progress: New Game asks first, then the picker comes.
    Tap(HallObject("Layout/Home/Column/NewGameBtn"));
    Seconds(0.5f);
    // A dialog dims the whole window once with the theme's backdrop: the corner and the left
    // edge (the bars beside the play area in landscape) as much as the page behind the card.
    const engine::Color dimmed = engine::Color::Lerp(theme.pageColor, theme.backdropColor.WithAlpha(1), theme.backdropColor.a);
    auto expectDimmed = [&](const engine::render::Picture& picture) {
        EXPECT_TRUE(tests::PixelIs(picture, 3, 3, dimmed, 4)) << "the window's corner";
        EXPECT_TRUE(tests::PixelIs(picture, 3, shot.height / 2, dimmed, 4)) << "the window's left edge";
        EXPECT_TRUE(tests::PixelIs(picture, shot.width - 4, shot.height / 3, dimmed, 4)) << "the window's right edge";
    };
    const auto asking = Save("NewGameConfirm");
    ASSERT_NE(asking, nullptr);
    expectDimmed(*asking);
    engine::GameObject* confirm = TopObject("Card/Buttons/Confirm/Btn", 1);
    ASSERT_NE(confirm, nullptr);
    Tap(*confirm);
    Seconds(0.5f);
    const auto picker = Save("Picker");
    ASSERT_NE(picker, nullptr);
    expectDimmed(*picker);
}

INSTANTIATE_TEST_SUITE_P(Shots, HallScreenshotTest,
                         ::testing::Values(Shot{"en-US", "en", 1080, 1920}, Shot{"zh-CN", "zh", 1080, 1920},
                                           Shot{"en-US", "en", 1920, 1080}, Shot{"zh-CN", "zh", 1920, 1080},
                                           Shot{"en-US", "en", 1080, 1920, 1}, Shot{"en-US", "en", 1536, 2048, 1},
                                           Shot{"en-US", "en", 1920, 1080, 1}, Shot{"en-US", "en", 1080, 1920, 2},
                                           Shot{"en-US", "en", 1536, 2048, 2}, Shot{"zh-CN", "zh", 1920, 1080, 2},
                                           Shot{"en-US", "en", 1080, 1920, 3}, Shot{"en-US", "en", 1920, 1080, 4},
                                           Shot{"en-US", "en", 1080, 2400, 1}),
                         [](const ::testing::TestParamInfo<Shot>& param) {
                             return std::string(param.param.tag) + "_" + ThemeName(param.param.theme) + "_" +
                                    std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                         });

} // namespace
} // namespace hall_test
