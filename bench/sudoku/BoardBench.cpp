// A digit entry on the board model alone: no canvas, store or templates.

#include "sudoku/Board.hpp"

#include <benchmark/benchmark.h>

namespace {

sudoku::Board Puzzle()
{
    sudoku::Cells ques{};
    sudoku::Cells answer{};
    sudoku::Geometry::Parse("53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79", ques);
    sudoku::Geometry::Parse("534678912672195348198342567859761423426853791713924856961537284287419635345286179", answer);
    return sudoku::Board::FromPuzzle(ques, answer);
}

void BM_BoardEnter(benchmark::State& state)
{
    sudoku::Board board = Puzzle();
    int digit = 1;
    for (auto _ : state) {
        // Two digits in turn, never the shown one, so each call is a real change.
        digit = digit == 4 ? 1 : 4;
        benchmark::DoNotOptimize(board.Enter(2, digit, true));
    }
}
BENCHMARK(BM_BoardEnter);

void BM_BoardEnterRemovingNotes(benchmark::State& state)
{
    // Every blank carries all nine notes, so the entry walks row, column and box and records
    // the cells whose note it removes; undo puts them back for the next round.
    sudoku::Board board = Puzzle();
    for (int i = 0; i < sudoku::Board::kCells; ++i) {
        if (!board.At(i).given) {
            board.At(i).notes = 0x1FF;
        }
    }
    for (auto _ : state) {
        const sudoku::Changes changes = board.Enter(2, 4, true);
        benchmark::DoNotOptimize(board.Undo(changes.before));
    }
}
BENCHMARK(BM_BoardEnterRemovingNotes);

} // namespace
