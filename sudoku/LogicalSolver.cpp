/*
 * Solves a puzzle the way a person would, to grade it or to explain its next move. All techniques
 * share two arrays: value_ holds the placed digits and cand_ the candidate masks, with bit d - 1
 * for digit d. Step tries the techniques from easy to hard and stops at the first that changes
 * something; Solve repeats it and builds a Rating, while Explain runs it once with explain_ set so
 * that the technique records its pattern. Changes to the board go through Place and Eliminate,
 * which keep the arrays in step.
 */
#include "sudoku/LogicalSolver.hpp"

#include <algorithm>
#include <bit>

namespace sudoku {

namespace {

using Mask = std::uint16_t;

// Digit 5 gives 0x10. The digit must be 1..9, since 0 would shift by a negative count, so callers
// test for blanks first.
Mask Bit(int digit)
{
    return static_cast<Mask>(1U << (digit - 1));
}

int Popcount(unsigned v)
{
    return std::popcount(v);
}

// Calls f(indices) for every k-subset of [0, n), stopping when f returns true.
template <typename F>
bool ForEachSubset(int n, int k, F&& f)
{
    int idx[4];
    // With k > n there is no subset to offer, and idx has room for four indices, enough for the
    // quads.
    if (k > n || k > 4) {
        return false;
    }
    for (int i = 0; i < k; ++i) {
        idx[i] = i;
    }
    for (;;) {
        if (f(idx)) {
            return true;
        }
        // Finds the rightmost index that can still grow; index i may go up to n - k + i. With n =
        // 4, k = 2, the subset {0,3} has its last index at the limit, so index 0 moves to 1 and
        // the next one restarts behind it, giving {1,2}. After {2,3} no index can move and the
        // search ends.
        int i = k - 1;
        while (i >= 0 && idx[i] == n - k + i) {
            --i;
        }
        if (i < 0) {
            return false;
        }
        ++idx[i];
        for (int j = i + 1; j < k; ++j) {
            idx[j] = idx[j - 1] + 1;
        }
    }
}

} // namespace

// Starts with all nine candidates in each cell and lets Place strip them given by given, so the
// candidates are already reduced by row, column and box before the first Step.
LogicalSolver::LogicalSolver(const Cells& puzzle)
{
    cand_.fill(Geometry::kAll);
    for (int c = 0; c < 81; ++c) {
        if (puzzle[c] != 0) {
            // An earlier equal given in the same unit has already removed this digit here. The
            // given is placed all the same, but broken_ makes Consistent fail and so stops any
            // solving.
            if ((cand_[c] & Bit(puzzle[c])) == 0) {
                broken_ = true; // clashing givens
            }
            Place(c, puzzle[c]);
        }
    }
}

// Places a digit and removes it from the twenty peers. It does not check that the cell is blank or
// that the digit is a candidate; callers must, because placing twice in one cell would count it
// twice in unsolvedCount_.
void LogicalSolver::Place(int cell, int digit)
{
    value_[cell] = static_cast<std::uint8_t>(digit);
    // The pattern searches look only at cand_, so an empty mask is what keeps a filled cell out of
    // them.
    cand_[cell] = 0;
    --unsolvedCount_;
    const Mask bit = Bit(digit);
    for (const auto p : Geometry::Peers()[cell]) {
        cand_[p] &= static_cast<Mask>(~bit);
        if (value_[p] == digit) {
            broken_ = true;
        }
    }
}

// Removes the given digits from a cell and tells whether any were there. The techniques pass this
// result on as their own, so a pattern that removes nothing does not count as progress.
bool LogicalSolver::Eliminate(int cell, Mask bits)
{
    if ((cand_[cell] & bits) == 0) {
        return false;
    }
    if (explain_) {
        // Records only the digits that really go: removing {4,9} from a cell with {1,4,7} notes
        // just 4. It has to come before the mask is changed.
        explain_->removals.emplace_back(cell, static_cast<Mask>(cand_[cell] & bits));
    }
    cand_[cell] &= static_cast<Mask>(~bits);
    return true;
}

// Looks for a contradiction: a recorded clash, a blank cell without candidates, or a unit in which
// some digit has neither a cell nor a candidate left. Passing does not prove that a solution
// exists.
bool LogicalSolver::Consistent() const
{
    if (broken_) {
        return false;
    }
    for (int c = 0; c < 81; ++c) {
        if (value_[c] == 0 && cand_[c] == 0) {
            return false;
        }
    }
    for (const auto& unit : Geometry::Units()) {
        Mask seen = 0;
        for (const auto c : unit) {
            // A filled cell has an empty mask, so its digit must be taken from value_ or the unit
            // would seem to lack it.
            seen |= value_[c] != 0 ? Bit(value_[c]) : cand_[c];
        }
        if (seen != Geometry::kAll) {
            return false;
        }
    }
    return true;
}

Rating LogicalSolver::Rate(const Cells& puzzle, Technique maxAllowed)
{
    LogicalSolver solver(puzzle);
    return solver.Solve(maxAllowed);
}

// Runs Step until the grid is full, contradictory or beyond the allowed techniques. Each step
// starts again from the easiest technique, so a harder one is counted only where the easier ones
// found nothing.
Rating LogicalSolver::Solve(Technique maxAllowed)
{
    Rating rating;
    int advancedSteps = 0;
    // The loop ends because each successful step fills a cell or removes a candidate, and nothing
    // gives candidates back.
    while (auto t = Step(maxAllowed)) {
        rating.uses[static_cast<int>(*t)] += lastUses_;
        rating.hardest = std::max(rating.hardest, *t);
        // Relies on the order of the Technique values: those from Pointing on count as advanced,
        // the singles before it do not.
        if (*t >= Technique::Pointing) {
            ++advancedSteps;
        }
    }
    // A full grid is not enough, since clashing digits can also fill it; Consistent rejects that
    // case.
    rating.solved = Solved() && Consistent();
    // The number of advanced steps only refines the weight of the hardest technique: 7 steps add
    // 0.07, and from 19 steps on the bonus stays at 0.19.
    const double bonus = std::min(advancedSteps, 19) * 0.01;
    rating.score = TechniqueInfo::Weight(rating.hardest) + bonus;
    return rating;
}

// Finds the next step and describes it. The step is also carried out on this solver, so a caller
// that wants the candidates from before it must read them first.
std::optional<StepDetail> LogicalSolver::Explain(Technique maxAllowed)
{
    StepDetail detail;
    explain_ = &detail;
    const auto technique = Step(maxAllowed);
    // Must be cleared before returning: it points at a local, and later calls to Place or
    // Eliminate on this solver should go unrecorded.
    explain_ = nullptr;
    if (!technique) {
        return std::nullopt;
    }
    detail.technique = *technique;
    // Pattern cells may be noted more than once (a chain met twice, a cell in two lines).
    std::vector<int> unique;
    // Keeps the first occurrence of each cell, so the order survives, which matters for a chain
    // listed from start to end.
    for (const int c : detail.cells) {
        if (std::find(unique.begin(), unique.end(), c) == unique.end()) {
            unique.push_back(c);
        }
    }
    detail.cells = std::move(unique);
    return detail;
}

// Carries out one step with the easiest technique that works and returns which it was. None means
// that the grid is full, that it is contradictory, or that no allowed technique changes anything.
std::optional<Technique> LogicalSolver::Step(Technique maxAllowed)
{
    if (unsolvedCount_ == 0 || !Consistent()) {
        return std::nullopt;
    }
    // An elimination step counts as one use. The singles may place several digits in one pass and
    // overwrite this with their number.
    lastUses_ = 1;
    auto allowed = [maxAllowed](Technique t) { return t <= maxAllowed; };
    int uses = 0;
    // Not tested against maxAllowed: naked singles are tried whatever the limit.
    if (NakedSingles(uses)) {
        lastUses_ = uses;
        return Technique::NakedSingle;
    }
    if (allowed(Technique::HiddenSingleBox) && HiddenSingles(true, uses)) {
        lastUses_ = uses;
        return Technique::HiddenSingleBox;
    }
    if (allowed(Technique::HiddenSingleLine) && HiddenSingles(false, uses)) {
        lastUses_ = uses;
        return Technique::HiddenSingleLine;
    }
    struct Entry
    {
        Technique technique;
        bool (LogicalSolver::*run)(int);
        int arg;
    };
    if (allowed(Technique::Pointing) && Pointing()) {
        return Technique::Pointing;
    }
    if (allowed(Technique::Claiming) && Claiming()) {
        return Technique::Claiming;
    }
    // The order of the rows is the order of trying, so a pair is sought before a triple and the
    // subsets before the fish. The number is the size passed to the method.
    static constexpr Entry kSized[] = {
        {Technique::NakedPair, &LogicalSolver::NakedSubset, 2},
        {Technique::HiddenPair, &LogicalSolver::HiddenSubset, 2},
        {Technique::NakedTriple, &LogicalSolver::NakedSubset, 3},
        {Technique::HiddenTriple, &LogicalSolver::HiddenSubset, 3},
        {Technique::NakedQuad, &LogicalSolver::NakedSubset, 4},
        {Technique::HiddenQuad, &LogicalSolver::HiddenSubset, 4},
        {Technique::XWing, &LogicalSolver::Fish, 2},
        {Technique::Swordfish, &LogicalSolver::Fish, 3},
    };
    for (const auto& e : kSized) {
        if (allowed(e.technique) && (this->*e.run)(e.arg)) {
            return e.technique;
        }
    }
    if (allowed(Technique::XYWing) && XYWing()) {
        return Technique::XYWing;
    }
    if (allowed(Technique::XYZWing) && XYZWing()) {
        return Technique::XYZWing;
    }
    if (allowed(Technique::SimpleColouring) && SimpleColouring()) {
        return Technique::SimpleColouring;
    }
    if (allowed(Technique::XYChain) && XYChain()) {
        return Technique::XYChain;
    }
    return std::nullopt;
}

// Fills the cells that have one candidate left, in a single pass over the grid. When explaining,
// it stops after the first so that the hint shows one placement.
bool LogicalSolver::NakedSingles(int& uses)
{
    uses = 0;
    for (int c = 0; c < 81; ++c) {
        // Read afresh for each cell, because a placement earlier in this pass may have reduced it,
        // to one candidate or even to none.
        const Mask m = cand_[c];
        // m & (m - 1) clears the lowest bit, so zero means a single candidate. For 0x10 it gives
        // 0x10 & 0x0F = 0, and four trailing zeros make digit 5.
        if (value_[c] == 0 && m != 0 && (m & (m - 1)) == 0) {
            Place(c, std::countr_zero(m) + 1);
            ++uses;
            if (explain_) {
                explain_->cell = c;
                explain_->digit = value_[c];
                explain_->cells = {c};
                explain_->units = {Geometry::Row(c), 9 + Geometry::Col(c), 18 + Geometry::Box(c)};
                explain_->digits = m;
                return true;
            }
        }
    }
    return uses > 0;
}

// Places digits that have only one possible cell in a unit, looking either at the boxes or at the
// rows and columns. As each unit is examined, it sees the placements made in the units before it.
bool LogicalSolver::HiddenSingles(bool boxes, int& uses)
{
    uses = 0;
    const auto& units = Geometry::Units();
    const int first = boxes ? 18 : 0;
    const int last = boxes ? 27 : 18;
    for (int u = first; u < last; ++u) {
        Mask once = 0;
        Mask twice = 0;
        for (const auto c : units[u]) {
            // twice must be updated before once, or each digit would meet itself and count as
            // repeated. With cells {1,2} and {2,3}, twice becomes {2} and once {1,2,3}, which
            // leaves 1 and 3 as the single ones.
            twice |= once & cand_[c];
            once |= cand_[c];
        }
        Mask exactly = once & static_cast<Mask>(~twice);
        while (exactly != 0) {
            const int d = std::countr_zero(exactly) + 1;
            exactly &= exactly - 1;
            // If two digits have the same cell as their only place, the first takes it and this
            // loop finds nothing for the second. The unit then lacks a digit, and Consistent stops
            // the next Step.
            for (const auto c : units[u]) {
                // The cell may have been filled by an earlier placement of this pass.
                if ((cand_[c] & Bit(d)) != 0) {
                    Place(c, d);
                    ++uses;
                    if (explain_) {
                        explain_->cell = c;
                        explain_->digit = d;
                        explain_->cells = {c};
                        explain_->units = {u};
                        explain_->digits = Bit(d);
                        return true;
                    }
                    break;
                }
            }
        }
    }
    return uses > 0;
}

// If the candidates for a digit in a box all lie in one row or column, the digit must fall there,
// so it leaves the rest of that line. Returns after the first digit that removes something.
bool LogicalSolver::Pointing()
{
    const auto& units = Geometry::Units();
    for (int b = 18; b < 27; ++b) {
        for (int d = 1; d <= 9; ++d) {
            const Mask bit = Bit(d);
            int rows = 0;
            int cols = 0;
            int count = 0;
            for (const auto c : units[b]) {
                if ((cand_[c] & bit) != 0) {
                    rows |= 1 << Geometry::Row(c);
                    cols |= 1 << Geometry::Col(c);
                    ++count;
                }
            }
            // Zero cells means that the digit is already placed, and one cell is a hidden single,
            // not a pointing pattern. With two or more cells, at most one of the row and column
            // tests below can hold.
            if (count < 2) {
                continue;
            }
            bool changed = false;
            auto note = [&](int line) {
                if (explain_) {
                    explain_->cells.clear();
                    for (const auto c : units[b]) {
                        if ((cand_[c] & bit) != 0) {
                            explain_->cells.push_back(c);
                        }
                    }
                    explain_->units = {b, line};
                    explain_->digits = bit;
                }
            };
            if (Popcount(static_cast<unsigned>(rows)) == 1) {
                note(std::countr_zero(static_cast<unsigned>(rows)));
                for (const auto c : units[std::countr_zero(static_cast<unsigned>(rows))]) {
                    // Units number the boxes from 18 and Box() from 0, hence the offset. The cells
                    // of the box itself are the pattern and must keep the digit.
                    if (Geometry::Box(c) != b - 18) {
                        changed |= Eliminate(c, bit);
                    }
                }
            }
            if (!changed && Popcount(static_cast<unsigned>(cols)) == 1) {
                note(9 + std::countr_zero(static_cast<unsigned>(cols)));
                for (const auto c : units[9 + std::countr_zero(static_cast<unsigned>(cols))]) {
                    if (Geometry::Box(c) != b - 18) {
                        changed |= Eliminate(c, bit);
                    }
                }
            }
            if (changed) {
                return true;
            }
        }
    }
    return false;
}

// The reverse of Pointing: if the candidates for a digit in a row or column all lie in one box,
// the digit leaves the other cells of that box.
bool LogicalSolver::Claiming()
{
    const auto& units = Geometry::Units();
    for (int u = 0; u < 18; ++u) {
        for (int d = 1; d <= 9; ++d) {
            const Mask bit = Bit(d);
            int boxes = 0;
            int count = 0;
            for (const auto c : units[u]) {
                if ((cand_[c] & bit) != 0) {
                    boxes |= 1 << Geometry::Box(c);
                    ++count;
                }
            }
            if (count < 2 || Popcount(static_cast<unsigned>(boxes)) != 1) {
                continue;
            }
            if (explain_) {
                explain_->cells.clear();
                for (const auto c : units[u]) {
                    if ((cand_[c] & bit) != 0) {
                        explain_->cells.push_back(c);
                    }
                }
                explain_->units = {u, 18 + std::countr_zero(static_cast<unsigned>(boxes))};
                explain_->digits = bit;
            }
            bool changed = false;
            for (const auto c : units[18 + std::countr_zero(static_cast<unsigned>(boxes))]) {
                // Units 0..8 are rows and 9..17 columns, so unit 12 stands for column 3. Cells on
                // the line are the pattern and are spared.
                const bool inLine = u < 9 ? Geometry::Row(c) == u : Geometry::Col(c) == u - 9;
                if (!inLine) {
                    changed |= Eliminate(c, bit);
                }
            }
            if (changed) {
                return true;
            }
        }
    }
    return false;
}

// Looks for `size` cells of a unit that have only `size` digits between them. Those digits must
// fill those cells, so the other cells of the unit lose them. The cells need not hold the full
// set: {1,2}, {2,3} and {1,3} form a triple.
bool LogicalSolver::NakedSubset(int size)
{
    for (const auto& unit : Geometry::Units()) {
        int cells[9];
        int n = 0;
        int open = 0;
        for (const auto c : unit) {
            const int k = Popcount(cand_[c]);
            open += k > 0 ? 1 : 0;
            if (k >= 2 && k <= size) {
                cells[n++] = c;
            }
        }
        if (open <= size) {
            continue; // the subset would be the whole rest of the unit
        }
        const bool found = ForEachSubset(n, size, [&](const int* idx) {
            Mask uni = 0;
            for (int i = 0; i < size; ++i) {
                uni |= cand_[cells[idx[i]]];
            }
            if (Popcount(uni) != size) {
                return false;
            }
            if (explain_) {
                explain_->cells.clear();
                for (int i = 0; i < size; ++i) {
                    explain_->cells.push_back(cells[idx[i]]);
                }
                // The distance from the start of the table is the unit's index, 0 to 26. This
                // works because the loop runs over references into that same table.
                explain_->units = {static_cast<int>(&unit - Geometry::Units().data())};
                explain_->digits = uni;
            }
            bool changed = false;
            for (const auto c : unit) {
                bool member = false;
                for (int i = 0; i < size; ++i) {
                    member |= cells[idx[i]] == c;
                }
                if (!member) {
                    changed |= Eliminate(c, uni);
                }
            }
            // False for a subset that removes nothing, which makes ForEachSubset go on to the next
            // one.
            return changed;
        });
        if (found) {
            return true;
        }
    }
    return false;
}

// Looks for `size` digits that have only `size` cells between them in a unit. Those cells must
// take those digits and lose their other candidates. This is NakedSubset with digits and cells
// exchanged.
bool LogicalSolver::HiddenSubset(int size)
{
    for (const auto& unit : Geometry::Units()) {
        int digits[9];
        int where[9]; // positions within the unit, per listed digit
        int n = 0;
        int open = 0;
        for (int d = 1; d <= 9; ++d) {
            int pos = 0;
            for (int i = 0; i < 9; ++i) {
                if ((cand_[unit[i]] & Bit(d)) != 0) {
                    // Bits stand for places within the unit, 0 to 8, not for cell numbers; unit[i]
                    // turns them back into cells.
                    pos |= 1 << i;
                }
            }
            const int k = Popcount(static_cast<unsigned>(pos));
            open += k > 0 ? 1 : 0;
            if (k >= 2 && k <= size) {
                digits[n] = d;
                where[n++] = pos;
            }
        }
        // Here open counts the digits still to be placed. With no more than `size` of them, the
        // pattern would have no further digits to remove.
        if (open <= size) {
            continue;
        }
        const bool found = ForEachSubset(n, size, [&](const int* idx) {
            int pos = 0;
            Mask keep = 0;
            for (int i = 0; i < size; ++i) {
                pos |= where[idx[i]];
                keep |= Bit(digits[idx[i]]);
            }
            // If digits 4 and 7 can both go only in places 2 and 6, pos is 0x44 with two bits set,
            // and those two cells keep just 4 and 7.
            if (Popcount(static_cast<unsigned>(pos)) != size) {
                return false;
            }
            if (explain_) {
                explain_->cells.clear();
                for (int i = 0; i < 9; ++i) {
                    if ((pos >> i) & 1) {
                        explain_->cells.push_back(unit[i]);
                    }
                }
                explain_->units = {static_cast<int>(&unit - Geometry::Units().data())};
                explain_->digits = keep;
            }
            bool changed = false;
            for (int i = 0; i < 9; ++i) {
                if ((pos >> i) & 1) {
                    changed |= Eliminate(unit[i], static_cast<Mask>(~keep & Geometry::kAll));
                }
            }
            return changed;
        });
        if (found) {
            return true;
        }
    }
    return false;
}

// Looks for `size` parallel lines whose candidates for a digit lie in the same `size` crossing
// lines. Each base line needs one and no two may share a crossing line, so the base lines use up
// all the crossing lines, and the digit leaves these everywhere else. Rows are tried as base lines
// first, then columns.
bool LogicalSolver::Fish(int size)
{
    for (int d = 1; d <= 9; ++d) {
        const Mask bit = Bit(d);
        for (int orient = 0; orient < 2; ++orient) {
            // orient 0: base rows, cover columns; 1: the transpose.
            int lines[9];
            int masks[9];
            int n = 0;
            for (int base = 0; base < 9; ++base) {
                int m = 0;
                for (int i = 0; i < 9; ++i) {
                    const int c = orient == 0 ? base * 9 + i : i * 9 + base;
                    if ((cand_[c] & bit) != 0) {
                        m |= 1 << i;
                    }
                }
                const int k = Popcount(static_cast<unsigned>(m));
                // A line with one place for the digit is a hidden single, and one with more than
                // `size` places cannot fit under the cover.
                if (k >= 2 && k <= size) {
                    lines[n] = base;
                    masks[n++] = m;
                }
            }
            const bool found = ForEachSubset(n, size, [&](const int* idx) {
                int cover = 0;
                int baseSet = 0;
                for (int i = 0; i < size; ++i) {
                    cover |= masks[idx[i]];
                    baseSet |= 1 << lines[idx[i]];
                }
                // If rows 1 and 5 both have the digit only in columns 2 and 7, each mask is 0x84
                // and so is the cover. Two bits match size 2, and columns 2 and 7 lose the digit
                // in the other seven rows.
                if (Popcount(static_cast<unsigned>(cover)) != size) {
                    return false;
                }
                if (explain_) {
                    explain_->cells.clear();
                    explain_->units.clear();
                    for (int i = 0; i < size; ++i) {
                        const int base = lines[idx[i]];
                        explain_->units.push_back(orient == 0 ? base : 9 + base);
                        for (int j = 0; j < 9; ++j) {
                            if ((masks[idx[i]] >> j) & 1) {
                                explain_->cells.push_back(orient == 0 ? base * 9 + j : j * 9 + base);
                            }
                        }
                    }
                    for (int j = 0; j < 9; ++j) {
                        if ((cover >> j) & 1) {
                            explain_->units.push_back(orient == 0 ? 9 + j : j);
                        }
                    }
                    // units lists the base lines first and the cover lines after them; this number
                    // tells where the first group ends.
                    explain_->baseCount = size;
                    explain_->digits = bit;
                }
                bool changed = false;
                for (int other = 0; other < 9; ++other) {
                    if ((baseSet >> other) & 1) {
                        continue;
                    }
                    for (int i = 0; i < 9; ++i) {
                        if ((cover >> i) & 1) {
                            const int c = orient == 0 ? other * 9 + i : i * 9 + other;
                            changed |= Eliminate(c, bit);
                        }
                    }
                }
                return changed;
            });
            if (found) {
                return true;
            }
        }
    }
    return false;
}

// Looks for a pivot cell with two candidates and two of its peers, a and b, which each share a
// different one of them and have the same digit z besides. Whichever digit the pivot takes, a or b
// is forced to z, so a cell that sees both a and b cannot be z.
bool LogicalSolver::XYWing()
{
    const auto& peers = Geometry::Peers();
    for (int p = 0; p < 81; ++p) {
        const Mask pm = cand_[p];
        if (Popcount(pm) != 2) {
            continue;
        }
        for (const auto a : peers[p]) {
            const Mask am = cand_[a];
            if (Popcount(am) != 2 || Popcount(am & pm) != 1) {
                continue;
            }
            const Mask x = am & pm;
            const Mask z = am & static_cast<Mask>(~x);
            // With pivot {1,2} and a = {1,3}, x is 1 and z is 3, so b must be exactly {2,3}.
            const Mask want = static_cast<Mask>((pm & ~x) | z);
            for (const auto b : peers[p]) {
                if (b == a || cand_[b] != want) {
                    continue;
                }
                if (explain_) {
                    explain_->cells = {p, a, b};
                    explain_->units.clear();
                    explain_->digits = z;
                }
                bool changed = false;
                for (int c = 0; c < 81; ++c) {
                    if (c != a && c != b && c != p && Geometry::SeeEachOther(c, a) &&
                        Geometry::SeeEachOther(c, b)) {
                        changed |= Eliminate(c, z);
                    }
                }
                if (changed) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Like XYWing, but the pivot has three candidates and may be z itself. One of the three cells must
// therefore be z, and only cells that see all three lose it.
bool LogicalSolver::XYZWing()
{
    const auto& peers = Geometry::Peers();
    for (int p = 0; p < 81; ++p) {
        const Mask pm = cand_[p];
        if (Popcount(pm) != 3) {
            continue;
        }
        for (const auto a : peers[p]) {
            const Mask am = cand_[a];
            if (Popcount(am) != 2 || (am & ~pm) != 0) {
                continue;
            }
            for (const auto b : peers[p]) {
                const Mask bm = cand_[b];
                // b <= a skips the mirror image of a pair already tried. Two pairs that together
                // make up the pivot's three digits share exactly one: {1,3} and {2,3} under
                // {1,2,3} leave z = 3.
                if (b <= a || Popcount(bm) != 2 || (bm & ~pm) != 0 || (am | bm) != pm) {
                    continue;
                }
                const Mask z = am & bm;
                if (explain_) {
                    explain_->cells = {p, a, b};
                    explain_->units.clear();
                    explain_->digits = z;
                }
                bool changed = false;
                for (int c = 0; c < 81; ++c) {
                    if (c != a && c != b && c != p && Geometry::SeeEachOther(c, p) &&
                        Geometry::SeeEachOther(c, a) && Geometry::SeeEachOther(c, b)) {
                        changed |= Eliminate(c, z);
                    }
                }
                if (changed) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Works on one digit at a time. Where a unit has two places for it, one must be true and the other
// false, so linked cells get alternating colours and one whole colour of each group is true.
// Digits are removed when a colour contradicts itself or when an outside cell sees both colours.
bool LogicalSolver::SimpleColouring()
{
    const auto& units = Geometry::Units();
    for (int d = 1; d <= 9; ++d) {
        const Mask bit = Bit(d);
        // Conjugate pairs: units where d has exactly two places.
        std::array<std::array<std::uint8_t, 27>, 81> links{};
        std::array<std::uint8_t, 81> linkCount{};
        for (const auto& unit : units) {
            int found[2];
            int k = 0;
            for (const auto c : unit) {
                if ((cand_[c] & bit) != 0) {
                    if (k < 2) {
                        found[k] = c;
                    }
                    // Counting goes on past two although only two cells are stored, so that a unit
                    // with three places is not taken for a pair.
                    ++k;
                }
            }
            if (k == 2) {
                // Linked in both directions. A pair that shares both a line and a box is entered
                // twice, which does no harm because a coloured cell is not added again.
                links[found[0]][linkCount[found[0]]++] = static_cast<std::uint8_t>(found[1]);
                links[found[1]][linkCount[found[1]]++] = static_cast<std::uint8_t>(found[0]);
            }
        }
        std::array<std::int8_t, 81> colour;
        // -1 marks a cell not reached yet; 0 and 1 are the two colours.
        colour.fill(-1);
        for (int start = 0; start < 81; ++start) {
            if (linkCount[start] == 0 || colour[start] >= 0) {
                continue;
            }
            int members[81];
            int n = 0;
            colour[start] = 0;
            members[n++] = start;
            // members serves as the queue as well as the result: n grows inside the loop until no
            // linked cell is left uncoloured.
            for (int i = 0; i < n; ++i) {
                const int c = members[i];
                for (int j = 0; j < linkCount[c]; ++j) {
                    const int o = links[c][j];
                    if (colour[o] < 0) {
                        colour[o] = static_cast<std::int8_t>(1 - colour[c]);
                        members[n++] = o;
                    }
                }
            }
            if (n < 3) {
                continue; // a lone pair tells nothing a hidden single would not
            }
            if (explain_) {
                explain_->cells.clear();
                explain_->otherCells.clear();
                for (int i = 0; i < n; ++i) {
                    (colour[members[i]] == 0 ? explain_->cells : explain_->otherCells).push_back(members[i]);
                }
                explain_->units.clear();
                explain_->digits = bit;
            }
            // Wrap: two cells of one colour in one unit make that colour false.
            for (int col = 0; col < 2; ++col) {
                bool clash = false;
                for (int i = 0; i < n && !clash; ++i) {
                    for (int j = i + 1; j < n && !clash; ++j) {
                        clash = colour[members[i]] == col && colour[members[j]] == col &&
                                Geometry::SeeEachOther(members[i], members[j]);
                    }
                }
                if (clash) {
                    bool changed = false;
                    for (int i = 0; i < n; ++i) {
                        if (colour[members[i]] == col) {
                            changed |= Eliminate(members[i], bit);
                        }
                    }
                    if (changed) {
                        return true;
                    }
                }
            }
            // Trap: a cell outside the chain that sees both colours.
            bool changed = false;
            // Whichever colour is true, such a cell sees the digit and cannot hold it itself.
            // Chain cells are left out, since a chain cell that sees its own colour belongs to the
            // case above.
            for (int c = 0; c < 81; ++c) {
                if ((cand_[c] & bit) == 0) {
                    continue;
                }
                bool inChain = false;
                bool sees[2] = {false, false};
                for (int i = 0; i < n; ++i) {
                    inChain |= members[i] == c;
                    if (Geometry::SeeEachOther(c, members[i])) {
                        sees[colour[members[i]]] = true;
                    }
                }
                if (!inChain && sees[0] && sees[1]) {
                    changed |= Eliminate(c, bit);
                }
            }
            if (changed) {
                return true;
            }
        }
    }
    return false;
}

// Searches breadth first for chains of cells with two candidates whose two ends cannot both lack a
// digit z. It returns at the first chain that removes something, so the candidates stay unchanged
// for as long as a search relies on them.
bool LogicalSolver::XYChain()
{
    const auto& peers = Geometry::Peers();
    int bivalue[81];
    int nb = 0;
    for (int c = 0; c < 81; ++c) {
        if (Popcount(cand_[c]) == 2) {
            bivalue[nb++] = c;
        }
    }
    // A useful chain needs a start, at least one cell between, and an end.
    if (nb < 3) {
        return false;
    }
    // From a start cell assumed not z, follow bivalue cells: each link forces
    // the other digit of the next cell. An end forced to z makes z true at one
    // end or the other, so z goes from every cell that sees both.
    for (int s = 0; s < nb; ++s) {
        const int start = bivalue[s];
        // Tries each of the two candidates of the start cell as z. zs & -zs takes the lowest bit
        // and zs & (zs - 1) drops it: 0x12 gives 0x02, then 0x10.
        for (Mask zs = cand_[start]; zs != 0; zs &= zs - 1) {
            const Mask z = zs & static_cast<Mask>(-zs);
            std::array<std::uint16_t, 81> visited{}; // per cell, the digits reached as "true"
            // Each cell is queued at most once for each digit, which visited ensures, so 81 * 9
            // entries are enough.
            int queueCell[81 * 9];
            Mask queueTrue[81 * 9];
            int depth[81 * 9];
            int parent[81 * 9]; // queue index of the link before, for telling the chain
            int head = 0;
            int tail = 0;
            queueCell[tail] = start;
            // If the start is not z it must be its other digit, and this is the assumption that
            // the chain carries on.
            queueTrue[tail] = cand_[start] & static_cast<Mask>(~z);
            parent[tail] = -1;
            depth[tail++] = 0;
            visited[start] = queueTrue[0];
            while (head < tail) {
                const int at = head;
                const int c = queueCell[head];
                const Mask on = queueTrue[head];
                const int dep = depth[head++];
                for (const auto nxt : peers[c]) {
                    // Only a cell that holds the digit just made true is affected: it loses that
                    // digit and is forced to its other one. The start is not entered again.
                    if (Popcount(cand_[nxt]) != 2 || (cand_[nxt] & on) == 0 || nxt == start) {
                        continue;
                    }
                    const Mask nextOn = cand_[nxt] & static_cast<Mask>(~on);
                    if ((visited[nxt] & nextOn) != 0) {
                        continue;
                    }
                    visited[nxt] |= nextOn;
                    // From start {1,5} with z = 1, the 5 forces {5,7} to 7, and that forces {1,7}
                    // to 1 at depth 2. Depth 1 would mean two cells with the same two digits,
                    // which is a naked pair.
                    if (nextOn == z && dep + 1 >= 2) {
                        if (explain_) {
                            explain_->cells.clear();
                            explain_->units.clear();
                            explain_->digits = z;
                            // Walks back through the parents to the start, whose parent is -1.
                            // Inserting at the front turns the chain into start-to-end order
                            // before the new cell is added.
                            for (int k = at; k >= 0; k = parent[k]) {
                                explain_->cells.insert(explain_->cells.begin(), queueCell[k]);
                            }
                            explain_->cells.push_back(nxt);
                        }
                        bool changed = false;
                        for (int o = 0; o < 81; ++o) {
                            if (o != start && o != nxt && Geometry::SeeEachOther(o, start) &&
                                Geometry::SeeEachOther(o, nxt)) {
                                changed |= Eliminate(o, z);
                            }
                        }
                        if (changed) {
                            return true;
                        }
                    }
                    // An end that removed nothing is queued like any other cell, because a longer
                    // chain through it may still succeed.
                    queueCell[tail] = nxt;
                    queueTrue[tail] = nextOn;
                    parent[tail] = at;
                    depth[tail++] = dep + 1;
                }
            }
        }
    }
    return false;
}

} // namespace sudoku
