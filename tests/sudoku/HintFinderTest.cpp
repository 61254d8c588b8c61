#include "sudoku/HintFinder.hpp"

#include "sudoku/ExactSolver.hpp"
#include "tests/sudoku/TestPuzzles.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace sudoku {
namespace {

using Kind = ExplainedHint::Kind;

Board BoardOf(const Cells& puzzle)
{
    Cells solution{};
    EXPECT_EQ(ExactSolver::CountSolutions(puzzle, 2, &solution), 1);
    return Board::FromPuzzle(puzzle, solution);
}

// A hint is valid when what it places is the solution and what it removes is not.
void ExpectValid(const Board& board, const ExplainedHint& hint)
{
    ASSERT_EQ(hint.kind, Kind::Step);
    const StepDetail& s = hint.step;
    EXPECT_FALSE(s.cells.empty());
    if (s.cell >= 0) {
        EXPECT_EQ(board.At(s.cell).entry, 0);
        EXPECT_EQ(s.digit, board.At(s.cell).answer);
    } else {
        ASSERT_FALSE(s.removals.empty());
    }
    for (const auto& [cell, digits] : s.removals) {
        EXPECT_EQ((digits >> (board.At(cell).answer - 1)) & 1U, 0U) << "removes the solution of " << cell;
        EXPECT_EQ(digits & ~hint.candidates[static_cast<std::size_t>(cell)], 0) << "removes what was not there";
    }
}

// Plays a puzzle the way a player taking every explained hint would: digits placed, removed
// candidates written as notes. Returns the techniques met.
std::set<Technique> PlayByHints(Board board)
{
    std::set<Technique> met;
    for (int guard = 0; guard < 400 && !board.IsSolved(); ++guard) {
        const ExplainedHint hint = HintFinder::Find(board);
        if (hint.kind != Kind::Step) {
            ADD_FAILURE() << "no step on an unsolved board";
            break;
        }
        ExpectValid(board, hint);
        met.insert(hint.step.technique);
        if (hint.step.cell >= 0) {
            board.Enter(hint.step.cell, hint.step.digit, true);
        } else {
            std::vector<std::pair<int, std::uint16_t>> notes;
            for (const auto& [cell, digits] : hint.step.removals) {
                notes.emplace_back(cell, static_cast<std::uint16_t>(hint.candidates[static_cast<std::size_t>(cell)] & ~digits));
            }
            EXPECT_TRUE(board.SetNotes(notes).Changed());
        }
    }
    EXPECT_TRUE(board.IsSolved());
    return met;
}

TEST(HintFinderTest, AWrongEntryIsPointedOutBeforeAnyStep)
{
    Board board = BoardOf(test::ParseOrDie(test::kSeventeen));
    board.Enter(0, 9, false); // right
    board.Enter(41, 1, false); // wrong (its answer is 5)
    board.Enter(60, 2, false); // wrong too, but later
    const ExplainedHint hint = HintFinder::Find(board);
    ASSERT_EQ(hint.kind, Kind::WrongEntry);
    EXPECT_EQ(hint.cell, 41);
    EXPECT_EQ(hint.digit, 1);
    EXPECT_EQ(hint.answer, 5);
    board.Enter(41, 5, false);
    board.Erase(60);
    EXPECT_EQ(HintFinder::Find(board).kind, Kind::Step);
    EXPECT_EQ(HintFinder::Find(BoardOf(test::ParseOrDie(test::kSeventeenSolution))).kind, Kind::None);
}

TEST(HintFinderTest, NotesNarrowTheStepOnlyWhenTheyKeepTheSolution)
{
    Board board = BoardOf(test::ParseOrDie(test::kSeventeen));
    // Cell 0 (answer 9) noted 9 alone: on the player's notes it is a naked single, found
    // before any single the digits alone give.
    board.At(0).notes = 1U << 8;
    ExplainedHint hint = HintFinder::Find(board);
    ExpectValid(board, hint);
    EXPECT_EQ(hint.step.technique, Technique::NakedSingle);
    EXPECT_EQ(hint.step.cell, 0);
    EXPECT_EQ(hint.step.digit, 9);
    // Notes that lost the solution are not taken: a lone wrong note is no single.
    board.At(0).notes = 1U << 2;
    hint = HintFinder::Find(board);
    ExpectValid(board, hint);
    EXPECT_NE(hint.step.cell, 0);
    EXPECT_NE(hint.candidates[0], 1U << 2);
}

TEST(HintFinderTest, TakingEveryHintSolvesPuzzlesWithValidSteps)
{
    std::ifstream in(std::string(SUDOKU_TEST_DATA_DIR) + "/puzzles_17_clue.txt");
    ASSERT_TRUE(in.good());
    std::set<Technique> met;
    int played = 0;
    std::string line;
    while (played < 12 && std::getline(in, line)) {
        Cells puzzle{};
        if (line.empty() || line[0] == '#' || !Geometry::Parse(line.substr(0, 81), puzzle)) {
            continue;
        }
        if (!LogicalSolver::Rate(puzzle).solved) {
            continue;
        }
        SCOPED_TRACE(line);
        const auto techniques = PlayByHints(BoardOf(puzzle));
        met.insert(techniques.begin(), techniques.end());
        ++played;
    }
    EXPECT_EQ(played, 12);
    for (const Technique t : {Technique::NakedSingle, Technique::HiddenSingleBox, Technique::HiddenSingleLine}) {
        EXPECT_TRUE(met.contains(t)) << TechniqueInfo::Name(t);
    }
    EXPECT_GT(met.size(), 4u) << "the puzzles should need more than singles";
}

} // namespace
} // namespace sudoku
