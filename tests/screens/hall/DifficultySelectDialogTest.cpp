/*
 * Opens the difficulty picker over the hall and checks what a choice, the close button and a bad
 * difficulty value leave behind. Each test opens the hall first, shows the picker and lets a frame
 * pass before touching it. The outcome is then read from the menu stack and the global game
 * objects.
 */
#include "screens/hall/DifficultySelectDialog.hpp"

#include "tests/screens/HallTestScene.hpp"
#include "play/Setting.hpp"
#include "play/SudokuManager.hpp"
#include "tests/support/ExpectLogError.hpp"

namespace hall_test {
namespace {

using game::DifficultySelectDialog;
using game::GameDifficulty;

class DifficultySelectDialogTest : public HallScene
{
protected:
    // An empty path gives the object itself, and index 1 passes over the backdrop that sits at
    // index 0.
    engine::GameObject* Picker() { return TopObject("", 1); }
};

TEST_F(DifficultySelectDialogTest, EachButtonStartsAGameOfItsDifficulty)
{
    OpenHall();
    const struct
    {
        const char* button;
        GameDifficulty difficulty;
        const char* caption;
    } cases[] = {{"EasyBtn", GameDifficulty::Easy, "Easy"},
                 {"MidBtn", GameDifficulty::Medium, "Medium"},
                 {"HardBtn", GameDifficulty::Hard, "Hard"},
                 {"ExpertBtn", GameDifficulty::Expert, "Expert"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        DifficultySelectDialog::Show(false);
        Frames(1);
        ASSERT_NE(Picker(), nullptr);
        ASSERT_NE(Picker()->GetComponent<DifficultySelectDialog>(), nullptr);
        EXPECT_EQ(TopObject("", 0)->Name(), "AlphaBGBlock") << "the backdrop lies under the card";
        EXPECT_EQ(TextAt(*Picker()->Find(std::string("Card/") + c.button + "/Text")), c.caption);
        // Read anew just before the tap, so entries counted in earlier rounds do not disturb the
        // comparison.
        const int entries = game::Setting::EnterGameNum();
        Tap(*Picker()->Find(std::string("Card/") + c.button));
        Frames(2);
        ASSERT_NE(game::SudokuManager::Ins(), nullptr);
        ASSERT_NE(game::SudokuManager::Ins()->game, nullptr);
        EXPECT_EQ(game::SudokuManager::Ins()->game->difficulty, c.difficulty);
        EXPECT_GE(game::SudokuManager::Ins()->game->index, 0);
        EXPECT_EQ(game::Setting::EnterGameNum(), entries + 1);
        // Back to the hall before the next round, which expects its own picker at index 1 of the
        // top group.
        Menu()->BackTo(game::HallBoard::Group());
        Frames(2);
        ASSERT_EQ(Menu()->TopGroup(), game::HallBoard::Group());
    }
}

TEST_F(DifficultySelectDialogTest, CloseTakesThePickerAwayWithoutAGame)
{
    OpenHall();
    DifficultySelectDialog::Show(true);
    Frames(1);
    ASSERT_NE(Picker(), nullptr);
    Tap(*Picker()->Find("Card/CloseBtn"));
    Frames(1);
    EXPECT_EQ(Menu()->TopGroup(), game::HallBoard::Group());
    // The hall on top shows only that the picker is gone; the null board shows that no game was
    // opened.
    EXPECT_EQ(game::GameBoard::Ins, nullptr);
}

TEST_F(DifficultySelectDialogTest, AnUnknownDifficultyStartsNothing)
{
    tests::ExpectLogError claim("DifficultySelectDialog: no difficulty");
    OpenHall();
    DifficultySelectDialog::Show(false);
    Frames(1);
    auto* picker = Picker()->GetComponent<DifficultySelectDialog>();
    // Starts once the picker is up, so the count of three belongs to the calls below, one error
    // for each.
    engine::LogCapture log;
    for (int type : {-1, 4, 100}) {
        picker->OnDifficultyClick(type);
    }
    Frames(1);
    EXPECT_EQ(game::GameBoard::Ins, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

} // namespace
} // namespace hall_test
