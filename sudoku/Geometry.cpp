/*
 * Builds two lookup tables, the cells of each unit and the peers of each cell, once on first use
 * and hands out references to them. Cells are numbered row by row, and units are numbered rows,
 * then columns, then boxes, an order that index arithmetic such as 18 + box relies on. The
 * remaining functions convert grids to and from text and check them.
 */
#include "sudoku/Geometry.hpp"

namespace sudoku {

namespace {

struct Tables
{
    std::array<std::array<std::uint8_t, 9>, Geometry::kUnits> units{};
    std::array<std::array<std::uint8_t, 20>, Geometry::kCells> peers{};

    Tables()
    {
        for (int i = 0; i < 9; ++i) {
            for (int j = 0; j < 9; ++j) {
                units[i][j] = static_cast<std::uint8_t>(i * 9 + j);
                units[9 + i][j] = static_cast<std::uint8_t>(j * 9 + i);
                // Box i and place j within it give a row and a column: i = 4, j = 5 gives row 4,
                // column 5, cell 41.
                const int boxRow = (i / 3) * 3 + j / 3;
                const int boxCol = (i % 3) * 3 + j % 3;
                units[18 + i][j] = static_cast<std::uint8_t>(boxRow * 9 + boxCol);
            }
        }
        for (int c = 0; c < Geometry::kCells; ++c) {
            int n = 0;
            for (int p = 0; p < Geometry::kCells; ++p) {
                // Exactly twenty cells pass: 8 in the row, 8 in the column and 4 more in the box,
                // which fills the array.
                if (Geometry::SeeEachOther(c, p)) {
                    peers[c][n++] = static_cast<std::uint8_t>(p);
                }
            }
        }
    }
};

const Tables& GetTables()
{
    static const Tables tables;
    return tables;
}

} // namespace

const std::array<std::array<std::uint8_t, 9>, Geometry::kUnits>& Geometry::Units()
{
    return GetTables().units;
}

const std::array<std::array<std::uint8_t, 20>, Geometry::kCells>& Geometry::Peers()
{
    return GetTables().peers;
}

bool Geometry::Parse(std::string_view text, Cells& out)
{
    // Checked before any write, so a text of the wrong length leaves `out` untouched.
    if (text.size() != kCells) {
        return false;
    }
    for (int i = 0; i < kCells; ++i) {
        const char ch = text[i];
        out[i] = (ch >= '1' && ch <= '9') ? static_cast<std::uint8_t>(ch - '0') : 0;
    }
    return true;
}

std::string Geometry::ToString(const Cells& cells)
{
    std::string text(kCells, '.');
    for (int i = 0; i < kCells; ++i) {
        if (cells[i] != 0) {
            text[i] = static_cast<char>('0' + cells[i]);
        }
    }
    return text;
}

int Geometry::CountGivens(const Cells& cells)
{
    int n = 0;
    for (const auto v : cells) {
        n += v != 0 ? 1 : 0;
    }
    return n;
}

bool Geometry::IsCompleteGrid(const Cells& g)
{
    for (const auto& unit : Geometry::Units()) {
        unsigned seen = 0;
        for (const auto c : unit) {
            if (g[c] < 1 || g[c] > 9) {
                return false;
            }
            seen |= 1U << g[c];
        }
        // 0x3FE has bits 1 to 9 set. Nine cells can fill nine bits only without a repeat.
        if (seen != 0x3FEU) {
            return false;
        }
    }
    return true;
}

} // namespace sudoku
