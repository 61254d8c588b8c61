/*
 * Checks that equivalent puzzles reduce to one canonical string and that inequivalent ones do not.
 * The first test takes a few fixed puzzles, puts each through random relabellings, line shuffles,
 * transposes and a quarter turn, and expects the same form each time. The second computes forms
 * for puzzles read from a data file, adds one altered puzzle and expects no repeats.
 */
#include "sudoku/CanonicalForm.hpp"

#include "tests/sudoku/TestPuzzles.hpp"
#include "sudoku/Rng.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <numeric>

namespace sudoku {
namespace {

// A random member of the symmetry group applied to a puzzle.
Cells RandomlyTransformed(const Cells& p, Rng& rng)
{
    int digits[10];
    std::iota(digits, digits + 10, 0);
    // Index 0 stays out of the shuffle, so blanks map to blanks and only 1..9 are relabelled.
    rng.ShuffleRange(digits + 1, 9);
    auto lineOrder = [&rng](int (&order)[9]) {
        int groups[3] = {0, 1, 2};
        rng.Shuffle(groups);
        for (int g = 0; g < 3; ++g) {
            int inner[3] = {0, 1, 2};
            rng.Shuffle(inner);
            for (int k = 0; k < 3; ++k) {
                // Lines move only within their group of three and groups move whole, so boxes stay
                // boxes: groups {2,0,1} with a first inner order {1,0,2} starts the result 7, 6,
                // 8.
                order[g * 3 + k] = groups[g] * 3 + inner[k];
            }
        }
    };
    int rows[9];
    int cols[9];
    lineOrder(rows);
    lineOrder(cols);
    const bool transpose = rng.Below(2) == 1;
    Cells out{};
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            const int sr = transpose ? cols[c] : rows[r];
            const int sc = transpose ? rows[r] : cols[c];
            out[r * 9 + c] = static_cast<std::uint8_t>(digits[p[sr * 9 + sc]]);
        }
    }
    return out;
}

Cells Rotated(const Cells& p)
{
    Cells out{};
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            // A clockwise quarter turn: cell (0,0) lands on index 8, the end of row 0.
            out[c * 9 + (8 - r)] = p[r * 9 + c];
        }
    }
    return out;
}

const char* const kPuzzles[] = {
    test::kSeventeen,
    "98.7..6..75..4......3..8.7.5....7.3...94.........2.1..3.......1.9...5.8...52....6",
    "4...3.......6..8..........1....5..9..8....6...7.2........1.27..5.3....4.9........",
    "3.9..28..5.......3..7.6.2..2.5..1......63....6..42...9......34..2.1...6.8..7.6912",
};

TEST(CanonicalFormTest, TransformedCopiesShareTheForm)
{
    Rng rng(3);
    for (const char* text : kPuzzles) {
        SCOPED_TRACE(text);
        const Cells p = test::ParseOrDie(text);
        const std::string form = CanonicalForm::Of(p);
        ASSERT_EQ(form.size(), 81U);
        EXPECT_EQ(std::count(form.begin(), form.end(), '.'), 81 - Geometry::CountGivens(p));
        EXPECT_EQ(CanonicalForm::Of(Rotated(p)), form);
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(CanonicalForm::Of(RandomlyTransformed(p, rng)), form);
        }
        // The form is itself a member of the class.
        Cells again{};
        Geometry::Parse(form, again);
        EXPECT_EQ(CanonicalForm::Of(again), form);
    }
}

TEST(CanonicalFormTest, DifferentPuzzlesGetDifferentForms)
{
    // The 17-clue collection holds pairwise inequivalent puzzles.
    std::ifstream in(std::string(SUDOKU_TEST_DATA_DIR) + "/puzzles_17_clue.txt");
    ASSERT_TRUE(in);
    std::vector<std::string> forms;
    std::string line;
    while (std::getline(in, line) && forms.size() < 40) {
        Cells p{};
        if (!line.empty() && line[0] != '#' && Geometry::Parse(line.substr(0, 81), p)) {
            forms.push_back(CanonicalForm::Of(p));
        }
    }
    ASSERT_EQ(forms.size(), 40U);
    // Same pattern with two givens' digits swapped is, in general, another puzzle.
    Cells q = test::ParseOrDie(test::kSeventeen);
    int first = -1;
    for (int c = 0; c < 81; ++c) {
        if (q[c] != 0 && first < 0) {
            first = c;
        } else if (q[c] != 0 && q[c] != q[first]) {
            // q[first] is read only once first is set, since the first filled cell takes the
            // branch above. Equal digits are passed over because swapping them would change
            // nothing.
            std::swap(q[c], q[first]);
            break;
        }
    }
    forms.push_back(CanonicalForm::Of(q));
    // Sorting puts equal forms side by side, so adjacent_find catches a repeat anywhere among the
    // 41.
    std::sort(forms.begin(), forms.end());
    EXPECT_EQ(std::adjacent_find(forms.begin(), forms.end()), forms.end());
}

} // namespace
} // namespace sudoku
