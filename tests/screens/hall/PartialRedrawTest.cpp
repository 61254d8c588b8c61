// Redrawing only what changed must leave exactly the pixels a whole redraw gives. A game is
// played through the hall, the picker and the board (digits right and wrong, notes, undo, a
// hint, the pause dialog); after every frame that drew, the frame is compared with the same
// scene drawn whole on a second surface.

#include "tests/screens/HallTestScene.hpp"
#include "engine/render/Backend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/UiScene.hpp"
#include "play/SudokuManager.hpp"

#include <cstdint>
#include <vector>

namespace hall_test {
namespace {

using engine::Key;

class PartialRedrawTest : public HallScene
{
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    std::unique_ptr<engine::render::Backend> partial;
    std::unique_ptr<engine::render::Backend> whole;
    std::optional<engine::render::RenderSystem> system;
    std::uint64_t drawn = 0;
    int compared = 0;

    void SetUp() override
    {
        HallScene::SetUp();
        partial = engine::render::CreateBackend(engine::render::BackendKind::Offscreen, {kWidth, kHeight, "partial"});
        whole = engine::render::CreateBackend(engine::render::BackendKind::Offscreen, {kWidth, kHeight, "whole"});
        ASSERT_NE(partial, nullptr);
        ASSERT_NE(whole, nullptr);
        system.emplace(*partial, [](engine::render::Renderer& r) { engine::UiScene::Draw(r); });
        system->SetChangeDrawer(engine::UiScene::MakeChangeDrawer());
    }

    void TearDown() override
    {
        system.reset();
        HallScene::TearDown();
    }

    /// Frames, each compared with a whole redraw when it drew anything.
    void Step(const char* what, int frames = 1)
    {
        for (int i = 0; i < frames && !HasFailure(); ++i) {
            runtime->Frame(kFrame);
            if (system->FramesDrawn() == drawn) {
                continue;
            }
            drawn = system->FramesDrawn();
            Compare(what, i);
        }
    }

    void Compare(const char* what, int frame)
    {
        engine::render::Renderer& r = whole->renderer();
        r.BeginFrame({0.957f, 0.965f, 0.98f, 1});
        engine::UiScene::Draw(r);
        r.EndFrame();
        int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
        std::vector<std::uint8_t> got, want;
        ASSERT_TRUE(partial->ReadPixels(w1, h1, got));
        ASSERT_TRUE(whole->ReadPixels(w2, h2, want));
        ASSERT_EQ(w1, w2);
        ASSERT_EQ(h1, h2);
        ++compared;
        // The renderer draws a coloured mask either baked or colour-modulated, by its own cache
        // history, and the two round apart by a level or two (a few more on antialiased edges
        // over translucent layers); anything stale is off by far more, and stays off.
        auto off = [](std::uint8_t a, std::uint8_t b) { return (a > b ? a - b : b - a) > 6; };
        std::size_t differing = 0;
        std::size_t first = 0;
        for (std::size_t p = 0; p < got.size(); p += 4) {
            if (off(got[p], want[p]) || off(got[p + 1], want[p + 1]) || off(got[p + 2], want[p + 2])) {
                if (differing++ == 0) {
                    first = p / 4;
                }
            }
        }
        if (differing > 0) {
            const auto dir = std::filesystem::path(SUDOKU_BINARY_DIR_SHOTS);
            std::filesystem::create_directories(dir);
            (void)partial->SaveScreenshot(dir / "PartialRedraw-partial.png");
            (void)whole->SaveScreenshot(dir / "PartialRedraw-whole.png");
        }
        EXPECT_EQ(differing, 0u) << what << ", frame " << frame << ": first stale pixel at ("
                                 << first % static_cast<std::size_t>(w1) << ", "
                                 << first / static_cast<std::size_t>(w1) << ")";
    }

    void TapStep(const char* what, engine::GameObject* object, int settle = 30)
    {
        ASSERT_NE(object, nullptr) << what;
        const engine::Rect r = engine::RectTransform::Of(*object).ScreenBounds();
        Push(engine::InputEvent::Type::PointerMove, r.x + r.width / 2, r.y + r.height / 2);
        Push(engine::InputEvent::Type::PointerDown, r.x + r.width / 2, r.y + r.height / 2);
        Step(what);
        Push(engine::InputEvent::Type::PointerUp, r.x + r.width / 2, r.y + r.height / 2);
        Step(what, settle);
    }

    void KeyStep(const char* what, Key key, unsigned modifiers = engine::ModNone, int settle = 20)
    {
        driver->PressKey(key, modifiers);
        Step(what, settle);
    }
};

TEST_F(PartialRedrawTest, EveryFrameOfAPlayedGameMatchesAWholeRedraw)
{
    runtime->Scenes().LoadSceneNow(game::MenuScene::Name);
    Step("start-up", 60);
    ASSERT_NE(Hall(), nullptr);

    TapStep("statistics tab", driver->Find("*/HallBoard/TabBar/Row/Statis"));
    TapStep("daily tab", driver->Find("*/HallBoard/TabBar/Row/Daily"));
    TapStep("home tab", driver->Find("*/HallBoard/TabBar/Row/Home"));
    TapStep("new game", driver->Find("*/HallBoard/Layout/Home/Column/NewGameBtn"));
    TapStep("easy", driver->Find("*/DifficultySelectDialog/Card/EasyBtn"), 90);
    ASSERT_NE(game::SudokuManager::Ins(), nullptr);

    // The first row is "53..7....": its third cell wants a 4.
    game::SudokuManager& board = *game::SudokuManager::Ins();
    board.OnBlockClick(board.blocks[2].Get());
    Step("select a cell", 20);
    KeyStep("right digit", Key::Num4);
    KeyStep("move right", Key::Right);
    KeyStep("wrong digit", Key::Num1, engine::ModNone, 60);
    KeyStep("undo", Key::Z, engine::ModCtrl);
    KeyStep("notes on", Key::N);
    KeyStep("note 2", Key::Num2);
    KeyStep("note 6", Key::Num6);
    KeyStep("notes off", Key::N);
    KeyStep("move down", Key::Down);
    KeyStep("hint", Key::H, engine::ModNone, 60);
    KeyStep("pause", Key::Escape, engine::ModNone, 40);
    KeyStep("resume", Key::Escape, engine::ModNone, 40);
    Step("a few clock ticks", 150);

    EXPECT_GT(compared, 20) << "the script drew too few frames to say much";
    EXPECT_GT(partial->renderer().Stats().partialFrames, 10u) << "most frames should redraw only a part";
}

} // namespace
} // namespace hall_test
