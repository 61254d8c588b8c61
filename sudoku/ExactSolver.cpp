#include "sudoku/ExactSolver.hpp"

#include "sudoku/MaskSolver.hpp"

#include <array>
#include <bit>
#include <utility>

namespace sudoku {

namespace {

// A band is three rows; bit r * 9 + c of a band mask is row r, column c of it.
// Rows split into three triads (the part of a row inside one box), so a band
// holds nine "minirows", numbered r * 3 + t.
constexpr std::uint32_t kBandCells = (1U << 27) - 1;
constexpr std::uint32_t kAllDirty = (1U << 27) - 1;

struct Tables
{
    // Triads of a 9-bit row that hold a candidate.
    std::array<std::uint8_t, 512> rowTriads{};
    // A 3 x 3 choice (bit r * 3 + k: row r may take place k) -> the choices on
    // some placement that gives every row one place and every place one row.
    // 0 when there is none. In a band the rows are its rows and the places its
    // boxes; in a stack the rows are the bands and the places its columns.
    std::array<std::uint16_t, 512> match{};
    // The same for a band, as the cells of the surviving minirows.
    std::array<std::uint32_t, 512> keep{};
    // Columns of a band (9 bits) -> the columns alone in their triad: the digit
    // sits in that column in this band's box, so no other band may hold it there.
    std::array<std::uint16_t, 512> lockedColumns{};
    // Cells of the band sharing a row or a box with a cell, the cell excluded.
    std::array<std::uint32_t, 27> bandPeers{};
    // Set bits of a 9-bit mask (the default target has no popcount instruction).
    std::array<std::uint8_t, 512> bits{};
};

constexpr Tables MakeTables()
{
    Tables t;
    for (std::uint32_t row = 0; row < 512; ++row) {
        std::uint8_t triads = 0;
        for (int k = 0; k < 3; ++k) {
            if (((row >> (3 * k)) & 7U) != 0) {
                triads = static_cast<std::uint8_t>(triads | (1U << k));
            }
        }
        t.rowTriads[row] = triads;
        t.bits[row] = static_cast<std::uint8_t>(std::popcount(row));
    }
    constexpr int kPerms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (std::uint32_t m = 0; m < 512; ++m) {
        std::uint32_t allowed = 0;
        for (const auto& p : kPerms) {
            const std::uint32_t need = (1U << p[0]) | (1U << (3 + p[1])) | (1U << (6 + p[2]));
            if ((m & need) == need) {
                allowed |= need;
            }
        }
        t.match[m] = static_cast<std::uint16_t>(allowed);
        std::uint32_t cells = 0;
        for (int r = 0; r < 3; ++r) {
            for (int k = 0; k < 3; ++k) {
                if ((allowed >> (r * 3 + k) & 1U) != 0) {
                    cells |= 7U << (r * 9 + k * 3);
                }
            }
        }
        t.keep[m] = cells;
    }
    for (std::uint32_t cols = 0; cols < 512; ++cols) {
        std::uint16_t locked = 0;
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t triad = (cols >> (3 * k)) & 7U;
            if (triad != 0 && (triad & (triad - 1)) == 0) {
                locked = static_cast<std::uint16_t>(locked | (triad << (3 * k)));
            }
        }
        t.lockedColumns[cols] = locked;
    }
    for (int pos = 0; pos < 27; ++pos) {
        const int r = pos / 9;
        const int c = pos % 9;
        std::uint32_t peers = 0x1FFU << (r * 9);
        const std::uint32_t boxColumns = 7U << (c / 3 * 3);
        peers |= boxColumns | (boxColumns << 9) | (boxColumns << 18);
        t.bandPeers[pos] = peers & ~(1U << pos);
    }
    return t;
}

constexpr Tables kTables = MakeTables();

std::uint32_t ColumnsToBand(std::uint32_t cols)
{
    return cols | (cols << 9) | (cols << 18);
}

std::uint32_t BandToColumns(std::uint32_t cells)
{
    return (cells | (cells >> 9) | (cells >> 18)) & 0x1FFU;
}

int Count(std::uint32_t cells)
{
    return kTables.bits[cells & 0x1FFU] + kTables.bits[(cells >> 9) & 0x1FFU] + kTables.bits[cells >> 18];
}

struct State
{
    std::uint32_t cand[27]; // digit * 3 + band: cells of the band where the digit may go
    std::uint32_t unsolved[3];
};

// Takes `cells` off cand[i]; bit i of `dirty` says that its band check must run again.
// `dirty` is kept by the caller so that it can live in a register.
void Clear(State& s, std::uint32_t& dirty, int i, std::uint32_t cells)
{
    const std::uint32_t old = s.cand[i];
    const std::uint32_t now = old & ~cells;
    s.cand[i] = now;
    dirty |= static_cast<std::uint32_t>(now != old) << i;
}

// Takes `cells` of `band` off every digit.
void ClearAllDigits(State& s, std::uint32_t& dirty, int band, std::uint32_t cells)
{
    for (int d = 0; d < 9; ++d) {
        Clear(s, dirty, d * 3 + band, cells);
    }
}

// Puts `digit` in the cell `bit` of `band`: off its peers and the cell off the
// other digits.
void Place(State& s, std::uint32_t& dirty, int digit, int band, std::uint32_t bit)
{
    const int pos = std::countr_zero(bit);
    const int i = digit * 3 + band;
    const std::uint32_t mine = (s.cand[i] & ~kTables.bandPeers[pos]) | bit;
    ClearAllDigits(s, dirty, band, bit);
    s.cand[i] = mine;
    dirty |= 1U << i;
    const std::uint32_t column = ColumnsToBand(1U << (pos % 9));
    for (int b = 0; b < 3; ++b) {
        if (b != band) {
            Clear(s, dirty, digit * 3 + b, column);
        }
    }
    s.unsolved[band] &= ~bit;
}

// One digit's three stacks: each box of a stack needs the digit in one of its
// columns and each column in one of its boxes. False when that cannot be.
bool CheckColumns(State& s, std::uint32_t& dirty, int digit)
{
    std::uint32_t cols[3];
    for (int b = 0; b < 3; ++b) {
        cols[b] = BandToColumns(s.cand[digit * 3 + b]);
    }
    std::uint32_t allowed[3] = {0, 0, 0};
    for (int k = 0; k < 9; k += 3) {
        const std::uint32_t m = ((cols[0] >> k) & 7U) | (((cols[1] >> k) & 7U) << 3) | (((cols[2] >> k) & 7U) << 6);
        const std::uint32_t ok = kTables.match[m];
        if (ok == 0) {
            return false;
        }
        allowed[0] |= (ok & 7U) << k;
        allowed[1] |= ((ok >> 3) & 7U) << k;
        allowed[2] |= (ok >> 6) << k;
    }
    for (int b = 0; b < 3; ++b) {
        const std::uint32_t gone = cols[b] & ~allowed[b];
        if (gone != 0) {
            Clear(s, dirty, digit * 3 + b, ColumnsToBand(gone));
        }
    }
    return true;
}

// The band check of cand[I] (digit I / 3, band I % 3): rows and boxes through
// the placement table, columns alone in a box off the other bands, and rows
// with one place left placed. One copy per I, so that every check has its own
// branches for the predictor to learn.
template <int I>
bool CheckBand(State& s, std::uint32_t& dirty)
{
    constexpr int kDigit = I / 3;
    constexpr int kBand = I % 3;
    dirty &= ~(1U << I);
    std::uint32_t a = s.cand[I];
    const std::uint32_t minirows = kTables.rowTriads[a & 0x1FFU] |
                                   (std::uint32_t{kTables.rowTriads[(a >> 9) & 0x1FFU]} << 3) |
                                   (std::uint32_t{kTables.rowTriads[a >> 18]} << 6);
    const std::uint32_t keep = kTables.keep[minirows];
    if (keep == 0) {
        return false;
    }
    a &= keep;
    s.cand[I] = a;
    const std::uint32_t locked = kTables.lockedColumns[BandToColumns(a)];
    if (locked != 0) {
        const std::uint32_t cols = ColumnsToBand(locked);
        Clear(s, dirty, kDigit * 3 + (kBand + 1) % 3, cols);
        Clear(s, dirty, kDigit * 3 + (kBand + 2) % 3, cols);
    }
    // A row with one place left is a placement; by the table its box already
    // has no other place either.
    std::uint32_t singles = 0;
    for (int r = 0; r < 27; r += 9) {
        const std::uint32_t row = (a >> r) & 0x1FFU;
        singles |= (row & (row - 1)) == 0 ? row << r : 0;
    }
    singles &= s.unsolved[kBand];
    if (singles != 0) {
        s.unsolved[kBand] &= ~singles;
        const std::uint32_t before = dirty;
        ClearAllDigits(s, dirty, kBand, singles);
        s.cand[I] = a;
        dirty = (dirty & ~(1U << I)) | (before & (1U << I));
    }
    return true;
}

template <int... I>
bool CheckBands(State& s, std::uint32_t& dirty, std::uint32_t& columns, std::integer_sequence<int, I...>)
{
    return ((((dirty >> I) & 1U) == 0 || (columns |= 1U << (I / 3), CheckBand<I>(s, dirty))) && ...);
}

// Runs the band checks `dirty` asks for and the column checks they lead to,
// then naked singles, until nothing changes. False on a contradiction.
bool Propagate(State& s, std::uint32_t dirty)
{
    std::uint32_t columns = 0; // bit d: digit d changed since its column check
    for (;;) {
        while (dirty != 0) {
            if (!CheckBands(s, dirty, columns, std::make_integer_sequence<int, 27>{})) {
                return false;
            }
        }
        while (columns != 0) {
            const int d = std::countr_zero(columns);
            columns &= columns - 1;
            if (!CheckColumns(s, dirty, d)) {
                return false;
            }
        }
        if (dirty != 0) {
            continue;
        }
        // Naked singles, and cells left without a candidate.
        for (int band = 0; band < 3; ++band) {
            const std::uint32_t open = s.unsolved[band];
            if (open == 0) {
                continue;
            }
            std::uint32_t once = 0;
            std::uint32_t twice = 0;
            for (int d = 0; d < 9; ++d) {
                const std::uint32_t x = s.cand[d * 3 + band];
                twice |= once & x;
                once |= x;
            }
            if ((open & ~once) != 0) {
                return false;
            }
            std::uint32_t singles = open & ~twice;
            while (singles != 0) {
                const std::uint32_t bit = singles & (0U - singles);
                singles ^= bit;
                int digit = 0;
                while (digit < 9 && (s.cand[digit * 3 + band] & bit) == 0) {
                    ++digit;
                }
                if (digit == 9) {
                    // An earlier single of this pass took its last candidate.
                    return false;
                }
                Place(s, dirty, digit, band, bit);
            }
        }
        if (dirty == 0) {
            return true;
        }
    }
}

class Search
{
public:
    Search(int limit, Cells* solution) : limit_(limit), solution_(solution) {}

