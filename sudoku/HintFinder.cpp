/*
 * Picks what to tell the player: the first wrong entry, else one step from a LogicalSolver loaded
 * with the shown digits and usable notes. The step is withheld, leaving kind None, if it
 * contradicts the board's answers.
 */
#include "sudoku/HintFinder.hpp"

namespace sudoku {

ExplainedHint HintFinder::Find(const Board& board)
{
    ExplainedHint hint;
    for (int i = 0; i < Board::kCells; ++i) {
        if (board.At(i).IsWrong()) {
            hint.kind = ExplainedHint::Kind::WrongEntry;
            hint.cell = i;
            hint.digit = board.At(i).entry;
            hint.answer = board.At(i).answer;
            return hint;
        }
    }
    Cells shown{};
    for (int i = 0; i < Board::kCells; ++i) {
        shown[static_cast<std::size_t>(i)] = board.At(i).entry;
    }
    LogicalSolver solver(shown);
    for (int i = 0; i < Board::kCells; ++i) {
        const Cell& cell = board.At(i);
        if (cell.entry == 0 && cell.HasNote(cell.answer)) {
            solver.RestrictCandidates(i, cell.notes);
        }
    }
    // Copied before Explain, which places or eliminates in the solver and would change them.
    for (int i = 0; i < Board::kCells; ++i) {
        hint.candidates[static_cast<std::size_t>(i)] = solver.Candidates(i);
    }
    auto step = solver.Explain();
    if (!step) {
        return hint;
    }
    if (step->cell >= 0 && board.At(step->cell).answer != step->digit) {
        return hint;
    }
    for (const auto& [cell, digits] : step->removals) {
        // Digit d is bit d - 1, so answer 5 tests bit 4.
        if ((digits >> (board.At(cell).answer - 1)) & 1U) {
            return hint;
        }
    }
    hint.kind = ExplainedHint::Kind::Step;
    hint.step = std::move(*step);
    return hint;
}

} // namespace sudoku
