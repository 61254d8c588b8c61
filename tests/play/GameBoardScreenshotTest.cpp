// Renders the game screen to PNG in every theme and at three screen sizes, for people to
// look at (label "screenshot"). The files go under the build folder.

#include "PlayTestScene.hpp"

#include "engine/render/Backend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/UiScene.hpp"
#include "engine/prefs/Prefs.hpp"

namespace play_test {
namespace {

struct Shot
{
    int width;
    int height;
    int theme;
};

class GameBoardScreenshotTest : public PlayScene, public ::testing::WithParamInterface<Shot>
{
};

TEST_P(GameBoardScreenshotTest, RendersTheGameScreen)
{
    const Shot shot = GetParam();
    engine::Screen::SetSize(shot.width, shot.height);
    auto* scaler = mod->gameObject().GetComponent<engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    engine::Prefs::Current().SetInt("SelectedTheme", shot.theme);

    auto backend = engine::render::CreateBackend(engine::render::BackendKind::Offscreen, {shot.width, shot.height, "shot"});
    ASSERT_NE(backend, nullptr);
    engine::render::RenderSystem system(*backend, [](engine::render::Renderer& r) { engine::UiScene::Draw(r); });

    auto data = NewGame();
    data->mistakeSpend = 1;
    data->timeSpend = 83.5f;
    auto& board = Open(data);
    // A game in progress: a right digit, a wrong one, notes, the selection on the wrong digit.
    board.OnBlockClick(&Cell(2));
    board.SetNumber(4);
    board.OnBlockClick(&Cell(7));
    board.PencilClick();
    board.SetNumber(1);
    board.SetNumber(5);
    board.SetNumber(7);
    board.PencilClick();
    board.OnBlockClick(&Cell(10));
    board.SetNumber(3);
    Seconds(1);

    const std::string name = game::Theme::Defaults()[static_cast<size_t>(shot.theme)].name;
    const auto file = std::filesystem::path(SUDOKU_BINARY_DIR_SHOTS) /
                      ("GameBoard-" + name + "-" + std::to_string(shot.width) + "x" + std::to_string(shot.height) + ".png");
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(engine::render::SaveScreenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 10000u);
}

INSTANTIATE_TEST_SUITE_P(Shots, GameBoardScreenshotTest,
                         ::testing::Values(Shot{1080, 1920, 0}, Shot{1080, 1920, 1}, Shot{1080, 1920, 2},
                                           Shot{1536, 2048, 0}, Shot{1920, 1080, 1}));

} // namespace
} // namespace play_test
