#pragma once

#include "sudoku/Geometry.hpp"

#include <cstdint>

namespace sudoku {

class Rng;

/// Exact solver on per-digit bitboards: for every digit, three 27-bit masks
/// (one per band of three rows) of the cells where it may still go. Propagates
/// row and box placement within a band through a table, locked candidates,
/// column pointing to the other bands and naked singles, then guesses on a
/// cell with the fewest candidates. Counts solutions up to a limit, which is
/// all a uniqueness proof needs.
class ExactSolver
{
public:
    /// Number of solutions, stopping at `limit`. The first one found goes to
    /// `solution` when given. Givens that clash count as zero solutions.
    static int CountSolutions(const Cells& puzzle, int limit = 2, Cells* solution = nullptr);
    static bool HasUniqueSolution(const Cells& puzzle) { return CountSolutions(puzzle, 2) == 1; }
    /// A uniformly shuffled search from the empty grid: a random complete grid.
    /// The shipped catalogue depends on this exact sequence, so it stays the
    /// candidate-mask search's (MaskSolver::RandomGrid).
    static Cells RandomGrid(Rng& rng);
};

} // namespace sudoku
