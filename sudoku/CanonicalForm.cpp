/*
 * Reduces a puzzle to an 81-character text, with dots for blanks, that is shared by all its
 * equivalent forms. The search builds the output grid row by row and keeps just the partial
 * placements whose blank pattern is the smallest so far, ties included. Only then are digits
 * compared, over the placements that survived all nine rows. Column placements are handled as
 * numbers from 0 to 1295 that index tables built once and shared by later calls.
 */
#include "sudoku/CanonicalForm.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace sudoku {

namespace {

constexpr int kColPerms = 1296; // stack order (6) x column order in each stack (6^3)

constexpr std::array<std::array<std::uint8_t, 3>, 6> kPerm3 = {{
    {0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0},
}};

// For each column placement: the source column of every output column, and a
// table per source stack that moves its three pattern bits to the output.
// Patterns hold column 0 in bit 8, so a smaller number is a lexicographically
// smaller row with blanks (0) before givens (1).
struct ColTables
{
    std::array<std::array<std::uint8_t, 9>, kColPerms> source{};
    std::array<std::array<std::array<std::uint16_t, 8>, 3>, kColPerms> chunk{};

    ColTables()
    {
        for (int c = 0; c < kColPerms; ++c) {
            // The number c is read as four base-6 digits: the stack order, then the column order
            // inside each output stack. For c = 223 they are 1, 0, 1, 1, so the output columns
            // come from source columns 0 1 2, 6 8 7, 3 5 4.
            const int stackOrder = c / 216;
            const int within[3] = {(c / 36) % 6, (c / 6) % 6, c % 6};
            for (int s = 0; s < 3; ++s) {
                const int srcStack = kPerm3[stackOrder][s];
                for (int k = 0; k < 3; ++k) {
                    source[c][s * 3 + k] =
                        static_cast<std::uint8_t>(srcStack * 3 + kPerm3[within[s]][k]);
                }
            }
            for (int srcStack = 0; srcStack < 3; ++srcStack) {
                for (int v = 0; v < 8; ++v) {
                    std::uint16_t out = 0;
                    for (int j = 0; j < 9; ++j) {
                        const int src = source[c][j];
                        if (src / 3 == srcStack) {
                            // v holds source column srcStack*3 + k in bit (2 - k).
                            const int k = src % 3;
                            if ((v >> (2 - k)) & 1) {
                                out = static_cast<std::uint16_t>(out | (1U << (8 - j)));
                            }
                        }
                    }
                    chunk[c][srcStack][v] = out;
                }
            }
        }
    }

    // Moves a whole row pattern with three lookups, one per source stack. The stacks land on
    // separate output columns, so their bits can simply be joined.
    [[nodiscard]] std::uint16_t Apply(int c, std::uint16_t row) const
    {
        return chunk[c][0][(row >> 6) & 7] | chunk[c][1][(row >> 3) & 7] | chunk[c][2][row & 7];
    }
};

const ColTables& Tables()
{
    static const ColTables tables;
    return tables;
}

// A partial placement: the source rows chosen so far, and every column placement that still gives
// the best pattern for them. Keeping the columns as a list avoids a separate node for each.
struct Node
{
    int transpose = 0;
    std::array<std::uint8_t, 9> rows{};
    int usedRows = 0; // bit mask of source rows taken
    std::vector<std::uint16_t> cols;
};

} // namespace

