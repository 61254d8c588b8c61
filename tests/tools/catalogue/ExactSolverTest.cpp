/*
 * Checks a Sudoku solver that counts solutions up to a limit and can return the solved grid, and a
 * random grid maker built on it. Puzzles come from shared test constants, hand-made grids and two
 * puzzle files. Solved and random grids go through one validity check, so a wrong grid is caught
 * even where no expected answer is stored.
 */
#include "tools/catalogue/ExactSolver.hpp"

#include "tests/tools/catalogue/TestPuzzles.hpp"
#include "tools/catalogue/Rng.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace tools {
namespace {

bool IsValidGrid(const Cells& g)
{
    // Bit d of the mask stands for digit d, so 0x3FE (bits 1 to 9) is reached only when a
    // nine-cell unit holds each digit once. A repeated digit leaves another bit unset.
    for (const auto& unit : Geometry::Units()) {
        unsigned seen = 0;
        for (const auto c : unit) {
            if (g[c] < 1 || g[c] > 9) {
                return false;
            }
            seen |= 1U << g[c];
        }
        if (seen != 0x3FEU) {
            return false;
        }
    }
    return true;
}

TEST(ExactSolverTest, SolvesAUniquePuzzle)
{
    Cells solution{};
    EXPECT_EQ(ExactSolver::CountSolutions(test::ParseOrDie(test::kSeventeen), 2, &solution), 1);
    EXPECT_EQ(Geometry::ToString(solution), test::kSeventeenSolution);
}

TEST(ExactSolverTest, CountsUpToTheLimit)
{
    Cells puzzle = test::ParseOrDie(test::kSeventeen);
    // A 17-clue puzzle is minimal: without any one of its clues it has several solutions.
    for (auto& cell : puzzle) {
        if (cell != 0) {
            cell = 0;
            break;
        }
    }
    EXPECT_EQ(ExactSolver::CountSolutions(puzzle, 2), 2);
    EXPECT_EQ(ExactSolver::CountSolutions(Cells{}, 5), 5);
    EXPECT_FALSE(ExactSolver::HasUniqueSolution(Cells{}));
}

TEST(ExactSolverTest, ClashingOrDeadGivensHaveNoSolution)
{
    Cells sameRow{};
    sameRow[0] = 5;
    sameRow[8] = 5;
    EXPECT_EQ(ExactSolver::CountSolutions(sameRow), 0);

    // Row 0 holds 1..8, and column 8 already has a 9: cell (0,8) has no candidate.
    Cells dead{};
    for (int c = 0; c < 8; ++c) {
        dead[c] = static_cast<std::uint8_t>(c + 1);
    }
    // Index 44 is row 4, column 8, so the 9 shares only the column with cell (0,8). No two givens
    // clash; the contradiction lies in the empty cell alone.
    dead[4 * 9 + 8] = 9;
    EXPECT_EQ(ExactSolver::CountSolutions(dead), 0);
}

TEST(ExactSolverTest, AgreesWithTheHardPuzzleFiles)
{
    // Every line of the collections is a unique puzzle; check a spread of them.
    for (const char* name : {"puzzles_hardest_1905_11plus.txt", "puzzles_magictour_top1465.txt"}) {
        std::ifstream in(std::string(SUDOKU_SHARED_DATA_DIR) + "/" + name);
        ASSERT_TRUE(in) << name;
        std::string line;
        int n = 0;
        int checked = 0;
        while (std::getline(in, line) && checked < 40) {
            Cells p{};
            // Short-circuiting means n counts only lines that parse, so puzzles 0, 37, 74 and so
            // on are taken. The fortieth is number 39 * 37 = 1443, so a file needs at least 1444
            // puzzles.
            if (line.empty() || line[0] == '#' || !Geometry::Parse(line.substr(0, 81), p) || n++ % 37 != 0) {
                continue;
            }
            SCOPED_TRACE(line);
            Cells solution{};
            ASSERT_EQ(ExactSolver::CountSolutions(p, 2, &solution), 1);
            EXPECT_TRUE(IsValidGrid(solution));
            for (int c = 0; c < 81; ++c) {
                if (p[c] != 0) {
                    EXPECT_EQ(p[c], solution[c]);
                }
            }
            ++checked;
        }
        EXPECT_EQ(checked, 40) << name;
    }
}

TEST(ExactSolverTest, RandomGridsAreValidAndFollowTheSeed)
{
    Rng a(11);
    Rng b(11);
    Rng c(12);
    const Cells ga = ExactSolver::RandomGrid(a);
    EXPECT_TRUE(IsValidGrid(ga));
    EXPECT_EQ(ga, ExactSolver::RandomGrid(b));
    EXPECT_NE(ga, ExactSolver::RandomGrid(c));
}

} // namespace
} // namespace tools
