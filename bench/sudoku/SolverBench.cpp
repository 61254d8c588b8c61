// Generation throughput per band and exact-solver throughput on hard puzzle files.

#include "sudoku/CanonicalForm.hpp"
#include "sudoku/ExactSolver.hpp"
#include "sudoku/Generator.hpp"
#include "sudoku/LogicalSolver.hpp"
#include "sudoku/MaskSolver.hpp"
#include "sudoku/Rng.hpp"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Reads one puzzle per line. A file that can't be opened yields an empty vector, since the first
// getline fails, and rejected lines are dropped silently, so the result can be shorter than the
// file.
std::vector<sudoku::Cells> LoadPuzzles(const std::string& name)
{
    std::vector<sudoku::Cells> out;
    std::ifstream in(std::string(SUDOKU_SHARED_DATA_DIR) + "/" + name);
    std::string line;
    while (std::getline(in, line)) {
        // getline removes only the newline, so a file with CRLF endings leaves a carriage return
        // here.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        sudoku::Cells cells{};
        // Only the first 81 characters reach Parse, so text after the grid on the same line is
        // ignored.
        if (!line.empty() && line[0] != '#' && sudoku::Geometry::Parse(line.substr(0, 81), cells)) {
            out.push_back(cells);
        }
    }
    return out;
}

// Each iteration solves the whole file, so the figure is the mean over all of
// it and not over its first (often hardest) lines only.
template <typename Solve>
void SolveFile(benchmark::State& state, const std::string& name, Solve solve)
{
    // Loading happens ahead of the timed loop, so file reading is not part of the measured time.
    const auto puzzles = LoadPuzzles(name);
    if (puzzles.empty()) {
        // The directory macro must expand to a string literal, because it is joined to " in " by
        // literal concatenation.
        state.SkipWithError(("skipped: no " + name + " in " SUDOKU_SHARED_DATA_DIR).c_str());
        return;
    }
    int unique = 0;
    for (auto _ : state) {
        for (const auto& p : puzzles) {
            unique += solve(p) == 1 ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(unique);
    // Three iterations over 1000 puzzles count as 3000 items; both factors are widened before the
    // multiplication.
    const auto items = static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(puzzles.size());
    // items_per_second is puzzles per second; the mean time is its inverse.
    state.SetItemsProcessed(items);
    state.counters["puzzles"] = static_cast<double>(puzzles.size());
}

int Fast(const sudoku::Cells& p)
{
    // A count has to reach 2 to tell a puzzle with one solution from one with several; SolveFile
    // tallies only results equal to 1.
    return sudoku::ExactSolver::CountSolutions(p, 2);
}

int Plain(const sudoku::Cells& p)
{
    return sudoku::MaskSolver::CountSolutions(p, 2);
}

// Arg 0: ExactSolver, arg 1: the plain candidate-mask search, for comparison.
void BM_ExactSolve17Clue(benchmark::State& state)
{
    // Both functions have the same signature, so SolveFile is instantiated once with a function
    // pointer and both solvers pay the same call overhead.
    SolveFile(state, "puzzles_17_clue.txt", state.range(0) == 0 ? Fast : Plain);
}
BENCHMARK(BM_ExactSolve17Clue)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ExactSolveHardest(benchmark::State& state)
{
    SolveFile(state, "puzzles_hardest_1905_11plus.txt", state.range(0) == 0 ? Fast : Plain);
}
BENCHMARK(BM_ExactSolveHardest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ExactSolveMagictour(benchmark::State& state)
{
    SolveFile(state, "puzzles_magictour_top1465.txt", state.range(0) == 0 ? Fast : Plain);
}
BENCHMARK(BM_ExactSolveMagictour)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RandomGrid(benchmark::State& state)
{
    // The constant seed starts each run from the same state, which keeps runs comparable.
    sudoku::Rng rng(7);
    for (auto _ : state) {
        benchmark::DoNotOptimize(sudoku::ExactSolver::RandomGrid(rng));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_RandomGrid);

// One core: accepted puzzles per second is items_per_second.
void BM_GenerateBand(benchmark::State& state)
{
    const auto band = static_cast<sudoku::Band>(state.range(0));
    std::uint64_t index = 0;
    std::int64_t accepted = 0;
    for (auto _ : state) {
        // An attempt may give nothing. The running index gives each attempt its own input, while
        // the constants make a rerun repeat the same sequence.
        const auto p = sudoku::Generator::Attempt(band, sudoku::Rng::Mix(99, 0, index++));
        accepted += p ? 1 : 0;
    }
    state.SetItemsProcessed(accepted);
    // Failed attempts cost time but are not items: 50 accepted out of 200 iterations give a yield
    // of 0.25.
    state.counters["yield"] = static_cast<double>(accepted) / static_cast<double>(state.iterations());
    state.SetLabel(std::string(sudoku::BandInfo::Name(band)));
}
// The two-second minimum gives bands with few accepted attempts more iterations to average over.
BENCHMARK(BM_GenerateBand)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// One iteration rates one puzzle here, unlike SolveFile, so the time per iteration is the time per
// puzzle.
void BM_RateHardest(benchmark::State& state)
{
    const auto puzzles = LoadPuzzles("puzzles_magictour_top1465.txt");
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sudoku::LogicalSolver::Rate(puzzles[i]));
        i = (i + 1) % puzzles.size();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_RateHardest)->Unit(benchmark::kMicrosecond);

void BM_CanonicalForm(benchmark::State& state)
{
    const auto puzzles = LoadPuzzles("puzzles_17_clue.txt");
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sudoku::CanonicalForm::Of(puzzles[i]));
        i = (i + 1) % puzzles.size();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_CanonicalForm)->Unit(benchmark::kMicrosecond);

} // namespace
