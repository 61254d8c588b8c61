// Where the toast goes and how long it stays: in the room its screen keeps for it, never on the
// game's controls, and gone with the screen it was raised on. The game's shapes are rendered
// too (under the build folder), for people to look at.

#include "tests/screens/HallTestScene.hpp"
#include "engine/render/Backend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/UiScene.hpp"
#include "play/GameBoard.hpp"
#include "screens/dialogs/CommonTip.hpp"
#include "screens/endgame/RegisterEndGameComponents.hpp"

namespace hall_test {
namespace {

struct Shape
{
    int width;
    int height;
};

class ToastPlaceTest : public HallScene
{
protected:
    engine::Rect Bounds(const std::string& path)
    {
        engine::GameObject* object = driver->Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? engine::RectTransform::Of(*object).ScreenBounds() : engine::Rect{};
    }
    static bool Shown() { return game::CommonTip::Ins && game::CommonTip::Ins->gameObject().activeInHierarchy(); }
    static bool Overlap(engine::Rect a, engine::Rect b)
    {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }

    void OpenGame()
    {
        game::RegisterEndGameComponents();
        hooks->endGameScreens = true;
        SaveGame(NewGame(game::GameDifficulty::Medium, 100));
        StartUp();
        Click("*/HallBoard/Layout/Home/Column/ContinueBtn");
        driver->Wait(1.0);
        ASSERT_NE(game::GameBoard::Ins, nullptr);
    }

    /// The pill of the shown tip keeps off the tools, the pad and the strip with its hint, and
    /// stays on the window.
    void ExpectOffTheControls(const std::string& what)
    {
        SCOPED_TRACE(what);
        ASSERT_TRUE(Shown());
        const engine::Rect pill = Bounds("*/CommonTip/Pill");
        EXPECT_GE(pill.x, 0);
        EXPECT_GE(pill.y, 0);
        EXPECT_LE(pill.x + pill.width, engine::Screen::width());
        EXPECT_LE(pill.y + pill.height, engine::Screen::height());
        for (const char* part : {"Tools", "Pad", "Strip", "Strip/Hint"}) {
            EXPECT_FALSE(Overlap(pill, Bounds(std::string("*/GameBoard/Column/") + part))) << part;
        }
    }
};

class ToastOnTheGameTest : public ToastPlaceTest, public ::testing::WithParamInterface<Shape>
{
protected:
    void Save(const std::string& what)
    {
        const auto file = std::filesystem::path(SUDOKU_BINARY_DIR_SHOTS) /
                          ("Toast-" + what + "-" + std::to_string(GetParam().width) + "x" +
                           std::to_string(GetParam().height) + ".png");
        std::filesystem::create_directories(file.parent_path());
        EXPECT_TRUE(engine::render::SaveScreenshot(file));
    }
};

TEST_P(ToastOnTheGameTest, KeepsOffTheControlsWhateverTheShapeAndLength)
{
    auto backend = engine::render::CreateBackend(engine::render::BackendKind::Offscreen,
                                                 {GetParam().width, GetParam().height, "toast"});
    ASSERT_NE(backend, nullptr);
    engine::render::RenderSystem system(*backend, [](engine::render::Renderer& r) { engine::UiScene::Draw(r); });
    OpenGame();
    // One line, and one that wraps (the board's tips break after 35 characters).
    for (const std::string text : {"Nothing to erase", "Given numbers can't be changed, not\neven by a long press on them"}) {
        game::PlayHooks::Tip(text);
        driver->Wait(0.3);
        ExpectOffTheControls(text);
    }
    Save("Game");
    // Over a dialog the toast keeps to the room of the game under it.
    Click("*/GameBoard/Column/Top/Pause");
    driver->Wait(0.5);
    ASSERT_NE(driver->Find("*/PauseGameDialog/Content/ContinueBtn"), nullptr);
    game::PlayHooks::Tip("No video ready");
    driver->Wait(0.3);
    ExpectOffTheControls("over the pause dialog");
    Save("Pause");
    EXPECT_FALSE(Overlap(Bounds("*/CommonTip/Pill"), Bounds("*/PauseGameDialog/Content"))) << "nor on the dialog's card";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ToastOnTheGameTest,
                         ::testing::Values(Shape{1080, 1920}, Shape{1080, 2400}, Shape{1536, 2048}, Shape{1920, 1080},
                                           Shape{1280, 720}),
                         [](const ::testing::TestParamInfo<Shape>& param) {
                             return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                         });

TEST_F(ToastPlaceTest, LeavesWithTheScreenItWasRaisedOn)
{
    OpenGame();
    // Put under a dialog.
    game::PlayHooks::Tip("Nothing to erase");
    driver->Frames(2);
    ASSERT_TRUE(Shown());
    Click("*/GameBoard/Column/Top/Pause");
    EXPECT_FALSE(Shown()) << "the pause dialog came over the game";

    // The dialog it was raised on closes.
    game::PlayHooks::Tip("No video ready");
    driver->Frames(2);
    ASSERT_TRUE(Shown());
    Click("*/PauseGameDialog/Content/ContinueBtn");
    driver->Frames(2);
    EXPECT_FALSE(Shown()) << "the pause dialog closed";

    // Back to the hall, and a tip of the hall that stays its whole time.
    game::PlayHooks::Tip("Nothing to erase");
    driver->Frames(2);
    Click("*/GameBoard/Column/Top/Back");
    driver->Frames(2);
    EXPECT_FALSE(Shown()) << "the game screen closed";
    game::PlayHooks::Tip("Copied");
    driver->Wait(1.5);
    EXPECT_TRUE(Shown()) << "its screen is still up";
    const engine::Rect pill = Bounds("*/CommonTip/Pill");
    EXPECT_FALSE(Overlap(pill, Bounds("*/HallBoard/Layout/Home/Column/ContinueBtn")));
    EXPECT_FALSE(Overlap(pill, Bounds("*/HallBoard/Layout/Home/Column/Title")));
    driver->Wait(0.6);
    EXPECT_FALSE(Shown()) << "and then goes by itself";
}

} // namespace
} // namespace hall_test
