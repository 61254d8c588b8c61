/*
 * Carries out the player's moves on the grid and hands back, with each one, the earlier state of
 * the cells it touched. The single-cell moves check first and return early with a reason, so a
 * refused move leaves the board as it was. A cell is recorded before it is written, and that order
 * is what makes the returned list usable as an undo step. Undo replays such a list through the
 * same recording, so its own result leads forward again.
 */
#include "sudoku/Board.hpp"

namespace sudoku {

Board Board::FromPuzzle(const Cells& ques, const Cells& answer)
{
    Board board;
    for (int i = 0; i < kCells; ++i) {
        Cell& cell = board.At(i);
        cell.answer = answer[static_cast<std::size_t>(i)];
        cell.given = ques[static_cast<std::size_t>(i)] != 0;
        // A given shows the digit from the solution, not the one from the puzzle grid, so a given
        // cell starts out right.
        cell.entry = cell.given ? cell.answer : 0;
    }
    return board;
}

// Takes a snapshot of the cell as it is now, so it has to run before the caller writes to the
// cell.
void Board::Record(Changes& changes, int index) const
{
    const Cell& cell = At(index);
    changes.before.push_back({index, cell.entry, cell.notes});
}

// Rows are units 0 to 8, columns 9 to 17 and boxes 18 to 26. A cell in row 4, column 4 belongs to
// units 4, 13 and 18 plus its box number.
std::array<int, 3> Board::UnitsOf(int index)
{
    return {Geometry::Row(index), 9 + Geometry::Col(index), 18 + Geometry::Box(index)};
}

void Board::RemoveNoteAround(Changes& changes, int index, int digit)
{
    const auto bit = static_cast<std::uint16_t>(1U << (digit - 1));
    for (const int unit : UnitsOf(index)) {
        for (const std::uint8_t other : Geometry::Units()[static_cast<std::size_t>(unit)]) {
            Cell& cell = At(other);
            // A cell met twice (its row and its box) lost the note the first time, so it
            // is recorded once.
            if (other == index || (cell.notes & bit) == 0) {
                continue;
            }
            Record(changes, other);
            cell.notes = static_cast<std::uint16_t>(cell.notes & ~bit);
        }
    }
}

Changes Board::Enter(int index, int digit, bool autoRemoveNotes)
{
    Changes changes;
    if (!Valid(index) || digit < 1 || digit > 9) {
        return changes;
    }
    Cell& cell = At(index);
    if (cell.given) {
        changes.result = Changes::Result::GivenCell;
        return changes;
    }
    // Tested before the lock, so entering a right digit again reports NoChange and not
    // LockedRight.
    if (cell.entry == digit) {
        return changes;
    }
    if (Locked(cell)) {
        changes.result = Changes::Result::LockedRight;
        return changes;
    }
    changes.result = Changes::Result::Changed;
    // The target is recorded before any neighbour, because Target() reads the first element of the
    // list.
    Record(changes, index);
    cell.entry = static_cast<std::uint8_t>(digit);
    cell.notes = 0;
    if (autoRemoveNotes) {
        RemoveNoteAround(changes, index, digit);
    }
    // Judged after the new digit is stored, since IsWrong compares the current entry with the
    // answer.
    changes.mistake = cell.IsWrong();
    return changes;
}

Changes Board::Note(int index, int digit)
{
    Changes changes;
    if (!Valid(index) || digit < 1 || digit > 9) {
        return changes;
    }
    Cell& cell = At(index);
    if (cell.given) {
        changes.result = Changes::Result::GivenCell;
        return changes;
    }
    if (Locked(cell)) {
        changes.result = Changes::Result::LockedRight;
        return changes;
    }
    changes.result = Changes::Result::Changed;
    Record(changes, index);
    cell.entry = 0;
    // The exclusive or flips one bit: notes 0b101 (digits 1 and 3) with digit 3 become 0b001, and
    // a second call brings the 3 back.
    cell.notes = static_cast<std::uint16_t>(cell.notes ^ (1U << (digit - 1)));
    return changes;
}

Changes Board::Erase(int index)
{
    Changes changes;
    if (!Valid(index)) {
        return changes;
    }
    Cell& cell = At(index);
    // Notes on a given cell can only come from a damaged record; erasing them is harmless.
    if (!cell.HasAnyNote() && (cell.given || cell.entry == 0)) {
        changes.result = Changes::Result::NothingToErase;
        return changes;
    }
    if (Locked(cell)) {
        changes.result = Changes::Result::LockedRight;
        return changes;
    }
    changes.result = Changes::Result::Changed;
    Record(changes, index);
    cell.entry = 0;
    cell.notes = 0;
    return changes;
}

Changes Board::Hint(int index, bool autoRemoveNotes)
{
    Changes changes;
    if (!Valid(index)) {
        return changes;
    }
    Cell& cell = At(index);
    if (cell.given) {
        changes.result = Changes::Result::GivenCell;
        return changes;
    }
    // The lock needs no test of its own here: it only covers cells that are right, and those
    // return at this point.
    if (cell.IsRight()) {
        changes.result = Changes::Result::AlreadyRight;
        return changes;
    }
    changes.result = Changes::Result::Changed;
    Record(changes, index);
    cell.entry = cell.answer;
    cell.notes = 0;
    if (autoRemoveNotes) {
        RemoveNoteAround(changes, index, cell.answer);
    }
    return changes;
}

Changes Board::Undo(std::span<const CellBefore> step)
{
    Changes changes;
    if (step.empty()) {
        changes.result = Changes::Result::NothingToUndo;
        return changes;
    }
    changes.result = Changes::Result::Changed;
    for (const CellBefore& b : step) {
        if (!Valid(b.index)) {
            continue;
        }
        // Saves the present state before the old one overwrites it, which is what turns the
        // returned list into the redo step.
        Record(changes, b.index);
        Cell& cell = At(b.index);
        cell.entry = b.entry;
        cell.notes = b.notes;
    }
    // A step whose indexes were all out of range has touched nothing, so it must not be reported
    // as a change.
    if (changes.before.empty()) {
        changes.result = Changes::Result::NoChange;
    }
    return changes;
}

std::uint16_t Board::OpenDigits(int index) const
{
    if (!Valid(index)) {
        return 0;
    }
    // Starts with all nine digits open and strikes out each digit a peer shows. Peers showing 1
    // and 9 leave 0b011111110, the digits 2 to 8.
    std::uint16_t open = Geometry::kAll;
    for (const std::uint8_t peer : Geometry::Peers()[static_cast<std::size_t>(index)]) {
        const Cell& other = At(peer);
        if (other.entry != 0) {
            open = static_cast<std::uint16_t>(open & ~(1U << (other.entry - 1)));
        }
    }
    return open;
}

Changes Board::SetNotes(std::span<const std::pair<int, std::uint16_t>> notes)
{
    Changes changes;
    for (const auto& [index, bits] : notes) {
        if (!Valid(index)) {
            continue;
        }
        Cell& cell = At(index);
        // Bits beyond the nine digits are dropped first, so they neither reach the cell nor make
        // equal notes look different.
        const auto value = static_cast<std::uint16_t>(bits & Geometry::kAll);
        if (cell.given || cell.entry != 0 || cell.notes == value) {
            continue;
        }
        Record(changes, index);
        cell.notes = value;
    }
    changes.result = changes.before.empty() ? Changes::Result::NoChange : Changes::Result::Changed;
    return changes;
}

Changes Board::FillNotes()
{
    Changes changes;
    for (int i = 0; i < kCells; ++i) {
        Cell& cell = At(i);
        if (cell.given || cell.entry != 0) {
            continue;
        }
        // OpenDigits reads entries and this loop writes only notes, so the order in which cells
        // are visited does not affect the outcome.
        const std::uint16_t open = OpenDigits(i);
        if (cell.notes == open) {
            continue;
        }
        Record(changes, i);
        cell.notes = open;
    }
    changes.result = changes.before.empty() ? Changes::Result::NoChange : Changes::Result::Changed;
    return changes;
}

bool Board::IsSolved() const
{
    for (const Cell& cell : cells_) {
        if (!cell.IsRight()) {
            return false;
        }
    }
    return true;
}

int Board::Remaining(int digit) const
{
    int shown = 0;
    for (const Cell& cell : cells_) {
        shown += cell.entry == digit ? 1 : 0;
    }
    // Wrong entries count too, so the result can fall below zero: ten cells showing the digit give
    // -1.
    return 9 - shown;
}

int Board::RightCount(int digit) const
{
    int right = 0;
    for (const Cell& cell : cells_) {
        right += cell.entry == digit && cell.IsRight() ? 1 : 0;
    }
    return right;
}

bool Board::IsUnitComplete(int index, int unit) const
{
    // The index is checked before At reads the cell. Whether the unit contains the cell is not
    // checked, so take the unit from UnitsOf(index).
    if (!Valid(index) || unit < 0 || unit >= Geometry::kUnits || !At(index).IsRight()) {
        return false;
    }
    for (const std::uint8_t other : Geometry::Units()[static_cast<std::size_t>(unit)]) {
        if (!At(other).IsRight()) {
            return false;
        }
    }
    return true;
}

} // namespace sudoku
