// Renders the pause, game-over and settlement screens to PNG in English and Chinese, and the
// pause and game-over dialogs in every theme upright and wide, for people to look at. The files
// go under the build folder.

#include "tests/screens/EndGameScene.hpp"
#include "tests/screens/LabelContrast.hpp"
#include "engine/render/Backend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/UiScene.hpp"
#include "screens/endgame/GameOverDialog.hpp"
#include "screens/endgame/PauseGameDialog.hpp"
#include "screens/endgame/SettlementBoard.hpp"

#include "engine/core/Screen.hpp"
#include "play/ThemeManager.hpp"
#include "engine/render/Picture.hpp"
#include "tests/support/Pixels.hpp"

#include <filesystem>

namespace endgame_test {
namespace {

// One picture to take. The lists below fill it by position, so the order of the fields matters,
// and a shot that leaves out the last ones gets the first theme at 1080 x 1920.
struct Shot
{
    // Picks the branch that sets up the scene and also starts the file and test names. A name
    // other than Pause or the two settlement ones ends up as the game-over dialog.
    const char* screen;
    fw::LanguageEnum language;
    int theme = 0; // index of the stored theme
    int width = 1080;
    int height = 1920;
};

// The index is not range-checked, so it must be below the number of default themes. The result
// goes into test names, where GoogleTest accepts letters, digits and underscores.
std::string ThemeName(int index) { return game::Theme::Defaults()[static_cast<std::size_t>(index)].name; }

class EndGameScreenshotTest : public EndGameScene, public ::testing::WithParamInterface<Shot>
{
};

TEST_P(EndGameScreenshotTest, RendersTheScreen)
{
    const Shot shot = GetParam();
    UseLanguage(shot.language);
    engine::Screen::SetSize(shot.width, shot.height);
    // The theme choice is stored before the ThemeManager is created, so it is already there when
    // the component starts.
    engine::Prefs::Current().SetInt(std::string(game::ThemeManager::SelectedThemeKey), shot.theme);
    engine::GameObject::Create("ThemeManager").AddComponent<game::ThemeManager>();
    // The picture has the same size as the screen, which lets the checks below use ScreenBounds as
    // pixel positions in it. The render system refers to the backend, so it is declared after it
    // and destroyed first.
    auto backend = engine::render::CreateBackend(engine::render::BackendKind::Offscreen, {shot.width, shot.height, "shot"});
    ASSERT_NE(backend, nullptr);
    engine::render::RenderSystem system(*backend, [](engine::render::Renderer& r) { engine::UiScene::Draw(r); });

    const std::string screen = shot.screen;
    if (screen == "SettlementDaily") {
        // The back-end's figure for the day, so the players line is on the picture.
        game::Client::Ins()->Config->ServerConfig = fw::JObject::Parse(R"({"DailySolvedCount":{"2026-6-15":1834}})");
        // The date matches the "2026-6-15" key above, written without zero padding.
        Open(Daily({2026, 6, 15}));
        Board().game->timeSpend = 412;
        Solve();
        ASSERT_NE(Shown<game::SettlementBoard>(), nullptr);
    } else if (screen == "Settlement") {
        // An earlier win of 288 s is recorded first, so the 335 s set below is not a new best.
        game::StatisData::RecordWin(game::GameDifficulty::Medium, 288);
        Open(std::make_shared<game::DataGame>(game::LvUtil::LoadLevel(game::GameDifficulty::Medium, 321)));
        Board().game->timeSpend = 335;
        Solve();
        ASSERT_NE(Shown<game::SettlementBoard>(), nullptr);
    } else {
        Open(Easy());
        const auto blanks = Blanks();
        // Fills part of the board behind the dialog. The list is indexed unchecked, so the level
        // needs at least 12 blanks.
        for (size_t i = 0; i < 12; ++i) {
            Enter(blanks[i], AnswerOf(blanks[i]));
        }
        Board().game->timeSpend = 154;
        if (screen == "Pause") {
            Click("*/GameBoard/Column/Top/Pause");
            ASSERT_NE(Shown<game::PauseGameDialog>(), nullptr);
        } else {
            MakeThreeMistakes();
            ASSERT_NE(Shown<game::GameOverDialog>(), nullptr);
        }
    }
    Seconds(1.5f);

    // Theme and size are added to the name only when they differ from the defaults: a first-theme
    // Pause shot at 1080 x 1920 is just the screen and language, while one at 1920 x 1080 also
    // ends in "-1920x1080".
    const auto file = std::filesystem::path(SUDOKU_BINARY_DIR_SHOTS) /
                      (screen + "-" + fw::ToString(shot.language) +
                       (shot.theme == 0 ? std::string() : "-" + ThemeName(shot.theme)) +
                       (shot.width == 1080 && shot.height == 1920 ? std::string() : "-" + std::to_string(shot.width) + "x" + std::to_string(shot.height)) +
                       ".png");
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(engine::render::SaveScreenshot(file));
    // For the settlement screens this rough size floor is the only check on the picture itself;
    // the pixel checks below cover the two dialogs.
    EXPECT_GT(std::filesystem::file_size(file), 10000u);
    if (screen == "Pause" || screen == "GameOver") {
        // The page in the window's corner (a side bar in landscape) is dimmed once, by the
        // theme's one backdrop, whatever the dialog.
        const auto picture = engine::render::Picture::Load(file);
        ASSERT_NE(picture, nullptr);
        const game::Theme theme = game::Theme::Defaults()[static_cast<std::size_t>(shot.theme)];
        // The page colour moved towards the opaque backdrop by the backdrop's alpha. With alpha
        // 0.5, a page channel of 200 over a black backdrop gives 100; a second backdrop on top
        // would give 50 and fail.
        const engine::Color dimmed = engine::Color::Lerp(theme.pageColor, theme.backdropColor.WithAlpha(1), theme.backdropColor.a);
        EXPECT_TRUE(tests::PixelIs(*picture, 3, 3, dimmed, 4));
        EXPECT_TRUE(tests::PixelIs(*picture, 3, shot.height / 2, dimmed, 4));
        // The card stands off the dimmed board and page in every theme, centred in the window.
        engine::GameObject* card = screen == "Pause" ? Shown<game::PauseGameDialog>()->gameObject().Find("Content")
                                                     : Shown<game::GameOverDialog>()->gameObject().Find("Content");
        ASSERT_NE(card, nullptr);
        const engine::Rect bounds = engine::RectTransform::Of(*card).ScreenBounds();
        EXPECT_TRUE(tests::RimStandsOff(*picture, bounds));
        EXPECT_TRUE(tests::CardSitsInTheWindow(bounds, shot.width, shot.height));
        // Compared with an empty list instead of testing for emptiness, so that a failure prints
        // the offending labels.
        EXPECT_EQ(screens_test::LowContrastLabels(*card), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Shots, EndGameScreenshotTest,
                         ::testing::Values(Shot{"Pause", fw::LanguageEnum::zh}, Shot{"GameOver", fw::LanguageEnum::zh},
                                           Shot{"Settlement", fw::LanguageEnum::en},
                                           Shot{"Settlement", fw::LanguageEnum::zh},
                                           Shot{"SettlementDaily", fw::LanguageEnum::en},
                                           Shot{"SettlementDaily", fw::LanguageEnum::zh},
                                           Shot{"Settlement", fw::LanguageEnum::en, 1},
                                           Shot{"SettlementDaily", fw::LanguageEnum::en, 1, 1536, 2048},
                                           Shot{"Settlement", fw::LanguageEnum::zh, 2, 1536, 2048},
                                           Shot{"Pause", fw::LanguageEnum::en, 3, 1080, 2400},
                                           Shot{"Pause", fw::LanguageEnum::en, 4, 1536, 2048},
                                           Shot{"GameOver", fw::LanguageEnum::en, 4, 1080, 2400}),
                         [](const auto& p) {
                             // Test names must be unique within the suite, and height is not part
                             // of them: two shots that differ only in height, such as 1080 x 1920
                             // and 1080 x 2400, would clash.
                             return std::string(p.param.screen) + "_" + fw::ToString(p.param.language) + "_" +
                                    ThemeName(p.param.theme) + "_" + std::to_string(p.param.width);
                         });

// The pause and game-over dialogs in every theme, upright and wide.
std::vector<Shot> ThemeShots()
{
    std::vector<Shot> shots;
    for (const char* screen : {"Pause", "GameOver"}) {
        // Counts the themes at run time, so a new default theme gets its four shots, two dialogs
        // at two sizes, without a change here.
        for (int theme = 0; theme < static_cast<int>(game::Theme::Defaults().size()); ++theme) {
            shots.push_back(Shot{screen, fw::LanguageEnum::en, theme});
            shots.push_back(Shot{screen, fw::LanguageEnum::en, theme, 1920, 1080});
        }
    }
    return shots;
}

// The language is left out of the name because these shots are all English; the width, 1080 or
// 1920, tells upright from wide. The list is built while tests are registered, before a scene
// exists, so it can't depend on the fixture.
INSTANTIATE_TEST_SUITE_P(ThemeShots, EndGameScreenshotTest, ::testing::ValuesIn(ThemeShots()), [](const auto& p) {
    return std::string(p.param.screen) + "_" + ThemeName(p.param.theme) + "_" + std::to_string(p.param.width);
});

} // namespace
} // namespace endgame_test
