#include "sudoku/Generator.hpp"

#include "sudoku/CanonicalForm.hpp"
#include "sudoku/ExactSolver.hpp"
#include "sudoku/Rng.hpp"

#include <algorithm>
#include <atomic>
#include <thread>

namespace sudoku {

namespace {

// Clue count at which removal may stop once the puzzle is in its band. More
// clues for easier bands; Expert digs to a minimal puzzle.
int ClueTarget(Band band, Rng& rng)
{
    switch (band) {
    case Band::Easy:
        return 30 + static_cast<int>(rng.Below(5));
    case Band::Medium:
        return 27 + static_cast<int>(rng.Below(4));
    case Band::Hard:
        return 25 + static_cast<int>(rng.Below(3));
    case Band::Expert:
        break;
    }
    return 0;
}

std::optional<GeneratedPuzzle> Finish(const Cells& ques, const Cells& answer, const Rating& rating,
                                      Band band)
{
    GeneratedPuzzle p;
    p.ques = ques;
    p.answer = answer;
    p.rating = rating;
    p.band = band;
    p.canonical = CanonicalForm::Of(ques);
    return p;
}

} // namespace

Generator::Generator(std::uint64_t seed, int threads)
    : seed_(seed), threads_(std::max(1, threads))
{
}

std::optional<GeneratedPuzzle> Generator::Attempt(Band band, std::uint64_t attemptSeed)
{
    Rng rng(attemptSeed);
    const Cells answer = ExactSolver::RandomGrid(rng);
    Cells ques = answer;
    std::uint8_t order[81];
    for (int i = 0; i < 81; ++i) {
        order[i] = static_cast<std::uint8_t>(i);
    }
    rng.Shuffle(order);
    const int target = ClueTarget(band, rng);
    const Technique maxTechnique = BandInfo::MaxTechnique(band);
    int givens = 81;
    Rating rating = LogicalSolver::Rate(ques, maxTechnique);
    std::optional<Band> current = BandInfo::Of(rating);

    if (band != Band::Expert) {
        for (const auto cell : order) {
            if (givens <= target && current == band) {
                break;
            }
            const std::uint8_t saved = ques[cell];
            ques[cell] = 0;
            // The exact check first: it rejects a non-unique removal much faster
            // than the logical solver gets stuck on it.
            bool keep = ExactSolver::HasUniqueSolution(ques);
            if (keep) {
                const Rating r = LogicalSolver::Rate(ques, maxTechnique);
                keep = r.solved;
                if (keep) {
                    rating = r;
                    current = BandInfo::Of(r);
                    --givens;
                }
            }
            if (!keep) {
                ques[cell] = saved;
            }
        }
        if (current != band) {
            return std::nullopt;
        }
        return Finish(ques, answer, rating, band);
    }

    // Expert: dig to a minimal unique puzzle, then rate it.
    std::uint8_t removed[81];
    int removedCount = 0;
    for (const auto cell : order) {
        const std::uint8_t saved = ques[cell];
        ques[cell] = 0;
        if (ExactSolver::HasUniqueSolution(ques)) {
            removed[removedCount++] = cell;
        } else {
            ques[cell] = saved;
        }
    }
    rating = LogicalSolver::Rate(ques);
    // Too hard for our techniques: give a few clues back, in random order, until
    // it is not. Only a few, so that Expert keeps the fewest clues.
    constexpr int kMaxGivenBack = 2;
    rng.ShuffleRange(removed, static_cast<std::size_t>(removedCount));
    for (int i = 0; i < removedCount && i < kMaxGivenBack && !rating.solved; ++i) {
        ques[removed[i]] = answer[removed[i]];
        rating = LogicalSolver::Rate(ques);
    }
    if (BandInfo::Of(rating) != Band::Expert) {
        return std::nullopt;
    }
    return Finish(ques, answer, rating, band);
}

std::vector<GeneratedPuzzle> Generator::Generate(Band band, std::uint64_t stream, int count,
                                                 std::unordered_set<std::string>& seen)
{
    std::vector<GeneratedPuzzle> out;
    out.reserve(static_cast<std::size_t>(count));
    std::uint64_t base = 0;
    lastAttempts_ = 0;
    while (static_cast<int>(out.size()) < count) {
        // Batch size only trades waste against thread start-ups; the result is
        // the same for any size because attempts are taken in order.
        const int kBatch = std::clamp((count - static_cast<int>(out.size())) * 4, 64, 2048);
        std::vector<std::optional<GeneratedPuzzle>> results(kBatch);
        std::atomic<int> nextIndex{0};
        auto work = [&] {
            for (int i = nextIndex++; i < kBatch; i = nextIndex++) {
                results[i] = Attempt(band, Rng::Mix(seed_, stream, base + static_cast<std::uint64_t>(i)));
            }
        };
        std::vector<std::thread> pool;
        for (int t = 1; t < threads_; ++t) {
            pool.emplace_back(work);
        }
        work();
        for (auto& th : pool) {
            th.join();
        }
        // In attempt order, so that thread timing never changes the result.
        for (int i = 0; i < kBatch && static_cast<int>(out.size()) < count; ++i) {
            ++lastAttempts_;
            if (results[i] && seen.insert(results[i]->canonical).second) {
                out.push_back(std::move(*results[i]));
            }
        }
        base += kBatch;
    }
    return out;
}

} // namespace sudoku
