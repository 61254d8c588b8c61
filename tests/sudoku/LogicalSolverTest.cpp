/*
 * Tests the technique-based solver one deduction at a time and then on whole puzzles. A table of
 * fixtures narrows the candidates of an empty board until one chosen technique is the next step;
 * two tests run every fixture on a fresh solver, one through Step and one through Explain, and
 * compare the candidates before and after. The remaining tests cover the reported patterns, the
 * technique limit, ratings, and agreement with the exact solver.
 */
#include "sudoku/LogicalSolver.hpp"

#include "tests/sudoku/TestPuzzles.hpp"
#include "sudoku/ExactSolver.hpp"
#include "sudoku/Generator.hpp"
#include "sudoku/Rng.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace sudoku {
namespace {

// Digit d sits at bit d - 1, so {1, 3} gives binary 101, which is 5. Digits must be 1..9, as 0
// would shift by a negative amount.
constexpr std::uint16_t Bits(std::initializer_list<int> digits)
{
    std::uint16_t m = 0;
    for (const int d : digits) {
        m = static_cast<std::uint16_t>(m | (1U << (d - 1)));
    }
    return m;
}

// Rows and columns count from 0: Cell(4, 4) is 40, the centre of the board.
int Cell(int row, int col)
{
    return row * 9 + col;
}

// Pencil marks on an empty board, narrowed so that exactly one technique applies.
struct Fixture
{
    const char* name;
    Technique expected;
    std::function<void(LogicalSolver&)> setUp;
    // (cell, candidates removed) expected from the one step.
    std::vector<std::pair<int, std::uint16_t>> removed;
    // A cell of 0 or more marks a fixture whose step places a digit; the tests then check that
    // placement and do not read removed. With -1 the step only removes candidates.
    int placedCell = -1;
    int placedDigit = 0;
};

// Strikes one digit from the cells outside keep by restricting each to the complement of that
// digit's bit. The other candidates survive, so calls for several digits add up on the same cells.
void RemoveDigitExcept(LogicalSolver& s, const std::vector<int>& cells, int digit, const std::vector<int>& keep)
{
    for (const int c : cells) {
        if (std::find(keep.begin(), keep.end(), c) == keep.end()) {
            s.RestrictCandidates(c, static_cast<std::uint16_t>(~Bits({digit})));
        }
    }
}

std::vector<int> Row(int r)
{
    std::vector<int> v;
    for (int c = 0; c < 9; ++c) {
        v.push_back(Cell(r, c));
    }
    return v;
}

std::vector<int> Col(int c)
{
    std::vector<int> v;
    for (int r = 0; r < 9; ++r) {
        v.push_back(Cell(r, c));
    }
    return v;
}

std::vector<int> BoxOf(int cell)
{
    std::vector<int> v;
    for (const auto c : Geometry::Units()[18 + Geometry::Box(cell)]) {
        v.push_back(c);
    }
    return v;
}

std::vector<std::pair<int, std::uint16_t>> Each(const std::vector<int>& cells, std::uint16_t bits)
{
    std::vector<std::pair<int, std::uint16_t>> v;
    for (const int c : cells) {
        v.emplace_back(c, bits);
    }
    return v;
}

// The list comes in by value, so the caller's copy keeps its cells, and the order of those left is
// unchanged.
std::vector<int> Except(std::vector<int> cells, const std::vector<int>& drop)
{
    std::erase_if(cells, [&](int c) { return std::find(drop.begin(), drop.end(), c) != drop.end(); });
    return cells;
}

// Cells that share a unit with both a and b, which are the ones to lose a digit when a or b must
// hold it. For (0,0) and (4,1) these are (0,1), (1,1), (2,1), (3,0), (4,0) and (5,0).
std::vector<int> SeeingBoth(int a, int b)
{
    std::vector<int> v;
    for (int c = 0; c < 81; ++c) {
        if (c != a && c != b && Geometry::SeeEachOther(c, a) && Geometry::SeeEachOther(c, b)) {
            v.push_back(c);
        }
    }
    return v;
}

// The tests take a single step per fixture, so a setup must not leave a different deduction that
// the solver would reach first. Keep this in mind when moving cells or adding entries.
std::vector<Fixture> Fixtures()
{
    std::vector<Fixture> f;
    f.push_back({"hidden single in a box", Technique::HiddenSingleBox,
                 [](LogicalSolver& s) { RemoveDigitExcept(s, BoxOf(Cell(1, 1)), 5, {Cell(1, 1)}); },
                 {}, Cell(1, 1), 5});
    f.push_back({"hidden single in a row", Technique::HiddenSingleLine,
                 [](LogicalSolver& s) { RemoveDigitExcept(s, Row(4), 5, {Cell(4, 4)}); }, {}, Cell(4, 4), 5});
    // In box 0 the digit 3 is left only in row 0, so it must lie there, and the six cells of row 0
    // outside the box lose it.
    f.push_back({"pointing", Technique::Pointing,
                 [](LogicalSolver& s) { RemoveDigitExcept(s, BoxOf(0), 3, {Cell(0, 0), Cell(0, 1)}); },
                 Each(Except(Row(0), BoxOf(0)), Bits({3}))});
    // The mirror case: row 0 can hold 3 only inside box 0, so the six box cells in rows 1 and 2
    // lose it.
    f.push_back({"claiming", Technique::Claiming,
                 [](LogicalSolver& s) { RemoveDigitExcept(s, Row(0), 3, {Cell(0, 0), Cell(0, 1)}); },
                 Each(Except(BoxOf(0), Row(0)), Bits({3}))});
    // The two cells lie in different boxes and share only row 0, so the removals stop at the other
    // seven cells of that row.
    f.push_back({"naked pair", Technique::NakedPair,
                 [](LogicalSolver& s) {
                     s.RestrictCandidates(Cell(0, 0), Bits({1, 2}));
                     s.RestrictCandidates(Cell(0, 4), Bits({1, 2}));
                 },
                 Each(Except(Row(0), {Cell(0, 0), Cell(0, 4)}), Bits({1, 2}))});
    // Digits 1 and 2 fit only in these two cells of the row, so the cells have no room for 3..9.
    f.push_back({"hidden pair", Technique::HiddenPair,
                 [](LogicalSolver& s) {
                     RemoveDigitExcept(s, Row(0), 1, {Cell(0, 0), Cell(0, 4)});
                     RemoveDigitExcept(s, Row(0), 2, {Cell(0, 0), Cell(0, 4)});
                 },
                 Each({Cell(0, 0), Cell(0, 4)}, Bits({3, 4, 5, 6, 7, 8, 9}))});
    // No cell holds all three digits; it is their union {1, 2, 3} over three cells that makes the
    // triple. No two cells have the same pair, so there is no naked pair to find first.
    f.push_back({"naked triple", Technique::NakedTriple,
                 [](LogicalSolver& s) {
                     s.RestrictCandidates(Cell(0, 0), Bits({1, 2}));
                     s.RestrictCandidates(Cell(0, 4), Bits({2, 3}));
                     s.RestrictCandidates(Cell(0, 8), Bits({1, 3}));
                 },
                 Each(Except(Row(0), {Cell(0, 0), Cell(0, 4), Cell(0, 8)}), Bits({1, 2, 3}))});
    f.push_back({"hidden triple", Technique::HiddenTriple,
                 [](LogicalSolver& s) {
                     for (int d : {1, 2, 3}) {
                         RemoveDigitExcept(s, Row(0), d, {Cell(0, 0), Cell(0, 4), Cell(0, 8)});
                     }
                 },
                 Each({Cell(0, 0), Cell(0, 4), Cell(0, 8)}, Bits({4, 5, 6, 7, 8, 9}))});
    // Any three of these cells already hold four digits between them, so no naked triple is
    // present and only the full set of four works.
    f.push_back({"naked quad", Technique::NakedQuad,
                 [](LogicalSolver& s) {
                     s.RestrictCandidates(Cell(0, 0), Bits({1, 2}));
                     s.RestrictCandidates(Cell(0, 3), Bits({2, 3}));
                     s.RestrictCandidates(Cell(0, 6), Bits({3, 4}));
                     s.RestrictCandidates(Cell(0, 8), Bits({1, 4}));
                 },
                 Each(Except(Row(0), {Cell(0, 0), Cell(0, 3), Cell(0, 6), Cell(0, 8)}), Bits({1, 2, 3, 4}))});
    f.push_back({"hidden quad", Technique::HiddenQuad,
                 [](LogicalSolver& s) {
                     for (int d : {1, 2, 3, 4}) {
                         RemoveDigitExcept(s, Row(0), d, {Cell(0, 0), Cell(0, 3), Cell(0, 6), Cell(0, 8)});
                     }
                 },
                 Each({Cell(0, 0), Cell(0, 3), Cell(0, 6), Cell(0, 8)}, Bits({5, 6, 7, 8, 9}))});
    {
        // In rows 1 and 4 the digit 5 fits only in columns 2 and 7, so those rows use up both
        // columns. Seven other cells in each column lose it, 14 in all.
        auto removed = Each(Except(Col(2), {Cell(1, 2), Cell(4, 2)}), Bits({5}));
        const auto more = Each(Except(Col(7), {Cell(1, 7), Cell(4, 7)}), Bits({5}));
        removed.insert(removed.end(), more.begin(), more.end());
        f.push_back({"x-wing", Technique::XWing,
                     [](LogicalSolver& s) {
                         RemoveDigitExcept(s, Row(1), 5, {Cell(1, 2), Cell(1, 7)});
                         RemoveDigitExcept(s, Row(4), 5, {Cell(4, 2), Cell(4, 7)});
                     },
                     removed});
    }
    {
        std::vector<std::pair<int, std::uint16_t>> removed;
        for (int col : {1, 4, 7}) {
            const auto more = Each(Except(Col(col), {Cell(0, col), Cell(4, col), Cell(8, col)}), Bits({5}));
            removed.insert(removed.end(), more.begin(), more.end());
        }
        // Each base row has only two of the three columns, in the pairs {1,4}, {4,7} and {1,7}. No
        // two rows share a pair, so no x-wing is present. The three columns lose 5 in their six
        // cells outside the base rows.
        f.push_back({"swordfish", Technique::Swordfish,
                     [](LogicalSolver& s) {
                         RemoveDigitExcept(s, Row(0), 5, {Cell(0, 1), Cell(0, 4)});
                         RemoveDigitExcept(s, Row(4), 5, {Cell(4, 4), Cell(4, 7)});
                         RemoveDigitExcept(s, Row(8), 5, {Cell(8, 1), Cell(8, 7)});
                     },
                     removed});
    }
    // If the pivot (0,0) is 1, then (0,4) is 3; if it is 2, then (4,0) is 3. Apart from the pivot,
    // only (4,4) sees both wings, so it alone loses 3.
    f.push_back({"xy-wing", Technique::XYWing,
                 [](LogicalSolver& s) {
                     s.RestrictCandidates(Cell(0, 0), Bits({1, 2}));
                     s.RestrictCandidates(Cell(0, 4), Bits({1, 3}));
                     s.RestrictCandidates(Cell(4, 0), Bits({2, 3}));
                 },
                 {{Cell(4, 4), Bits({3})}}});
    // Here the pivot (0,0) may be 3 itself, so a cell must see all three to lose it. That leaves
    // (0,1) and (0,2); the row 1 cells in the next box see both wings but not the pivot, and keep
    // their 3.
    f.push_back({"xyz-wing", Technique::XYZWing,
                 [](LogicalSolver& s) {
                     s.RestrictCandidates(Cell(0, 0), Bits({1, 2, 3}));
                     s.RestrictCandidates(Cell(0, 4), Bits({1, 3}));
                     s.RestrictCandidates(Cell(1, 1), Bits({2, 3}));
                 },
                 {{Cell(0, 1), Bits({3})}, {Cell(0, 2), Bits({3})}}});
    // Row 0, the box of (0,4) and column 5 each have two places for 7, which links (0,0), (0,4),
    // (2,5) and (6,5) in alternating colours. The two ends differ in colour, so one of them is 7,
    // and (6,0) sees both.
    f.push_back({"simple colouring", Technique::SimpleColouring,
                 [](LogicalSolver& s) {
                     RemoveDigitExcept(s, Row(0), 7, {Cell(0, 0), Cell(0, 4)});
                     RemoveDigitExcept(s, BoxOf(Cell(0, 4)), 7, {Cell(0, 4), Cell(2, 5)});
                     RemoveDigitExcept(s, Col(5), 7, {Cell(2, 5), Cell(6, 5)});
                 },
                 {{Cell(6, 0), Bits({7})}}});
    // If (0,0) is not 1 it is 2, which forces 3 at (0,4), 4 at (4,4) and 1 at (4,1). One end is
    // therefore 1 either way, and cells seeing both ends lose it.
    f.push_back({"xy-chain", Technique::XYChain,
                 [](LogicalSolver& s) {
                     s.RestrictCandidates(Cell(0, 0), Bits({1, 2}));
                     s.RestrictCandidates(Cell(0, 4), Bits({2, 3}));
                     s.RestrictCandidates(Cell(4, 4), Bits({3, 4}));
                     s.RestrictCandidates(Cell(4, 1), Bits({1, 4}));
                 },
                 Each(SeeingBoth(Cell(0, 0), Cell(4, 1)), Bits({1}))});
    return f;
}

TEST(LogicalSolverTest, EachTechniqueFindsExactlyItsDeduction)
{
    for (const Fixture& fx : Fixtures()) {
        SCOPED_TRACE(fx.name);
        LogicalSolver solver(Cells{});
        fx.setUp(solver);
        // Taken after the setup and before the step, because the step changes the solver's
        // candidates in place.
        std::array<std::uint16_t, 81> before{};
        for (int c = 0; c < 81; ++c) {
            before[c] = solver.Candidates(c);
        }
        const auto step = solver.Step();
        ASSERT_TRUE(step.has_value());
        EXPECT_EQ(TechniqueInfo::Name(*step), TechniqueInfo::Name(fx.expected));
        if (fx.placedCell >= 0) {
            EXPECT_EQ(solver.Value(fx.placedCell), fx.placedDigit);
            continue;
        }
        std::array<std::uint16_t, 81> expected = before;
        for (const auto& [cell, bits] : fx.removed) {
            expected[cell] = static_cast<std::uint16_t>(expected[cell] & ~bits);
        }
        // All 81 cells are compared, so a removal too many fails just as a missing one does.
        for (int c = 0; c < 81; ++c) {
            EXPECT_EQ(solver.Candidates(c), expected[c]) << "cell r" << c / 9 << "c" << c % 9;
        }
    }
}

TEST(LogicalSolverTest, ExplainedStepsTellTheirPatternAndExactlyTheirRemovals)
{
    for (const Fixture& fx : Fixtures()) {
        SCOPED_TRACE(fx.name);
        LogicalSolver solver(Cells{});
        fx.setUp(solver);
        std::array<std::uint16_t, 81> before{};
        for (int c = 0; c < 81; ++c) {
            before[c] = solver.Candidates(c);
        }
        // Explain also carries the step out, so the candidates read from the solver further down
        // are those after the removals.
        const auto detail = solver.Explain();
        ASSERT_TRUE(detail.has_value());
        EXPECT_EQ(TechniqueInfo::Name(detail->technique), TechniqueInfo::Name(fx.expected));
        EXPECT_FALSE(detail->cells.empty());
        EXPECT_NE(detail->digits, 0);
        if (fx.placedCell >= 0) {
            EXPECT_EQ(detail->cell, fx.placedCell);
            EXPECT_EQ(detail->digit, fx.placedDigit);
            EXPECT_EQ(detail->cells, std::vector<int>{fx.placedCell});
            continue;
        }
        EXPECT_EQ(detail->cell, -1);
        // What the step says it removed is what left the pencil marks, cell by cell.
        std::array<std::uint16_t, 81> told{};
        // Bits are merged by OR, so a cell listed in more than one entry still adds up to its full
        // removal.
        for (const auto& [cell, bits] : detail->removals) {
            told[cell] = static_cast<std::uint16_t>(told[cell] | bits);
        }
        for (int c = 0; c < 81; ++c) {
            EXPECT_EQ(told[c], static_cast<std::uint16_t>(before[c] & ~solver.Candidates(c))) << "cell " << c;
        }
        // A hidden subset removes the other digits from its cells; every other step removes
        // its own digits from cells outside its pattern.
        const bool hidden = fx.expected == Technique::HiddenPair || fx.expected == Technique::HiddenTriple ||
                            fx.expected == Technique::HiddenQuad;
        for (const auto& [cell, bits] : detail->removals) {
            SCOPED_TRACE(cell);
            if (hidden) {
                // For the hidden pair, digits holds 1 and 2 (mask 3) while the removed 3..9 have
                // mask 508, and 508 & 3 is 0.
                EXPECT_EQ(bits & detail->digits, 0);
            } else {
                EXPECT_EQ(bits & ~detail->digits, 0);
            }
        }
    }
}

TEST(LogicalSolverTest, ExplainedPatternsNameTheirCellsAndUnits)
{
    // The xy-chain fixture: the chain in order, from one end to the other.
    LogicalSolver chain(Cells{});
    chain.RestrictCandidates(Cell(0, 0), Bits({1, 2}));
    chain.RestrictCandidates(Cell(0, 4), Bits({2, 3}));
    chain.RestrictCandidates(Cell(4, 4), Bits({3, 4}));
    chain.RestrictCandidates(Cell(4, 1), Bits({1, 4}));
    const auto c = chain.Explain();
    ASSERT_TRUE(c.has_value());
    ASSERT_EQ(c->technique, Technique::XYChain);
    const std::vector<int> forward = {Cell(0, 0), Cell(0, 4), Cell(4, 4), Cell(4, 1)};
    const std::vector<int> backward(forward.rbegin(), forward.rend());
    // The chain reads the same from either end, so both directions are accepted, but the cells
    // must follow the links in order.
    EXPECT_TRUE(c->cells == forward || c->cells == backward);
    // Only the digit shared by the two ends is reported, not the 2, 3 and 4 that link the cells
    // between.
    EXPECT_EQ(c->digits, Bits({1}));

    // An x-wing on 5 in rows 1 and 4, columns 2 and 7: base rows, then cover columns.
    LogicalSolver wing(Cells{});
    RemoveDigitExcept(wing, Row(1), 5, {Cell(1, 2), Cell(1, 7)});
    RemoveDigitExcept(wing, Row(4), 5, {Cell(4, 2), Cell(4, 7)});
    const auto x = wing.Explain();
    ASSERT_TRUE(x.has_value());
    ASSERT_EQ(x->technique, Technique::XWing);
    // Rows keep their own numbers and columns start at 9, so columns 2 and 7 appear as 11 and 16.
    // The first baseCount entries are the base units.
    EXPECT_EQ(x->units, (std::vector<int>{1, 4, 9 + 2, 9 + 7}));
    EXPECT_EQ(x->baseCount, 2);
    EXPECT_EQ(x->cells, (std::vector<int>{Cell(1, 2), Cell(1, 7), Cell(4, 2), Cell(4, 7)}));

    // A single names one cell even when several are ready.
    LogicalSolver singles(test::ParseOrDie(test::kSeventeen));
    const auto one = singles.Explain();
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(one->cells.size(), 1u);
    int placed = 0;
    for (int i = 0; i < 81; ++i) {
        placed += singles.Value(i) != 0 ? 1 : 0;
    }
    // The 17 givens plus the one digit that Explain placed.
    EXPECT_EQ(placed, 18);
}

TEST(LogicalSolverTest, TechniquesAboveTheLimitAreNotUsed)
{
    LogicalSolver solver(Cells{});
    RemoveDigitExcept(solver, Row(1), 5, {Cell(1, 2), Cell(1, 7)});
    RemoveDigitExcept(solver, Row(4), 5, {Cell(4, 2), Cell(4, 7)});
    // The limit stops the search below x-wing. The refused step must leave the candidates alone,
    // as the next call still has to find the pattern, and it shows that the limit itself is
    // included.
    EXPECT_FALSE(solver.Step(Technique::HiddenQuad).has_value());
    EXPECT_EQ(solver.Step(Technique::XWing), Technique::XWing);
}

TEST(LogicalSolverTest, RatesAPuzzleThatNeedsOnlyNakedSingles)
{
    // A solved grid with a few scattered holes: every hole is a naked single.
    Cells p = test::ParseOrDie(test::kSeventeenSolution);
    // No two holes share a row or column, so the eight filled cells of its row leave each hole one
    // digit, even though 0, 10 and 20 lie in the same box.
    for (const int c : {0, 10, 20, 40, 80}) {
        p[c] = 0;
    }
    const Rating r = LogicalSolver::Rate(p);
    EXPECT_TRUE(r.solved);
    EXPECT_EQ(r.hardest, Technique::NakedSingle);
    EXPECT_EQ(r.uses[static_cast<int>(Technique::NakedSingle)], 5);
    EXPECT_DOUBLE_EQ(r.score, 1.0);
}

TEST(LogicalSolverTest, NeverGuessesOnAPuzzleBeyondItsTechniques)
{
    // Among the hardest known puzzles; none of our techniques cracks it far.
    const Cells p = test::ParseOrDie(
        "98.7..6..75..4......3..8.7.5....7.3...94.........2.1..3.......1.9...5.8...52....6");
    LogicalSolver solver(p);
    const Rating r = solver.Solve();
    EXPECT_FALSE(r.solved);
    EXPECT_TRUE(solver.Consistent());
    Cells solution{};
    // The checks below need a unique solution: with several, a digit could differ from this one
    // and still be valid.
    ASSERT_EQ(ExactSolver::CountSolutions(p, 2, &solution), 1);
    for (int c = 0; c < 81; ++c) {
        if (solver.Value(c) != 0) {
            EXPECT_EQ(solver.Value(c), solution[c]); // what it placed is right
        } else {
            EXPECT_NE(solver.Candidates(c) & (1U << (solution[c] - 1)), 0U); // never drops the truth
        }
    }
}

TEST(LogicalSolverTest, LogicalSolutionsMatchTheExactSolver)
{
    // Generated puzzles of every band, solved both ways.
    for (int b = 0; b < 4; ++b) {
        int found = 0;
        // An attempt may yield nothing, so up to 200 seeds are tried for each band, stopping at
        // three puzzles.
        for (std::uint64_t i = 0; found < 3 && i < 200; ++i) {
            const auto p = Generator::Attempt(static_cast<Band>(b), Rng::Mix(5, static_cast<std::uint64_t>(b), i));
            if (!p) {
                continue;
            }
            ++found;
            SCOPED_TRACE(Geometry::ToString(p->ques));
            LogicalSolver solver(p->ques);
            const Rating r = solver.Solve();
            ASSERT_TRUE(r.solved);
            EXPECT_EQ(solver.Values(), p->answer);
            EXPECT_EQ(BandInfo::Of(r), static_cast<Band>(b));
            Cells solution{};
            EXPECT_EQ(ExactSolver::CountSolutions(p->ques, 2, &solution), 1);
            EXPECT_EQ(solution, p->answer);
        }
        // Without this, a band that gave no puzzles would pass with nothing compared.
        EXPECT_EQ(found, 3) << BandInfo::Name(static_cast<Band>(b));
    }
}

} // namespace
} // namespace sudoku
