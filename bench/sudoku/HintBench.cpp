// The explained hint's search on the hardest Expert puzzle of the shipped catalogue: it runs
// on a button press and must stay well under a frame (16 ms).

#include "sudoku/ExactSolver.hpp"
#include "sudoku/HintFinder.hpp"
#include "sudoku/LogicalSolver.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace sudoku;

// Every "ques" of the Expert level sets (plain text search: the bench links the rules only).
std::vector<Cells> ExpertPuzzles()
{
    std::vector<Cells> out;
    const std::filesystem::path dir = std::filesystem::path(SUDOKU_RESOURCES_DIR) / "Expert";
    // A missing folder gives an empty list, which ends as a skipped benchmark and not an exception
    // from the iterator.
    if (!std::filesystem::is_directory(dir)) {
        return out;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        // The key with its quotes and colon is 8 characters, so the 81 cells start at at + 8. The
        // search matches only text with no space after the colon, and a grid that Parse rejects is
        // left out.
        for (std::size_t at = s.find("\"ques\":\""); at != std::string::npos; at = s.find("\"ques\":\"", at + 1)) {
            Cells puzzle{};
            if (Geometry::Parse(std::string_view(s).substr(at + 8, 81), puzzle)) {
                out.push_back(puzzle);
            }
        }
    }
    return out;
}

struct Hardest
{
    Board opening;
    Board beforeHardestStep; // the board just before the step that needs the hardest technique
    Technique technique = Technique::NakedSingle;
    double score = 0;
};

// The highest-rated Expert puzzle, played by hints up to its hardest step.
const std::optional<Hardest>& FindHardest()
{
    // The static runs this search once, on first use, and both benchmarks share the result. An
    // empty result is kept as well.
    static const std::optional<Hardest> found = []() -> std::optional<Hardest> {
        const auto puzzles = ExpertPuzzles();
        // Points into puzzles, which stays unchanged until the lambda returns.
        const Cells* best = nullptr;
        Rating bestRating;
        for (const Cells& p : puzzles) {
            const Rating r = LogicalSolver::Rate(p);
            // Puzzles the logical solver cannot finish are passed over. The strict comparison
            // keeps the first of equal scores, and directory order is unspecified, so a tie may
            // fall differently elsewhere.
            if (r.solved && (!best || r.score > bestRating.score)) {
                best = &p;
                bestRating = r;
            }
        }
        if (!best) {
            return std::nullopt;
        }
        Cells solution{};
        ExactSolver::CountSolutions(*best, 2, &solution);
        Hardest h;
        h.opening = Board::FromPuzzle(*best, solution);
        h.technique = bestRating.hardest;
        h.score = bestRating.score;
        Board board = h.opening;
        // Stays the opening if the loop ends without meeting the hardest technique.
        h.beforeHardestStep = board;
        // The guard bounds the play at 500 steps should the hints stop making progress.
        for (int guard = 0; guard < 500 && !board.IsSolved(); ++guard) {
            const ExplainedHint hint = HintFinder::Find(board);
            if (hint.kind != ExplainedHint::Kind::Step) {
                break;
            }
            // Saved before the step is applied, so a search on this board still has to find it.
            if (hint.step.technique == h.technique) {
                h.beforeHardestStep = board;
                break;
            }
            // A step with a cell places a digit; one without only rules out candidates.
            if (hint.step.cell >= 0) {
                board.Enter(hint.step.cell, hint.step.digit, true);
            } else {
                std::vector<std::pair<int, std::uint16_t>> notes;
                for (const auto& [cell, digits] : hint.step.removals) {
                    // Keeps the candidates that the step does not remove: 0b10110 with 0b00100
                    // removed leaves 0b10010. Find sees nothing but the board, so the removal must
                    // be written into its notes, or the next round would start from the same
                    // position. The cast is there because ~ widens to int.
                    notes.emplace_back(cell, static_cast<std::uint16_t>(hint.candidates[static_cast<std::size_t>(cell)] & ~digits));
                }
                board.SetNotes(notes);
            }
        }
        return h;
    }();
    return found;
}

// The search for the puzzle is done here, ahead of the timed loop. The loop then asks for a hint
// on the same unchanged board every time.
void Run(benchmark::State& state, bool atHardestStep)
{
    const auto& hardest = FindHardest();
    if (!hardest) {
        state.SkipWithError("no Expert level sets under resources/");
        return;
    }
    const Board& board = atHardestStep ? hardest->beforeHardestStep : hardest->opening;
    for (auto _ : state) {
        benchmark::DoNotOptimize(HintFinder::Find(board));
    }
    // The label describes the puzzle as a whole, so both benchmarks show the same technique and
    // rating, even the one that starts from the opening.
    state.SetLabel(std::string(TechniqueInfo::Name(hardest->technique)) + ", rating " + std::to_string(hardest->score));
}

void BM_ExplainedHintOpeningOfHardestExpert(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_ExplainedHintOpeningOfHardestExpert)->Unit(benchmark::kMicrosecond);

void BM_ExplainedHintHardestStepOfHardestExpert(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_ExplainedHintHardestStepOfHardestExpert)->Unit(benchmark::kMicrosecond);

} // namespace
