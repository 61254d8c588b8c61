#pragma once

#include "sudoku/Geometry.hpp"

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace sudoku {

/// One cell of the board: its solution, whether the puzzle gave it, the digit it shows
/// (a given cell shows its solution) and the player's nine pencil notes.
struct Cell
{
    std::uint8_t answer = 0;
    bool given = false;
    std::uint8_t entry = 0;   // 0 for empty
    std::uint16_t notes = 0;  // bit k: the note for digit k + 1

    [[nodiscard]] bool IsWrong() const { return entry != 0 && entry != answer; }
    [[nodiscard]] bool IsRight() const { return entry != 0 && entry == answer; }
    [[nodiscard]] bool HasNote(int digit) const { return (notes >> (digit - 1)) & 1U; }
    [[nodiscard]] bool HasAnyNote() const { return notes != 0; }
};

/// A cell as it was before an operation changed it: what undo puts back.
struct CellBefore
{
    int index = 0;
    std::uint8_t entry = 0;
    std::uint16_t notes = 0;
};

/// What an operation did to the board.
struct Changes
{
    enum class Result
    {
        Changed,
        NoChange,       // the digit was already there
        GivenCell,      // the puzzle's own digits cannot be changed
        NothingToErase, // an empty cell without notes, or a given cell
        NothingToUndo,
        AlreadyRight,   // a hint on a cell that is right already
        LockedRight,    // a right digit under the lock of right digits
    };

    Result result = Result::NoChange;
    /// The changed cells as they were before, the aimed-at cell first: one undo step.
    std::vector<CellBefore> before;
    /// A wrong digit was entered: it counts as a mistake.
    bool mistake = false;

    [[nodiscard]] bool Changed() const { return result == Result::Changed; }
    /// The aimed-at cell, -1 when nothing changed.
    [[nodiscard]] int Target() const { return before.empty() ? -1 : before.front().index; }
};

/// The board model: 81 cells and the player's operations on them. Each operation returns
/// the changes it made, so that a view can play its sounds and keep its undo stack without
/// knowing the rules. Indexes outside 0..80 and digits outside 1..9 change nothing.
class Board
{
public:
    static constexpr int kCells = Geometry::kCells;
    /// Mistakes that end a game.
    static constexpr int kMaxMistakes = 3;

    Board() = default;
    /// A fresh board of a puzzle (0 for a blank) and its solution.
    static Board FromPuzzle(const Cells& ques, const Cells& answer);

    [[nodiscard]] const Cell& At(int index) const { return cells_[static_cast<std::size_t>(index)]; }
    [[nodiscard]] Cell& At(int index) { return cells_[static_cast<std::size_t>(index)]; }
    [[nodiscard]] std::span<const Cell, kCells> CellsView() const { return cells_; }

    /// Puts `digit` in the cell and clears its notes; with `autoRemoveNotes` the same note
    /// goes from the cell's row, column and box (each cell recorded once, row first).
    Changes Enter(int index, int digit, bool autoRemoveNotes);
    /// Toggles a note; a digit in the cell goes.
    Changes Note(int index, int digit);
    /// Clears the digit and the notes of a player's cell.
    Changes Erase(int index);
    /// Puts the solution in a cell that is empty or wrong; never a mistake.
    Changes Hint(int index, bool autoRemoveNotes);
    /// Puts back the cells of one step, in order; the step's first cell is the target.
    /// The returned step holds the cells as they were before, so it is the way back (redo).
    Changes Undo(std::span<const CellBefore> step);
    /// Writes into every empty player's cell the digits no digit shown in its row, column or
    /// box rules out (wrong digits shown rule out too: the notes match what the player sees).
    /// One step; cells whose notes already are those stay out of it.
    Changes FillNotes();
    /// Sets the notes of player's cells that show no digit (others are skipped); one step.
    Changes SetNotes(std::span<const std::pair<int, std::uint16_t>> notes);
    /// The digits 1..9 (bit k for digit k + 1) that no shown digit among the cell's peers rules out.
    [[nodiscard]] std::uint16_t OpenDigits(int index) const;
    /// With the lock of right digits, a cell showing its solution refuses entries, notes and
    /// erasing (a hint or an undo still may change it).
    void SetLockRight(bool on) { lockRight_ = on; }

    /// Every cell shows its solution.
    [[nodiscard]] bool IsSolved() const;
    /// 9 minus the cells showing `digit`, wrong ones included.
    [[nodiscard]] int Remaining(int digit) const;
    /// Cells showing `digit` rightly; at 9 the digit is done.
    [[nodiscard]] int RightCount(int digit) const;
    /// The cell is right and every other cell of the unit (row, column or box of the cell,
    /// Geometry's unit numbering) shows a right digit.
    [[nodiscard]] bool IsUnitComplete(int index, int unit) const;
    /// The cell's row, column and box units (Geometry::Units numbering).
    [[nodiscard]] static std::array<int, 3> UnitsOf(int index);
    [[nodiscard]] static bool IsMistakeLimit(int mistakes) { return mistakes >= kMaxMistakes; }

private:
    [[nodiscard]] static bool Valid(int index) { return index >= 0 && index < kCells; }
    void Record(Changes& changes, int index) const;
    void RemoveNoteAround(Changes& changes, int index, int digit);

    [[nodiscard]] bool Locked(const Cell& cell) const { return lockRight_ && !cell.given && cell.IsRight(); }

    std::array<Cell, kCells> cells_{};
    bool lockRight_ = false;
};

} // namespace sudoku
