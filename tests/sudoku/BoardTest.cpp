/*
 * Checks the rules of Board: entering digits, notes, erasing, hints, undo, counting and the lock
 * on right digits. Each change returns a Changes value with a result, a mistake flag and the
 * earlier state of the cells it touched, and Undo takes that list to restore them. Cells are
 * numbered from 0 to 80 row by row, so cell 17 is row 1, column 8.
 */
#include "sudoku/Board.hpp"

#include "tests/sudoku/TestPuzzles.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace sudoku {
namespace {

using Result = Changes::Result;

// Gives each test a fresh board with 17 given cells and their solution, so that right and wrong
// digits can be told apart.
class BoardTest : public ::testing::Test
{
protected:
    Board board = Board::FromPuzzle(test::ParseOrDie(test::kSeventeen), test::ParseOrDie(test::kSeventeenSolution));

    // Keeps the order of the record, so a test can check which cells a step touched and in what
    // order.
    static std::vector<int> Indexes(const Changes& changes)
    {
        std::vector<int> out;
        for (const auto& b : changes.before) {
            out.push_back(b.index);
        }
        return out;
    }
    // Writes the bit straight into the cell and so skips the rules of Board::Note. Digit d uses
    // bit d - 1, so digit 3 sets the value 4.
    void SetNote(int index, int digit) { board.At(index).notes |= static_cast<std::uint16_t>(1U << (digit - 1)); }
};

TEST_F(BoardTest, APuzzleGivesItsCluesAndLeavesTheBlanksToThePlayer)
{
    EXPECT_TRUE(board.At(17).given);      // row 1 ends in a given 1
    EXPECT_EQ(board.At(17).entry, 1);
    EXPECT_FALSE(board.At(0).given);
    EXPECT_EQ(board.At(0).entry, 0);
    EXPECT_EQ(board.At(0).answer, 9);
    EXPECT_TRUE(board.At(17).IsRight());
}

TEST_F(BoardTest, EntryRemovesTheNoteFromRowColumnAndBoxRecordingEachCellOnce)
{
    // Cell 2 (row 0, column 2, box 0), digit 3. Cell 20 lies in its column and its box.
    for (int i : {3, 5, 20, 19, 40}) {
        SetNote(i, 3);
    }
    SetNote(20, 1);
    SetNote(2, 7);
    const Changes changes = board.Enter(2, 3, true);
    ASSERT_EQ(changes.result, Result::Changed);
    // The entered cell comes first, then the cells of its row (3, 5), its column (20) and its box
    // (19). Cell 20 is in both column and box but is recorded once, and cell 40 shares no unit
    // with cell 2.
    EXPECT_EQ(Indexes(changes), (std::vector<int>{2, 3, 5, 20, 19}));
    EXPECT_EQ(changes.before[0].notes, 1U << 6); // the cell's own notes, before
    EXPECT_FALSE(changes.mistake);
    EXPECT_EQ(board.At(2).entry, 3);
    EXPECT_EQ(board.At(2).notes, 0);
    EXPECT_FALSE(board.At(20).HasNote(3));
    EXPECT_TRUE(board.At(20).HasNote(1));
    EXPECT_TRUE(board.At(40).HasNote(3)); // no unit shared

    const Changes undone = board.Undo(changes.before);
    // Undo reports the first cell of the record as its target, which is the cell the player
    // entered.
    EXPECT_EQ(undone.Target(), 2);
    EXPECT_EQ(board.At(2).entry, 0);
    EXPECT_TRUE(board.At(2).HasNote(7));
    for (int i : {3, 5, 20, 19}) {
        EXPECT_TRUE(board.At(i).HasNote(3)) << i;
    }
}

TEST_F(BoardTest, EntryRulesForGivenSameWrongAndRightDigits)
{
    struct Case
    {
        const char* name;
        int index;
        int first;  // entered before, 0 for none
        int digit;
        Result result;
        bool mistake;
    };
    // A mistake is counted when a wrong digit is newly placed. Repeating the same wrong digit
    // changes nothing and so is not counted again, while a different wrong digit is.
    const Case cases[] = {
        {"given cell", 17, 0, 5, Result::GivenCell, false},
        {"right digit", 0, 0, 9, Result::Changed, false},
        {"wrong digit", 0, 0, 4, Result::Changed, true},
        {"same wrong digit again", 0, 4, 4, Result::NoChange, false},
        {"another wrong digit", 0, 4, 5, Result::Changed, true},
        {"right over wrong", 0, 4, 9, Result::Changed, false},
        {"digit out of range", 0, 0, 10, Result::NoChange, false},
        {"cell out of range", 81, 0, 1, Result::NoChange, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Works on a copy, so the digits entered by one case don't reach the next.
        Board b = board;
        if (c.first != 0) {
            b.Enter(c.index, c.first, false);
        }
        const Changes changes = b.Enter(c.index, c.digit, false);
        EXPECT_EQ(changes.result, c.result);
        EXPECT_EQ(changes.mistake, c.mistake);
        // The record holds cells exactly when something changed, so a refused step leaves nothing
        // to undo.
        EXPECT_EQ(changes.before.empty(), c.result != Result::Changed);
    }
}

TEST_F(BoardTest, WithoutAutomaticRemovalNeighboursKeepTheirNotes)
{
    SetNote(3, 3);
    const Changes changes = board.Enter(2, 3, false);
    EXPECT_EQ(Indexes(changes), (std::vector<int>{2}));
    EXPECT_TRUE(board.At(3).HasNote(3));
}

TEST_F(BoardTest, ANoteTakesTheDigitOutAndUndoBringsItBack)
{
    board.Enter(0, 4, false);
    const Changes note = board.Note(0, 2);
    ASSERT_TRUE(note.Changed());
    EXPECT_EQ(board.At(0).entry, 0);
    EXPECT_TRUE(board.At(0).HasNote(2));
    // This second step is not undone below. Undo writes back the recorded cell as it was, so the
    // record of the first note still brings the 4 back.
    EXPECT_TRUE(board.Note(0, 2).Changed()); // toggles off
    EXPECT_FALSE(board.At(0).HasAnyNote());
    board.Undo(note.before);
    EXPECT_EQ(board.At(0).entry, 4);
    // A given cell refuses notes just as it refuses digits.
    EXPECT_EQ(board.Note(17, 2).result, Result::GivenCell);
    EXPECT_FALSE(board.At(17).HasAnyNote());
}

TEST_F(BoardTest, EraseClearsAPlayersDigitOrNotesOnly)
{
    struct Case
    {
        const char* name;
        int index;
        int entry;
        int note;
        Result result;
    };
    // A given cell reports the same result as an empty one, since neither holds anything of the
    // player's.
    const Case cases[] = {
        {"empty cell", 0, 0, 0, Result::NothingToErase},
        {"given cell", 17, 0, 0, Result::NothingToErase},
        {"player's digit", 0, 4, 0, Result::Changed},
        {"notes only", 0, 0, 6, Result::Changed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Board b = board;
        if (c.entry != 0) {
            b.Enter(c.index, c.entry, false);
        }
        if (c.note != 0) {
            b.Note(c.index, c.note);
        }
        const Changes changes = b.Erase(c.index);
        EXPECT_EQ(changes.result, c.result);
        if (c.result == Result::Changed) {
            EXPECT_EQ(b.At(c.index).entry, 0);
            EXPECT_FALSE(b.At(c.index).HasAnyNote());
        }
    }
}

TEST_F(BoardTest, HintFillsTheSolutionWithoutAMistake)
{
    // The hint must replace this wrong digit too, not only fill empty cells.
    board.Enter(2, 5, false); // wrong
    SetNote(3, 3);
    const Changes hint = board.Hint(2, true);
    ASSERT_TRUE(hint.Changed());
    EXPECT_FALSE(hint.mistake);
    EXPECT_EQ(board.At(2).entry, 3);
    // Cell 3 shares the row and held a note of 3, so the hint removes it and records the cell
    // after its own.
    EXPECT_EQ(Indexes(hint), (std::vector<int>{2, 3}));
    EXPECT_EQ(board.Hint(2, true).result, Result::AlreadyRight);
    // A given cell is reported as such and not as already right, although its digit is right.
    EXPECT_EQ(board.Hint(17, true).result, Result::GivenCell);
}

TEST_F(BoardTest, UndoOfNothingIsRefused)
{
    EXPECT_EQ(board.Undo({}).result, Result::NothingToUndo);
}

TEST_F(BoardTest, CountsUnitsAndTheSolvedBoard)
{
    EXPECT_EQ(board.Remaining(1), 9 - 2); // two given 1s
    board.Enter(0, 1, false);             // a wrong 1 counts as shown but not as right
    // Remaining counts shown digits whether right or wrong: with the two given 1s and this wrong
    // one, 9 - 3 leaves 6. RightCount leaves the wrong one out.
    EXPECT_EQ(board.Remaining(1), 6);
    EXPECT_EQ(board.RightCount(1), 2);

    const Cells solution = test::ParseOrDie(test::kSeventeenSolution);
    // Fills cells 0 to 7 and also replaces the wrong 1 in cell 0, without which row 0 could not
    // become complete.
    for (int i = 0; i < 8; ++i) {
        board.Hint(i, false);
    }
    EXPECT_FALSE(board.IsUnitComplete(7, 0)); // cell 8 still empty
    board.Enter(8, solution[8], false);
    EXPECT_TRUE(board.IsUnitComplete(8, 0));
    EXPECT_TRUE(board.IsUnitComplete(0, 0));
    EXPECT_FALSE(board.IsUnitComplete(0, 9)); // column 0 is not
    EXPECT_FALSE(board.IsSolved());
    // Given cells and cells already right refuse the hint without harm, so the loop can simply run
    // over the whole board.
    for (int i = 0; i < Board::kCells; ++i) {
        board.Hint(i, false);
    }
    EXPECT_TRUE(board.IsSolved());
    // Units 0 to 8 are rows, 9 to 17 columns and 18 to 26 boxes. Cell 40 is row 4, column 4, box
    // 4, which gives 4, 9 + 4 and 18 + 4.
    EXPECT_EQ(Board::UnitsOf(40), (std::array<int, 3>{4, 13, 22}));
}


// Builds a note mask in the same layout as a cell's notes. Digits({3, 8}) sets bits 2 and 7, which
// is 4 + 128 = 132.
std::uint16_t Digits(std::initializer_list<int> digits)
{
    std::uint16_t bits = 0;
    for (const int d : digits) {
        bits = static_cast<std::uint16_t>(bits | (1U << (d - 1)));
    }
    return bits;
}

TEST_F(BoardTest, FillNotesWritesWhatTheShownDigitsLeaveInOneStep)
{
    board.Enter(1, 1, false); // a wrong 1 in row 0 rules 1 out of cell 0 as well (answer 5)
    board.Enter(78, 5, false); // a right 5 in the row of cell 80
    // An older note, there to show that filling replaces the notes as a whole and that undo
    // returns exactly this one.
    SetNote(16, 4);
    const Changes changes = board.FillNotes();
    ASSERT_EQ(changes.result, Result::Changed);
    struct Case
    {
        int cell;
        std::uint16_t notes;
    };
    // Notes follow from the digits shown, not from the solution. Cell 0 loses 1 to the wrong 1 in
    // cell 1, and cell 80 loses 5 to the digit in cell 78. Cells 17 and 1 show a digit and get no
    // notes.
    for (const Case& c : {Case{0, Digits({2, 3, 4, 5, 7, 8, 9})}, Case{16, Digits({4, 5, 7, 8, 9})},
                          Case{26, Digits({5, 6, 7, 8})}, Case{80, Digits({3, 8})}, Case{17, 0}, Case{1, 0}}) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(board.At(c.cell).notes, c.notes);
    }
    // Given cells and cells showing a digit stay out of the step; the rest is one undo step.
    EXPECT_EQ(changes.before.size(), 81u - 17u - 2u);
    EXPECT_EQ(board.At(16).notes, Digits({4, 5, 7, 8, 9}));
    board.Undo(changes.before);
    EXPECT_EQ(board.At(0).notes, 0);
    // Back to the single note from before the step, not to an empty cell.
    EXPECT_EQ(board.At(16).notes, Digits({4}));
    // Filled twice: the second time nothing is left to change.
    board.FillNotes();
    EXPECT_EQ(board.FillNotes().result, Result::NoChange);
}

TEST_F(BoardTest, LockOfRightDigitsRefusesOverwritingOnlyRightDigits)
{
    board.Enter(0, 9, false); // right
    board.Enter(2, 1, false); // wrong (answer 3)
    // Switched on after the entries, so the board holds one right and one wrong digit for the lock
    // to tell apart.
    board.SetLockRight(true);
    struct Case
    {
        const char* name;
        int cell;
        // The step to try, given the copied board and the cell of the case.
        std::function<Changes(Board&, int)> run;
        Result expected;
    };
    // The lock guards right digits against a new digit, a note and erasing. Entering the same
    // right digit would overwrite nothing, so it stays NoChange, and a given cell still answers
    // GivenCell.
    const std::vector<Case> cases = {
        {"digit over a right digit", 0, [](Board& b, int i) { return b.Enter(i, 4, true); }, Result::LockedRight},
        {"note over a right digit", 0, [](Board& b, int i) { return b.Note(i, 4); }, Result::LockedRight},
        {"erase a right digit", 0, [](Board& b, int i) { return b.Erase(i); }, Result::LockedRight},
        {"same right digit again", 0, [](Board& b, int i) { return b.Enter(i, 9, true); }, Result::NoChange},
        {"digit over a wrong digit", 2, [](Board& b, int i) { return b.Enter(i, 3, true); }, Result::Changed},
        {"erase a wrong digit", 2, [](Board& b, int i) { return b.Erase(i); }, Result::Changed},
        {"given cell", 17, [](Board& b, int i) { return b.Enter(i, 4, true); }, Result::GivenCell},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The copy carries the lock with it, so each case starts from the same locked board.
        Board copy = board;
        EXPECT_EQ(c.run(copy, c.cell).result, c.expected);
        if (c.expected == Result::LockedRight) {
            // A refused step must also leave the digit in place, not just report the refusal.
            EXPECT_EQ(copy.At(c.cell).entry, 9);
        }
    }
    board.SetLockRight(false);
    // The lock is a setting of the board and not a mark on the cell, so the same digit can be
    // erased once it is off.
    EXPECT_EQ(board.Erase(0).result, Result::Changed);
}

} // namespace
} // namespace sudoku
