#pragma once

#include "sudoku/Geometry.hpp"
#include "sudoku/Technique.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace sudoku {

/// What the logical solver needed for a puzzle.
struct Rating
{
    bool solved = false;
    Technique hardest = Technique::NakedSingle;
    std::array<int, kTechniqueCount> uses{};
    /// Weight of the hardest technique plus 0.01 per step beyond singles,
    /// capped so that the score stays below the next weight step.
    double score = 0.0;
};

/// One step as a player is told it: what it places or removes and the pattern behind it.
struct StepDetail
{
    Technique technique = Technique::NakedSingle;
    int cell = -1; // a placement's cell; -1 for a step that only removes candidates
    int digit = 0; // a placement's digit
    /// The candidates the step removes: cell and digits (bit k for digit k + 1).
    std::vector<std::pair<int, std::uint16_t>> removals;
    /// The pattern: its cells (a chain's in order), the units it lives in (Geometry's
    /// numbering; for fish the base lines first, then the cover lines) and its digits.
    std::vector<int> cells;
    std::vector<int> units;
    std::uint16_t digits = 0;
    /// Simple colouring: the cells of the second colour (`cells` holds the first).
    std::vector<int> otherCells;
    /// Fish: how many of `units` are base lines.
    int baseCount = 0;
};

/// Solves on pencil marks the way a person does: each step applies the
/// easiest technique that makes progress, never guessing.
class LogicalSolver
{
public:
    explicit LogicalSolver(const Cells& puzzle);

    /// Rates a puzzle, using techniques up to `maxAllowed` only.
    static Rating Rate(const Cells& puzzle, Technique maxAllowed = Technique::XYChain);

    /// One step: the easiest technique (up to `maxAllowed`) that places a digit
    /// or removes a candidate; none when stuck, solved or broken.
    std::optional<Technique> Step(Technique maxAllowed = Technique::XYChain);
    /// The next step with its pattern, applied like `Step` (singles place one digit only, so
    /// that the step names one cell); none when stuck, solved or broken.
    std::optional<StepDetail> Explain(Technique maxAllowed = Technique::XYChain);
    /// Steps until solved or stuck.
    Rating Solve(Technique maxAllowed = Technique::XYChain);

    [[nodiscard]] bool Solved() const { return unsolvedCount_ == 0; }
    /// False once a cell has no candidate left or a unit lost a digit.
    [[nodiscard]] bool Consistent() const;
    [[nodiscard]] std::uint16_t Candidates(int cell) const { return cand_[cell]; }
    [[nodiscard]] int Value(int cell) const { return value_[cell]; }
    [[nodiscard]] const Cells& Values() const { return value_; }
    /// Narrows a blank cell's pencil marks; builds fixtures for single techniques.
    void RestrictCandidates(int cell, std::uint16_t mask) { cand_[cell] &= mask; }

private:
    void Place(int cell, int digit);
    bool Eliminate(int cell, std::uint16_t bits);

    bool NakedSingles(int& uses);
    bool HiddenSingles(bool boxes, int& uses);
    bool Pointing();
    bool Claiming();
    bool NakedSubset(int size);
    bool HiddenSubset(int size);
    bool Fish(int size);
    bool XYWing();
    bool XYZWing();
    bool SimpleColouring();
    bool XYChain();

    std::array<std::uint16_t, 81> cand_{}; // 0 for a solved cell
    Cells value_{};
    int unsolvedCount_ = 81;
    bool broken_ = false;
    int lastUses_ = 0; // placements or eliminations counted for the last step
    StepDetail* explain_ = nullptr; // set while `Explain` runs: the techniques note their pattern
};

} // namespace sudoku
