/*
 * Counts the solutions of a 9x9 grid, or draws a random full one, by depth-first search over
 * candidate masks. Both entry points start from the empty state; givens go through Assign one at a
 * time, then Run guesses at whatever propagation left open. Every guess works on its own copy of
 * the state, so going back needs no undo. A state on which Assign returned false is half updated
 * and must be dropped.
 */
#include "sudoku/MaskSolver.hpp"

#include "sudoku/Rng.hpp"

#include <bit>

namespace sudoku {

namespace {

struct State
{
    // A solved cell keeps its one-bit mask here; the unit scan in Assign and the read-out in Run
    // both rely on it.
    std::uint16_t cand[81];
    std::uint64_t unsolved[2]; // bit c of the 81 cells, split 64 + 17
};

bool IsUnsolved(const State& s, int c)
{
    // Cell 70, for example, is bit 6 of word 1.
    return ((s.unsolved[c >> 6] >> (c & 63)) & 1U) != 0;
}

class Search
{
public:
    Search(int limit, Cells* solution, Rng* rng)
        : limit_(limit), solution_(solution), rng_(rng)
    {
    }

    int count = 0;

    // Places `bit` in `cell` and propagates naked and hidden singles to a fixpoint.
    bool Assign(State& s, int cell, std::uint16_t bit)
    {
        int queue[81];
        int head = 0;
        int tail = 0;
        // A given or guess that propagation has already ruled out fails here, before the state
        // changes.
        if ((s.cand[cell] & bit) == 0) {
            return false;
        }
        s.cand[cell] = bit;
        queue[tail++] = cell;
        const auto& peers = Geometry::Peers();
        for (;;) {
            while (head < tail) {
                const int c = queue[head++];
                if (!IsUnsolved(s, c)) {
                    continue;
                }
                s.unsolved[c >> 6] &= ~(std::uint64_t{1} << (c & 63));
                const std::uint16_t b = s.cand[c];
                for (const auto p : peers[c]) {
                    if ((s.cand[p] & b) != 0) {
                        const std::uint16_t left = s.cand[p] & static_cast<std::uint16_t>(~b);
                        // This also catches two cells of one unit holding the same digit: the
                        // first one processed takes the other's last candidate.
                        if (left == 0) {
                            return false;
                        }
                        s.cand[p] = left;
                        // A cell turns single at most once, so the queue never holds more than 81.
                        if ((left & (left - 1)) == 0) {
                            queue[tail++] = p;
                        }
                    }
                }
            }
            if ((s.unsolved[0] | s.unsolved[1]) == 0) {
                return true;
            }
            // Hidden singles: a digit with one place left in a unit. All of one
            // pass are queued together; a clash shows up in the next pass.
            bool placed = false;
            for (const auto& unit : Geometry::Units()) {
                // `once` gathers digits seen at least once in the unit, `twice` those seen again,
                // `fixed` those of solved cells. Two cells with masks 011 and 110 give once 111
                // and twice 010, leaving the outer two digits as hidden singles if no other cell
                // has them.
                std::uint16_t once = 0;
                std::uint16_t twice = 0;
                std::uint16_t fixed = 0;
                for (const auto c : unit) {
                    const std::uint16_t v = s.cand[c];
                    twice |= once & v;
                    once |= v;
                    if (!IsUnsolved(s, c)) {
                        fixed |= v;
                    }
                }
                // Some digit has no place left in this unit, so the state has no solution.
                if (once != Geometry::kAll) {
                    return false;
                }
                // Without `fixed`, the digit of each solved cell would count as a hidden single
                // again, since its peers have already lost it.
                std::uint16_t exactly = once & static_cast<std::uint16_t>(~(twice | fixed));
                while (exactly != 0) {
                    const std::uint16_t b = exactly & static_cast<std::uint16_t>(-exactly);
                    exactly ^= b;
                    for (const auto c : unit) {
                        if ((s.cand[c] & b) != 0) {
                            // A cell already down to this digit was queued by an earlier unit of
                            // the same pass; queueing it again could overrun the array.
                            if (s.cand[c] != b) {
                                s.cand[c] = b;
                                queue[tail++] = c;
                                placed = true;
                            }
                            break;
                        }
                    }
                }
            }
            if (!placed) {
                return true;
            }
        }
    }

