#pragma once

#include "tools/catalogue/Geometry.hpp"

#include <cstdint>

namespace tools {

class Rng;

/// Depth-first solver on candidate bitsets with naked and hidden single
/// propagation. Counts solutions up to a limit, which is all a uniqueness
/// proof needs.
class ExactSolver
{
public:
    /// Number of solutions, stopping at `limit`. The first one found goes to
    /// `solution` when given. Givens that clash count as zero solutions.
    static int CountSolutions(const Cells& puzzle, int limit = 2, Cells* solution = nullptr);
    static bool HasUniqueSolution(const Cells& puzzle) { return CountSolutions(puzzle, 2) == 1; }
    /// A uniformly shuffled search from the empty grid: a random complete grid.
    static Cells RandomGrid(Rng& rng);
};

} // namespace tools
