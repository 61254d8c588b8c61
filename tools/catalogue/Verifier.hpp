#pragma once

#include "sudoku/Band.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

using namespace sudoku;

struct VerifyOptions
{
    /// Puzzles to solve and rate, drawn at random; 0 means all of them. Format,
    /// answers and repeats are always checked over the whole catalogue.
    int sample = 0;
    std::uint64_t seed = 1;
    int threads = 1;
};

/// Figures of one row of the summary table.
struct GroupStats
{
    std::string name;
    int count = 0; // puzzles in the group
    int rated = 0; // of them solved and rated
    int minClues = 81;
    int maxClues = 0;
    double sumClues = 0;
    double minRating = 1e9;
    double maxRating = 0;
    double sumRating = 0;
    std::array<int, kTechniqueCount> hardest{};
};

struct VerifyReport
{
    std::vector<std::string> errors; // empty when the catalogue passes
    std::vector<GroupStats> groups;  // Easy, Medium, Hard, Expert, Daily
    int puzzles = 0;
    int rated = 0;
    [[nodiscard]] bool Ok() const { return errors.empty(); }
    /// The per-band table.
    [[nodiscard]] std::string Table() const;
};

/// Re-checks a shipped catalogue: file layout and form, answers that are
/// complete grids agreeing with the givens, uniqueness, band, and no puzzle
/// repeated up to symmetry.
class Verifier
{
public:
    static VerifyReport Verify(const std::filesystem::path& dir, const VerifyOptions& options);
};

} // namespace tools