std::string CanonicalForm::Of(const Cells& puzzle)
{
    const ColTables& tables = Tables();
    // cell value for placement t (0 as is, 1 transposed) at source row r, column c.
    auto at = [&puzzle](int t, int r, int c) { return t == 0 ? puzzle[r * 9 + c] : puzzle[c * 9 + r]; };
    // Patterns are prepared for both orientations, so the search below treats a transposed grid
    // like any other.
    std::array<std::array<std::uint16_t, 9>, 2> pattern{};
    for (int t = 0; t < 2; ++t) {
        for (int r = 0; r < 9; ++r) {
            std::uint16_t m = 0;
            for (int c = 0; c < 9; ++c) {
                if (at(t, r, c) != 0) {
                    m = static_cast<std::uint16_t>(m | (1U << (8 - c)));
                }
            }
            pattern[t][r] = m;
        }
    }

    std::vector<Node> frontier;
    {
        std::vector<std::uint16_t> all(kColPerms);
        for (int c = 0; c < kColPerms; ++c) {
            all[c] = static_cast<std::uint16_t>(c);
        }
        for (int t = 0; t < 2; ++t) {
            Node n;
            n.transpose = t;
            n.cols = all;
            frontier.push_back(std::move(n));
        }
    }

    for (int level = 0; level < 9; ++level) {
        std::vector<Node> next;
        // Larger than any 9-bit pattern (at most 511), so the first candidate always replaces it.
        int best = 1 << 10;
        for (const Node& node : frontier) {
            int candidates = 0;
            // The first row of an output band may come from any source band not yet used; the
            // other two must come from the same source band. At level 4 with rows[3] = 7 the band
            // is 2, so rows 6 and 8 remain.
            if (level % 3 == 0) {
                for (int band = 0; band < 3; ++band) {
                    if (((node.usedRows >> (band * 3)) & 7) == 0) {
                        candidates |= 7 << (band * 3);
                    }
                }
            } else {
                const int band = node.rows[level - level % 3] / 3;
                candidates = (7 << (band * 3)) & ~node.usedRows;
            }
            for (int r = 0; r < 9; ++r) {
                if (((candidates >> r) & 1) == 0) {
                    continue;
                }
                const std::uint16_t row = pattern[node.transpose][r];
                int rowBest = 1 << 10;
                for (const auto c : node.cols) {
                    const int v = tables.Apply(c, row);
                    rowBest = v < rowBest ? v : rowBest;
                }
                if (rowBest > best) {
                    continue;
                }
                // The best value is shared by all nodes of the level, so a smaller row discards
                // children collected from earlier nodes too. Equal rows are added, since a tie may
                // still be decided by later rows or by the digits.
                if (rowBest < best) {
                    best = rowBest;
                    next.clear();
                }
                Node child;
                child.transpose = node.transpose;
                child.rows = node.rows;
                child.rows[level] = static_cast<std::uint8_t>(r);
                child.usedRows = node.usedRows | (1 << r);
                // A second pass is needed because rowBest is known only after every column
                // placement has been tried.
                for (const auto c : node.cols) {
                    if (tables.Apply(c, row) == rowBest) {
                        child.cols.push_back(c);
                    }
                }
                next.push_back(std::move(child));
            }
        }
        // All nodes kept here agree on the pattern of the rows placed so far. An empty grid never
        // breaks a tie, so all 2 * 6^8 placements reach the digit comparison.
        frontier = std::move(next);
    }

    // Every surviving placement gives the minimal pattern; pick the smallest digits.
    std::string best;
    for (const Node& node : frontier) {
        for (const auto c : node.cols) {
            std::string text(81, '.');
            // Indexed by the puzzle's digit, so cells must hold 0 to 9; a zero entry means no
            // label yet. Givens met in the order 7, 3, 7 are written 1, 2, 1.
            std::array<char, 10> label{};
            char nextLabel = '1';
            bool worse = false;
            for (int i = 0; i < 81 && !worse; ++i) {
                // Walks the output grid in reading order and looks up which source cell lands on
                // each position.
                const int v = at(node.transpose, node.rows[i / 9], tables.source[c][i % 9]);
                if (v == 0) {
                    continue;
                }
                if (label[v] == 0) {
                    label[v] = nextLabel++;
                }
                text[i] = label[v];
                // Blanks agree everywhere (same pattern), so the first larger digit decides.
                if (!best.empty() && text[i] != best[i]) {
                    if (text[i] > best[i]) {
                        worse = true;
                    } else {
                        // With best empty, the comparison stops for the remaining cells and the
                        // finished text is taken below.
                        best.clear(); // this one is smaller from here on
                    }
                }
            }
            if (!worse && (best.empty() || text < best)) {
                best = text;
            }
        }
    }
    return best;
}

} // namespace sudoku
