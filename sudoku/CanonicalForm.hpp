#pragma once

#include "sudoku/Geometry.hpp"

#include <string>

namespace sudoku {

/// One representative per class of equivalent puzzles: the same text for a
/// puzzle and any copy of it with digits relabelled, transposed, or with bands,
/// stacks, and rows and columns within them permuted (rotations and
/// reflections are compositions of these).
class CanonicalForm
{
public:
    /// Minimises the given/blank pattern first (row by row over the 2 * 6^8
    /// placements, keeping every tie), then the digits relabelled in order of
    /// first appearance over the placements that reach the minimal pattern.
    static std::string Of(const Cells& puzzle);
};

} // namespace sudoku
