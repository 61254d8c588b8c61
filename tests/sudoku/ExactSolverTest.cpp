#include "sudoku/ExactSolver.hpp"

#include "tests/sudoku/TestPuzzles.hpp"
#include "sudoku/MaskSolver.hpp"
#include "sudoku/Rng.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace sudoku {
namespace {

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
    dead[4 * 9 + 8] = 9;
    EXPECT_EQ(ExactSolver::CountSolutions(dead), 0);
}

// A sample of a public collection kept beside the tests (tests/sudoku/data).
std::vector<Cells> LoadSample(const char* name)
{
    std::vector<Cells> out;
    std::ifstream in(std::string(SUDOKU_TEST_DATA_DIR) + "/" + name);
    std::string line;
    while (std::getline(in, line)) {
        Cells p{};
        if (!line.empty() && line[0] != '#' && Geometry::Parse(line.substr(0, 81), p)) {
            out.push_back(p);
        }
    }
    return out;
}

// Same count up to `limit` as the plain search, and the same grid when unique
// (at limit 1 a count of one only says there is a solution).
void ExpectAgrees(const Cells& p, int limit)
{
    Cells fast{};
    Cells plain{};
    const int n = ExactSolver::CountSolutions(p, limit, &fast);
    ASSERT_EQ(n, MaskSolver::CountSolutions(p, limit, &plain)) << Geometry::ToString(p) << " limit " << limit;
    if (n == 1 && limit > 1) {
        EXPECT_EQ(Geometry::ToString(fast), Geometry::ToString(plain)) << Geometry::ToString(p);
    }
}

TEST(ExactSolverTest, AgreesWithThePlainSearchOnThePuzzleFiles)
{
    // Every line of the collections is a unique puzzle. Also their neighbours:
    // one given less (usually several solutions) and one wrong digit more
    // (usually none), which exercise the counting and the dead ends.
    for (const char* name : {"puzzles_17_clue.txt", "puzzles_hardest_1905_11plus.txt", "puzzles_magictour_top1465.txt"}) {
        SCOPED_TRACE(name);
        const auto puzzles = LoadSample(name);
        ASSERT_GT(puzzles.size(), 100U);
        for (std::size_t k = 0; k < puzzles.size(); ++k) {
            Cells p = puzzles[k];
            Cells solution{};
            ASSERT_EQ(ExactSolver::CountSolutions(p, 2, &solution), 1) << Geometry::ToString(p);
            EXPECT_TRUE(Geometry::IsCompleteGrid(solution));
            for (int c = 0; c < 81; ++c) {
                if (p[c] != 0) {
                    ASSERT_EQ(p[c], solution[c]);
                }
            }
            ExpectAgrees(p, 2);

            const int given = static_cast<int>(k * 7 % 81);
            int c = given;
            while (p[c] == 0) {
                c = (c + 1) % 81;
            }
            Cells fewer = p;
            fewer[c] = 0;
            ExpectAgrees(fewer, 2);
            ExpectAgrees(fewer, 3);

            c = given;
            while (p[c] != 0) {
                c = (c + 1) % 81;
            }
            Cells wrong = p;
            wrong[c] = static_cast<std::uint8_t>(solution[c] % 9 + 1);
            ExpectAgrees(wrong, 2);
        }
    }
}

TEST(ExactSolverTest, AgreesWithThePlainSearchOnSparsePuzzles)
{
    // Random grids with many cells blanked: few of these are unique, so the
    // counts at every limit have to match.
    Rng rng(2026);
    for (int t = 0; t < 300; ++t) {
        Cells p = MaskSolver::RandomGrid(rng);
        const int blanks = 45 + static_cast<int>(rng.Below(30));
        for (int i = 0; i < blanks; ++i) {
            p[rng.Below(81)] = 0;
        }
        for (const int limit : {1, 2, 5}) {
            ExpectAgrees(p, limit);
        }
    }
}

TEST(ExactSolverTest, RandomGridsAreValidAndFollowTheSeed)
{
    Rng a(11);
    Rng b(11);
    Rng c(12);
    const Cells ga = ExactSolver::RandomGrid(a);
    EXPECT_TRUE(Geometry::IsCompleteGrid(ga));
    EXPECT_EQ(ga, ExactSolver::RandomGrid(b));
    EXPECT_NE(ga, ExactSolver::RandomGrid(c));
}

} // namespace
} // namespace sudoku
