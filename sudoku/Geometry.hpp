#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sudoku {

/// A puzzle or grid: 81 cells row by row, 0 for a blank, else the digit 1..9.
using Cells = std::array<std::uint8_t, 81>;

/// Fixed tables of the 9x9 board: units (rows, columns, boxes) and peers.
class Geometry
{
public:
    static constexpr int kCells = 81;
    static constexpr int kUnits = 27;
    static constexpr std::uint16_t kAll = 0x1FF;

    /// units[0..8] rows, [9..17] columns, [18..26] boxes; each lists its nine cells.
    static const std::array<std::array<std::uint8_t, 9>, kUnits>& Units();
    /// The twenty cells sharing a unit with a cell.
    static const std::array<std::array<std::uint8_t, 20>, kCells>& Peers();
    static int Row(int cell) { return cell / 9; }
    static int Col(int cell) { return cell % 9; }
    static int Box(int cell) { return (cell / 27) * 3 + (cell % 9) / 3; }
    static bool SeeEachOther(int a, int b)
    {
        return a != b && (Row(a) == Row(b) || Col(a) == Col(b) || Box(a) == Box(b));
    }

    /// Parses 81 characters; '1'..'9' are givens, anything else is a blank.
    /// Returns false when the text is not 81 characters long.
    static bool Parse(std::string_view text, Cells& out);
    /// '.' for blanks.
    static std::string ToString(const Cells& cells);
    static int CountGivens(const Cells& cells);
    /// Every cell holds a digit and every unit holds each digit once.
    static bool IsCompleteGrid(const Cells& grid);
};

} // namespace sudoku
