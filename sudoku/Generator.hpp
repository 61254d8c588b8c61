#pragma once

#include "sudoku/Band.hpp"
#include "sudoku/Geometry.hpp"
#include "sudoku/LogicalSolver.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace sudoku {

/// A graded puzzle with its solution.
struct GeneratedPuzzle
{
    Cells ques{};
    Cells answer{};
    Rating rating;
    Band band = Band::Easy;
    std::string canonical;
};

/// Makes puzzles of one band. Attempt `index` of stream `stream` depends on
/// (seed, stream, index) only, and results are taken in attempt order, so the
/// output does not depend on the number of threads.
class Generator
{
public:
    Generator(std::uint64_t seed, int threads);

    /// One try: a random grid, clues removed in random order while the puzzle
    /// stays unique and within the band; none if it did not land in the band.
    static std::optional<GeneratedPuzzle> Attempt(Band band, std::uint64_t attemptSeed);

    /// `count` puzzles of `band` whose canonical forms are not in `seen` yet
    /// (they are added). Attempts are numbered from 0 within `stream`.
    std::vector<GeneratedPuzzle> Generate(Band band, std::uint64_t stream, int count,
                                          std::unordered_set<std::string>& seen);

    /// Attempts made by the last Generate call.
    [[nodiscard]] std::uint64_t LastAttempts() const { return lastAttempts_; }

private:
    std::uint64_t seed_;
    int threads_;
    std::uint64_t lastAttempts_ = 0;
};

} // namespace sudoku