    int count = 0;

    void Run(State& s)
    {
        if ((s.unsolved[0] | s.unsolved[1] | s.unsolved[2]) == 0) {
            if (count == 0 && solution_ != nullptr) {
                Write(s);
            }
            ++count;
            return;
        }
        int band = 0;
        std::uint32_t bit = 0;
        Choose(s, band, bit);
        std::uint32_t digits = 0;
        for (int d = 0; d < 9; ++d) {
            if ((s.cand[d * 3 + band] & bit) != 0) {
                digits |= 1U << d;
            }
        }
        while (digits != 0) {
            const int d = std::countr_zero(digits);
            digits &= digits - 1;
            if (digits == 0) {
                // The last branch may use this state: nothing needs it after.
                std::uint32_t dirty = 0;
                Place(s, dirty, d, band, bit);
                if (Propagate(s, dirty)) {
                    Run(s);
                }
                return;
            }
            State next = s;
            std::uint32_t dirty = 0;
            Place(next, dirty, d, band, bit);
            if (Propagate(next, dirty)) {
                Run(next);
            }
            if (count >= limit_) {
                return;
            }
        }
    }

private:
    // The open cell with the fewest candidates: a two-candidate one whenever
    // there is one, which after propagation is nearly always. Among those the
    // one with the most open peers, whose guess then settles the most; that
    // roughly halves the search tree of hard puzzles against taking the first.
    static void Choose(const State& s, int& band, std::uint32_t& bit)
    {
        int bestScore = -1;
        for (int b = 0; b < 3; ++b) {
            const std::uint32_t open = s.unsolved[b];
            std::uint32_t once = 0;
            std::uint32_t twice = 0;
            std::uint32_t thrice = 0;
            for (int d = 0; d < 9; ++d) {
                const std::uint32_t x = s.cand[d * 3 + b];
                thrice |= twice & x;
                twice |= once & x;
                once |= x;
            }
            for (std::uint32_t pairs = open & twice & ~thrice; pairs != 0; pairs &= pairs - 1) {
                const std::uint32_t cell = pairs & (0U - pairs);
                const int pos = std::countr_zero(cell);
                const int col = pos % 9;
                int score = Count(open & kTables.bandPeers[pos]);
                for (int o = 1; o < 3; ++o) {
                    const std::uint32_t other = s.unsolved[(b + o) % 3] >> col;
                    score += static_cast<int>((other & 1U) + ((other >> 9) & 1U) + ((other >> 18) & 1U));
                }
                if (score > bestScore) {
                    bestScore = score;
                    band = b;
                    bit = cell;
                }
            }
        }
        if (bestScore >= 0) {
            return;
        }
        int best = 10;
        for (int b = 0; b < 3; ++b) {
            for (std::uint32_t open = s.unsolved[b]; open != 0; open &= open - 1) {
                const std::uint32_t cell = open & (0U - open);
                int n = 0;
                for (int d = 0; d < 9; ++d) {
                    n += (s.cand[d * 3 + b] & cell) != 0 ? 1 : 0;
                }
                if (n < best) {
                    best = n;
                    band = b;
                    bit = cell;
                }
            }
        }
    }