    void Run(const State& s)
    {
        if (count >= limit_) {
            return;
        }
        if ((s.unsolved[0] | s.unsolved[1]) == 0) {
            // Later solutions are only counted. The mask 100 has two trailing zeros and so becomes
            // digit 3.
            if (count == 0 && solution_ != nullptr) {
                for (int c = 0; c < 81; ++c) {
                    (*solution_)[c] = static_cast<std::uint8_t>(std::countr_zero(s.cand[c]) + 1);
                }
            }
            ++count;
            return;
        }
        // Branch on the unsolved cell with the fewest candidates.
        int best = -1;
        // Ten is above the nine candidates a cell can have, so the first unsolved cell always
        // replaces it.
        int bestCount = 10;
        for (int w = 0; w < 2 && bestCount > 2; ++w) {
            std::uint64_t bits = s.unsolved[w];
            while (bits != 0) {
                const int c = w * 64 + std::countr_zero(bits);
                bits &= bits - 1;
                const int n = std::popcount(s.cand[c]);
                if (n < bestCount) {
                    bestCount = n;
                    best = c;
                    // After a successful Assign an unsolved cell has at least two candidates, so
                    // two cannot be beaten. The break leaves the inner loop and the outer
                    // condition then skips the second word.
                    if (n == 2) {
                        break;
                    }
                }
            }
        }
        std::uint16_t digits[9];
        int n = 0;
        for (std::uint16_t m = s.cand[best]; m != 0; m &= m - 1) {
            digits[n++] = m & static_cast<std::uint16_t>(-m);
        }
        // The digits are listed from low to high first, so the shuffled order depends only on the
        // generator's state. Each branching draws from it, so choosing cells differently would
        // change the grid a seed gives.
        if (rng_ != nullptr) {
            rng_->ShuffleRange(digits, static_cast<std::size_t>(n));
        }
        for (int i = 0; i < n && count < limit_; ++i) {
            State next = s;
            if (Assign(next, best, digits[i])) {
                Run(next);
            }
        }
    }

private:
    int limit_;
    Cells* solution_;
    Rng* rng_;
};

State EmptyState()
{
    State s{};
    for (auto& c : s.cand) {
        c = Geometry::kAll;
    }
    s.unsolved[0] = ~std::uint64_t{0};
    // Cells 64 to 80. The bits above must stay zero, or the search would never see the grid as
    // finished.
    s.unsolved[1] = (std::uint64_t{1} << 17) - 1;
    return s;
}

} // namespace

// The result is exact only below `limit`: with a limit of 2, an answer of 1 means a unique
// solution and 2 means two or more. `solution` is left untouched when there is none.
int MaskSolver::CountSolutions(const Cells& puzzle, int limit, Cells* solution)
{
    Search search(limit, solution, nullptr);
    State s = EmptyState();
    for (int c = 0; c < 81; ++c) {
        if (puzzle[c] != 0) {
            // Digit 5 becomes bit 4; zero means a blank and is skipped above.
            const auto bit = static_cast<std::uint16_t>(1U << (puzzle[c] - 1));
            if (!IsUnsolved(s, c)) {
                // Already forced by propagation: it must agree.
                if (s.cand[c] != bit) {
                    return 0;
                }
                continue;
            }
            if (!search.Assign(s, c, bit)) {
                return 0;
            }
        }
    }
    search.Run(s);
    return search.count;
}

// The limit of 1 ends the search at the first full grid, which is written straight into `grid`.
Cells MaskSolver::RandomGrid(Rng& rng)
{
    Cells grid{};
    Search search(1, &grid, &rng);
    search.Run(EmptyState());
    return grid;
}

} // namespace sudoku
