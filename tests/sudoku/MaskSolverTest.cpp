#include "sudoku/MaskSolver.hpp"

#include "tests/sudoku/TestPuzzles.hpp"
#include "sudoku/Rng.hpp"

#include <gtest/gtest.h>

namespace sudoku {
namespace {

TEST(MaskSolverTest, RandomGridsKeepTheirSequence)
{
    // The shipped catalogue is built on these grids: any change to the search
    // order of the grid maker changes every puzzle, so it is pinned here.
    Rng rng(2026);
    EXPECT_EQ(Geometry::ToString(MaskSolver::RandomGrid(rng)),
              "523981764497635182681472395265197843839246571714853629176329458958714236342568917");
    EXPECT_EQ(Geometry::ToString(MaskSolver::RandomGrid(rng)),
              "259483671346791285781625439915836742823147596674952813468519327137264958592378164");
    EXPECT_EQ(Geometry::ToString(MaskSolver::RandomGrid(rng)),
              "549876213623491758178235469294587631735169842861324597986743125357612984412958376");
}

TEST(MaskSolverTest, CountsAndSolves)
{
    Cells solution{};
    EXPECT_EQ(MaskSolver::CountSolutions(test::ParseOrDie(test::kSeventeen), 2, &solution), 1);
    EXPECT_EQ(Geometry::ToString(solution), test::kSeventeenSolution);
    EXPECT_EQ(MaskSolver::CountSolutions(Cells{}, 3), 3);
    Cells clash{};
    clash[0] = 4;
    clash[80] = 4;
    clash[8] = 4;
    EXPECT_EQ(MaskSolver::CountSolutions(clash), 0);
}

} // namespace
} // namespace sudoku