    void Write(const State& s)
    {
        for (int d = 0; d < 9; ++d) {
            for (int b = 0; b < 3; ++b) {
                for (std::uint32_t m = s.cand[d * 3 + b]; m != 0; m &= m - 1) {
                    (*solution_)[b * 27 + std::countr_zero(m)] = static_cast<std::uint8_t>(d + 1);
                }
            }
        }
    }

    int limit_;
    Cells* solution_;
};

} // namespace

int ExactSolver::CountSolutions(const Cells& puzzle, int limit, Cells* solution)
{
    if (limit <= 0) {
        return 0;
    }
    State s{};
    for (auto& c : s.cand) {
        c = kBandCells;
    }
    for (auto& u : s.unsolved) {
        u = kBandCells;
    }
    for (int c = 0; c < 81; ++c) {
        if (puzzle[c] == 0) {
            continue;
        }
        const int digit = puzzle[c] - 1;
        const int band = c / 27;
        const std::uint32_t bit = 1U << (c % 27);
        // A digit out of range, or one a peer given already rules out, is a clash.
        if (digit > 8 || (s.cand[digit * 3 + band] & bit) == 0) {
            return 0;
        }
        std::uint32_t ignored = 0;
        Place(s, ignored, digit, band, bit);
    }
    if (!Propagate(s, kAllDirty)) {
        return 0;
    }
    Search search(limit, solution);
    search.Run(s);
    return search.count;
}

Cells ExactSolver::RandomGrid(Rng& rng)
{
    return MaskSolver::RandomGrid(rng);
}

} // namespace sudoku
