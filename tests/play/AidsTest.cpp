#include "PlayTestScene.hpp"

#include "framework/security/PlayerPrefsAES.hpp"
#include "play/Setting.hpp"

#include <algorithm>

namespace play_test {
namespace {

using game::Setting;
using game::SudokuManager;

class AidsTest : public PlayScene
{
protected:
    std::shared_ptr<game::DataGame> data = NewGame();
    SudokuManager* board = nullptr;

    void SetUp() override { board = &Open(data); }
    int Shown(int i) const { return data->blocks[static_cast<size_t>(i)].userAnswer; }
    void Enter(int cell, int digit)
    {
        board->OnBlockClick(&Cell(cell));
        board->SetNumber(digit);
    }
    std::uint16_t Notes(int i) const { return game::DataBlock::BitsOf(data->blocks[static_cast<size_t>(i)].hintNum); }
};

TEST_F(AidsTest, RedoPutsBackWhatUndoTookUntilTheNextChange)
{
    // Cell 2 (answer 4) and cell 3 (answer 6) of the row; a note 4 in cell 5 goes with the entry.
    data->blocks[5].hintNum[3] = true;
    Enter(2, 4);
    Enter(3, 1); // wrong: one mistake
    ASSERT_EQ(data->mistakeSpend, 1);
    board->OnUndoAction();
    board->OnUndoAction();
    EXPECT_EQ(Shown(2), 0);
    EXPECT_TRUE(data->blocks[5].hintNum[3]);

    Key(engine::Key::Y, engine::ModCtrl);
    EXPECT_EQ(Shown(2), 4);
    EXPECT_FALSE(data->blocks[5].hintNum[3]) << "the step's other cells come back too";
    EXPECT_EQ(board->CurrentSelected(), &Cell(2));
    Key(engine::Key::Z, engine::ModCtrl | engine::ModShift);
    EXPECT_EQ(Shown(3), 1);
    EXPECT_EQ(data->mistakeSpend, 1) << "a redone wrong digit is not a second mistake";
    EXPECT_EQ(board->CurrentSelected(), &Cell(3));
    tips.clear();
    Key(engine::Key::Y, engine::ModCtrl);
    EXPECT_EQ(tips, (std::vector<std::string>{"Nothing to redo"}));

    // Redone steps undo again, and a fresh change after an undo ends the redo.
    board->OnUndoAction();
    EXPECT_EQ(Shown(3), 0);
    Enter(6, 9);
    tips.clear();
    Tap(Find("Column/Tools/Redo"));
    EXPECT_EQ(Shown(3), 0);
    EXPECT_EQ(tips.size(), 1u);
    board->OnUndoAction();
    board->OnUndoAction();
    EXPECT_EQ(Shown(6), 0);
    EXPECT_EQ(Shown(2), 0);
    // A new game forgets the steps of the last one.
    board->LoadGame(NewGame());
    board->OnRedoAction();
    const auto blanks = Blanks(); // one list: begin and end of two temporaries walk off the end
    EXPECT_TRUE(std::all_of(blanks.begin(), blanks.end(), [&](int i) { return board->game->blocks[static_cast<size_t>(i)].userAnswer == 0; }));
}

TEST_F(AidsTest, FillNotesNotesEveryEmptyCellInOneUndoStep)
{
    Enter(2, 4);
    const size_t steps = board->_batchModifies.size();
    Tap(Find("Column/Tools/FillNotes"));
    ASSERT_EQ(board->_batchModifies.size(), steps + 1);
    struct Case
    {
        int cell;
        std::vector<int> digits;
    };
    // Row 0 "53.47...." with cell 2 now 4; column and box of each cell as in the puzzle.
    for (const Case& c : {Case{3, {2, 6}}, Case{5, {2, 6, 8}}, Case{6, {1, 8, 9}}, Case{20, {}}, Case{2, {}}, Case{0, {}}}) {
        SCOPED_TRACE(c.cell);
        std::uint16_t bits = 0;
        for (const int d : c.digits) {
            bits = static_cast<std::uint16_t>(bits | (1U << (d - 1)));
        }
        EXPECT_EQ(Notes(c.cell), bits);
    }
    for (int i : Blanks()) {
        if (Shown(i) == 0) {
            EXPECT_TRUE(data->blocks[static_cast<size_t>(i)].hintNum[static_cast<size_t>(AnswerOf(i) - 1)]) << i;
        }
    }
    EXPECT_NE(Cell(3).hintLbl[1]->PlainText(), "");
    board->OnUndoAction();
    for (int i : Blanks()) {
        EXPECT_EQ(Notes(i), 0) << i;
    }
    EXPECT_EQ(Shown(2), 4);
}

TEST_F(AidsTest, DigitFirstEntryHoldsAPadDigitForTappedCells)
{
    Setting::SetDigitFirstEntry(true);
    Tap(Find("Column/Pad/4/Num"));
    EXPECT_EQ(board->heldDigit, 4);
    EXPECT_EQ(Find("Column/Pad/4").GetComponent<engine::Image>()->color(), game::ThemeManager::Current().boxSelectedColor);
    EXPECT_EQ(Find("Column/Pad/5").GetComponent<engine::Image>()->color(), game::ThemeManager::Current().boxNormalColor);
    Tap(Cell(2).gameObject());  // answer 4
    Tap(Cell(10).gameObject()); // answer 7: a mistake, as the same digit typed would be
    Tap(Cell(0).gameObject());  // a given 5: only selected, no tip
    EXPECT_EQ(Shown(2), 4);
    EXPECT_EQ(Shown(10), 4);
    EXPECT_EQ(data->mistakeSpend, 1);
    EXPECT_EQ(board->CurrentSelected(), &Cell(0));
    EXPECT_TRUE(tips.empty());
    // The keyboard stays cell-first: a typed digit goes into the selected cell.
    board->OnBlockClick(&Cell(3));
    EXPECT_EQ(Shown(3), 4);
    board->OnUndoAction();
    Key(engine::Key::Num6);
    EXPECT_EQ(Shown(3), 6);
    EXPECT_EQ(board->heldDigit, 4);
    // Notes mode: tapped cells take the held digit as a note.
    board->PencilClick();
    Tap(Cell(5).gameObject());
    EXPECT_TRUE(data->blocks[5].hintNum[3]);
    board->PencilClick();
    // The same key again lets go; then a tap only selects.
    Tap(Find("Column/Pad/4/Num"));
    EXPECT_EQ(board->heldDigit, 0);
    Tap(Cell(6).gameObject());
    EXPECT_EQ(Shown(6), 0);
    EXPECT_EQ(board->CurrentSelected(), &Cell(6));
    // Switched off, the pad enters into the selected cell again.
    Setting::SetDigitFirstEntry(false);
    Tap(Find("Column/Pad/9/Num"));
    EXPECT_EQ(Shown(6), 9);
    EXPECT_EQ(board->heldDigit, 0);
}

TEST_F(AidsTest, WithoutTheMistakeLimitNoGameOverAndTheRecordSaysSo)
{
    Setting::SetMistakeLimit(false);
    auto open = NewGame();
    board->LoadGame(open);
    game::GameBoard::Ins->OnUIShowArgs(open);
    data = open;
    const auto blanks = Blanks();
    for (int k = 0; k < 5; ++k) {
        Enter(blanks[static_cast<size_t>(k)], WrongFor(blanks[static_cast<size_t>(k)]));
    }
    Seconds(1);
    EXPECT_EQ(data->mistakeSpend, 5);
    EXPECT_EQ(gameOvers, 0);
    EXPECT_FALSE(board->InputLocked());
    EXPECT_EQ(Find("Column/Info/Mistakes").GetComponent<engine::Text>()->PlainText(), "Mistakes: 5");
    const auto saved = SudokuManager::LoadSavedGame(SudokuManager::SavedGameKey(*data));
    ASSERT_NE(saved, nullptr) << "five mistakes read back as a game without a limit";
    EXPECT_TRUE(saved->noMistakeLimit);
    // Switched on again, this game stays one without a limit; the next one has it.
    Setting::SetMistakeLimit(true);
    Enter(blanks[5], WrongFor(blanks[5]));
    Seconds(1);
    EXPECT_EQ(gameOvers, 0);
    auto next = NewGame();
    game::GameBoard::Ins->OnUIShowArgs(next);
    EXPECT_TRUE(next->HasMistakeLimit());
    EXPECT_EQ(Find("Column/Info/Mistakes").GetComponent<engine::Text>()->PlainText(), "Mistakes: 0/3");
}

TEST_F(AidsTest, SwitchingTheLimitOffDuringAGameTakesEffectOnReturn)
{
    const auto blanks = Blanks();
    for (int k = 0; k < 2; ++k) {
        Enter(blanks[static_cast<size_t>(k)], WrongFor(blanks[static_cast<size_t>(k)]));
    }
    Setting::SetMistakeLimit(false);
    game::GameBoard::Ins->OnUIResume(true); // back from the settings screen
    Enter(blanks[2], WrongFor(blanks[2]));
    Seconds(1);
    EXPECT_EQ(gameOvers, 0);
    EXPECT_TRUE(data->noMistakeLimit);
    EXPECT_EQ(Find("Column/Info/Mistakes").GetComponent<engine::Text>()->PlainText(), "Mistakes: 3");
}

TEST_F(AidsTest, LockedRightDigitsRefuseOverwritingWithATip)
{
    Setting::SetLockRightDigits(true);
    Enter(2, 4);
    const size_t steps = board->_batchModifies.size();
    board->SetNumber(7);
    board->EraserClick();
    board->PencilClick();
    board->SetNumber(7);
    EXPECT_EQ(Shown(2), 4);
    EXPECT_EQ(board->_batchModifies.size(), steps);
    EXPECT_EQ(std::count(tips.begin(), tips.end(), "This digit is right and stays locked"), 3);
    EXPECT_EQ(data->mistakeSpend, 0);
    // A wrong digit is not locked, and undo still takes a right one back.
    board->PencilClick();
    Enter(3, 1);
    Enter(3, 6);
    EXPECT_EQ(Shown(3), 6);
    board->OnUndoAction();
    board->OnUndoAction();
    board->OnUndoAction();
    EXPECT_EQ(Shown(2), 0);
}

} // namespace
} // namespace play_test
