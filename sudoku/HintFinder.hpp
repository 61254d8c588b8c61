#pragma once

#include "sudoku/Board.hpp"
#include "sudoku/LogicalSolver.hpp"

namespace sudoku {

/// What an explained hint shows for a board as the player has it.
struct ExplainedHint
{
    enum class Kind
    {
        None,       // nothing to explain: solved, or no technique finds a step
        WrongEntry, // a digit the player entered is not the solution: told first
        Step,       // the next logical step
    };
    Kind kind = Kind::None;
    /// The wrong entry's cell, the digit it shows and its solution (`WrongEntry`).
    int cell = -1;
    int digit = 0;
    int answer = 0;
    /// The step (`Step`).
    StepDetail step;
    /// Each cell's candidates as the step saw them (0 for a cell showing a digit): what a cell
    /// without notes is shown, and what the removal leaves in the notes.
    std::array<std::uint16_t, Board::kCells> candidates{};
};

/// Finds the hint to explain on a board: a wrong entry first (the lowest cell), else the
/// easiest next step from the digits shown and the player's notes. A cell's notes narrow its
/// candidates only when they keep its solution (notes that lost it are ignored), so every
/// step follows from facts that hold for the solution. A step is checked against the solution
/// before it is given: one that would place a wrong digit or remove a right one is never told.
class HintFinder
{
public:
    static ExplainedHint Find(const Board& board);
};

} // namespace sudoku
