// TV mode from the keyboard alone: the arrows move a visible focus over the hall, the picker
// and the settlement screen, Enter activates, and the game itself is played with the board's
// own keys, so the whole loop hall -> game -> settlement -> hall needs no pointer.

#include "screens/effects/TvFocus.hpp"

#include "engine/ui/Selectable.hpp"
#include "play/SudokuManager.hpp"
#include "screens/endgame/RegisterEndGameComponents.hpp"
#include "tests/screens/HallTestScene.hpp"

namespace hall_test {
namespace {

using engine::Key;

class TvFocusTest : public HallScene
{
protected:
    void StartTv(bool tvMode = true)
    {
        game::RegisterEndGameComponents();
        hooks->endGameScreens = true;
        host->SetInitAnswer(tvMode ? R"({"TVMode":true})" : "{}");
        StartUp();
        focus = game::ModMenu::Ins()->gameObject().GetComponent<game::TvFocus>();
        ASSERT_NE(focus, nullptr);
    }

    void Press(Key key)
    {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::KeyDown;
        e.key = key;
        runtime->InputState().Push(e);
        Frames(1);
        e.type = engine::InputEvent::Type::KeyUp;
        runtime->InputState().Push(e);
        Frames(1);
    }

    [[nodiscard]] std::string Focused() const
    {
        engine::Selectable* current = focus ? focus->Current() : nullptr;
        return current ? current->gameObject().Name() : std::string();
    }

    // Walks the focus with one arrow, then the opposite one, until it reaches `name`.
    bool FocusOn(const std::string& name)
    {
        for (Key key : {Key::Down, Key::Up, Key::Right, Key::Left}) {
            for (int i = 0; i < 12 && Focused() != name; ++i) {
                Press(key);
            }
            if (Focused() == name) {
                return true;
            }
        }
        ADD_FAILURE() << "the arrows never reached " << name << " (last: " << Focused() << ")";
        return false;
    }

    // The board's keys: a tour of all 81 cells with Right (wrapping within the row) and Down
    // at each row's wrap, typing the answer into every blank.
    void SolveWithKeys()
    {
        game::SudokuManager* manager = game::SudokuManager::Ins();
        ASSERT_NE(manager, nullptr);
        Press(Key::Right); // with no selection this selects the centre cell
        for (int step = 0; step < 81; ++step) {
            ASSERT_NE(manager->CurrentSelected(), nullptr);
            const int index = manager->CurrentSelected()->index;
            const game::DataBlock& block = manager->game->blocks[static_cast<std::size_t>(index)];
            if (block.trap && block.userAnswer != block.answer) {
                Press(static_cast<Key>(static_cast<int>(Key::Num0) + block.answer));
            }
            Press(Key::Right);
            if (index % 9 == 8) {
                Press(Key::Down); // Right went back to the row's first cell
            }
        }
    }

    game::TvFocus* focus = nullptr;
};

TEST_F(TvFocusTest, TheWholeLoopIsPlayedFromTheKeyboard)
{
    StartTv();
    EXPECT_EQ(Focused(), "") << "nothing is focused before a key";
    Press(Key::Down);
    ASSERT_NE(Focused(), "");
    engine::GameObject* marker = driver->Find("*/" + std::string(game::TvFocus::MarkerName));
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->activeInHierarchy()) << "the focus is visible";
    EXPECT_EQ(marker->Parent(), &focus->Current()->gameObject()) << "the frame sits on the focused control";

    ASSERT_TRUE(FocusOn("NewGameBtn"));
    Press(Key::Return);
    driver->Wait(0.5);
    ASSERT_NE(driver->Find("*/DifficultySelectDialog/Card/MidBtn"), nullptr);
    ASSERT_TRUE(FocusOn("MidBtn")) << "the focus moves to the dialog in front";
    Press(Key::Return);
    driver->Wait(1.0);
    ASSERT_NE(game::GameBoard::Ins, nullptr);
    EXPECT_EQ(driver->TextOf("*/GameBoard/Column/Top/Mode"), "Medium");
    EXPECT_FALSE(focus->Move(0, 1)) << "on the game screen the arrows are the board's";

    SolveWithKeys();
    ASSERT_TRUE(game::SudokuManager::Ins()->IsSolved());
    driver->Wait(3.0);
    ASSERT_NE(driver->Find("*/SettlementBoard/Column/Buttons/HomeBtn"), nullptr);
    ASSERT_TRUE(FocusOn("HomeBtn"));
    Press(Key::Return);
    driver->Wait(0.5);
    EXPECT_EQ(Menu()->Pages.size(), 1u);
    EXPECT_EQ(Menu()->TopGroup(), game::HallBoard::Group()) << "home again";
    EXPECT_EQ(game::StatisData::AllData()[game::GameDifficulty::Medium].CompleteNum, 1);
}

TEST_F(TvFocusTest, ArrowsGoTheirWayAndNothingHappensOutsideTvMode)
{
    StartTv();
    Press(Key::Down);
    ASSERT_NE(focus->Current(), nullptr);
    // Each step lands on a control further in the arrow's direction (or stays at the edge).
    struct Step
    {
        Key key;
        int dx;
        int dy;
    };
    for (const Step& step : {Step{Key::Down, 0, 1}, Step{Key::Down, 0, 1}, Step{Key::Up, 0, -1}, Step{Key::Right, 1, 0},
                             Step{Key::Left, -1, 0}}) {
        const engine::Rect before = engine::RectTransform::Of(focus->Current()->gameObject()).ScreenBounds();
        Press(step.key);
        ASSERT_NE(focus->Current(), nullptr);
        const engine::Rect after = engine::RectTransform::Of(focus->Current()->gameObject()).ScreenBounds();
        const float moved = (after.x + after.width / 2 - before.x - before.width / 2) * static_cast<float>(step.dx) +
                            (after.y + after.height / 2 - before.y - before.height / 2) * static_cast<float>(step.dy);
        EXPECT_GE(moved, 0.0f);
    }
}

TEST_F(TvFocusTest, OutsideTvModeTheArrowsFocusNothing)
{
    StartTv(false);
    Press(Key::Down);
    Press(Key::Return);
    EXPECT_EQ(focus->Current(), nullptr);
    EXPECT_EQ(driver->Find("*/" + std::string(game::TvFocus::MarkerName)), nullptr);
    EXPECT_EQ(Menu()->Pages.size(), 1u);
}

} // namespace
} // namespace hall_test
