#pragma once

#include "sudoku/Geometry.hpp"

namespace sudoku {

class Rng;

/// The first exact solver: depth-first search on 9-bit candidate masks with
/// naked and hidden single propagation. Kept because the catalogue's random
/// grids come from its shuffled search order (a faster search would visit the
/// grids in another order and change every shipped puzzle), and as a plain
/// reference for ExactSolver in the tests.
class MaskSolver
{
public:
    /// Number of solutions, stopping at `limit`. The first one found goes to
    /// `solution` when given. Givens that clash count as zero solutions.
    static int CountSolutions(const Cells& puzzle, int limit = 2, Cells* solution = nullptr);
    /// A uniformly shuffled search from the empty grid: a random complete grid.
    static Cells RandomGrid(Rng& rng);
};

} // namespace sudoku
