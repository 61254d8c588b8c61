// Renders the game screen to PNG in every theme and at three screen sizes, for people to
// look at (label "screenshot"), and checks the pixels of a few cells in the file. The files go
// under the build folder.

#include "PlayTestScene.hpp"

#include "engine/render/Backend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/UiScene.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/Picture.hpp"
#include "tests/support/Pixels.hpp"

#include <algorithm>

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

    // What the player sees, read back from the file.
    const auto picture = engine::render::Picture::Load(file);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->width(), shot.width);
    const game::Theme theme = game::Theme::Defaults()[static_cast<size_t>(shot.theme)];
    auto bounds = [&](int index) { return engine::RectTransform::Of(Cell(index).gameObject()).ScreenBounds(); };
    auto centre = [&](int index) {
        const engine::Rect r = bounds(index);
        return std::pair{static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2)};
    };
    // An empty cell away from the selection keeps the plain background.
    const auto [plainX, plainY] = centre(40);
    EXPECT_TRUE(tests::PixelIs(*picture, plainX, plainY, theme.boxNormalColor));
    // The selected cell holds a wrong digit: the wrong-digit background outranks the selection's
    // fill, and a frame in the deeper accent keeps the selection in sight.
    const engine::Rect selected = bounds(10);
    const float frame = selected.width * 3 / 105; // the middle of the frame, at any board scale
    EXPECT_TRUE(tests::PixelIs(*picture, static_cast<int>(selected.x + frame), static_cast<int>(selected.y + selected.height / 2),
                               theme.accentTextColor));
    EXPECT_TRUE(tests::PixelIs(*picture, static_cast<int>(selected.x + selected.width / 5), static_cast<int>(selected.y + 6 * frame),
                               theme.boxWithWorngNum));
    // An empty cell in the selection's row and box is highlighted.
    const auto [peerX, peerY] = centre(11);
    EXPECT_TRUE(tests::PixelIs(*picture, peerX, peerY, theme.boxHighlight));
    // Digits in their colours: the given 5, the right 4, the wrong 3.
    EXPECT_TRUE(tests::AreaHas(*picture, bounds(0), theme.defultNumColor)) << "given digit";
    EXPECT_TRUE(tests::AreaHas(*picture, bounds(2), theme.rightNumColor)) << "right digit";
    EXPECT_TRUE(tests::AreaHas(*picture, selected, theme.wroungNumColor)) << "wrong digit";

    // The shape of the window decides the layout; nothing overlaps and everything is on screen.
    auto box = [&](const std::string& path) { return engine::RectTransform::Of(Find(path)).ScreenBounds(); };
    const engine::Rect grid = box("Column/Board");
    const engine::Rect tools = box("Column/Tools");
    const engine::Rect pad = box("Column/Pad");
    const engine::Rect strip = box("Column/Strip");
    const auto w = static_cast<float>(shot.width);
    const auto h = static_cast<float>(shot.height);
    for (const engine::Rect& r : {grid, tools, pad, strip, box("Column/Top")}) {
        EXPECT_GE(r.x, -0.5f);
        EXPECT_LE(r.x + r.width, w + 0.5f);
        EXPECT_GE(r.y, -0.5f);
        EXPECT_LE(r.y + r.height, h + 0.5f);
    }
    // The hint and rating cards show over the controls, never over the board.
    const engine::Rect hintCard = box("Column/HintPanel");
    const engine::Rect ratingCard = box("Column/RatingCard");
    for (const engine::Rect& r : {hintCard, ratingCard}) {
        EXPECT_GE(r.x, -0.5f);
        EXPECT_LE(r.x + r.width, w + 0.5f);
        EXPECT_GE(r.y, -0.5f);
        EXPECT_LE(r.y + r.height, h + 0.5f);
    }
    EXPECT_NEAR(hintCard.y, pad.y, 1.0f) << "the hint card's top is the pad's";
    if (shot.width > shot.height) {
        // Landscape: the board on the left at nearly the full height, the controls on its right.
        EXPECT_GE(grid.height, 0.8f * h);
        EXPECT_LE(grid.x + grid.width, std::min({tools.x, pad.x, strip.x}));
        EXPECT_LE(grid.x + grid.width, std::min(hintCard.x, ratingCard.x));
    } else {
        EXPECT_LE(grid.y + grid.height, tools.y);
        EXPECT_LE(tools.y + tools.height, pad.y);
        if (h > 2 * w) {
            // A tall phone: the controls come down into the extra height, within reach.
            EXPECT_GE(strip.y + strip.height, 0.75f * h);
        }
    }
    // Whatever the scale of the board, a tap lands on the cell under it and the pad answers.
    Tap(Cell(40).gameObject());
    ASSERT_EQ(board.CurrentSelected(), &Cell(40));
    Tap(Find("Column/Pad/" + std::to_string(AnswerOf(40)) + "/Num"));
    EXPECT_EQ(data->blocks[40].userAnswer, AnswerOf(40));
}

INSTANTIATE_TEST_SUITE_P(Shots, GameBoardScreenshotTest,
                         ::testing::Values(Shot{1080, 1920, 0}, Shot{1080, 1920, 1}, Shot{1080, 1920, 2},
                                           Shot{1080, 1920, 3}, Shot{1080, 1920, 4}, Shot{1920, 1080, 3},
                                           Shot{1080, 2400, 4},
                                           Shot{1080, 2400, 0}, Shot{1080, 2400, 1}, Shot{1536, 2048, 0},
                                           Shot{2048, 1536, 2}, Shot{1920, 1080, 0}, Shot{1920, 1080, 1},
                                           Shot{1920, 1080, 2}),
                         // "Dark_1080x1920": the theme and the screen.
                         [](const ::testing::TestParamInfo<Shot>& p) {
                             return game::Theme::Defaults()[static_cast<size_t>(p.param.theme)].name + "_" +
                                    std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

} // namespace
} // namespace play_test
