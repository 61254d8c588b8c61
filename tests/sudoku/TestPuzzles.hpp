#pragma once

#include "sudoku/Geometry.hpp"

namespace sudoku::test {

// A puzzle from the public 17-clue collection and its solution.
inline constexpr const char* kSeventeen =
    ".................1.....2.3......3.2...1.4......5....6..3......4.7..8...962...7...";
inline constexpr const char* kSeventeenSolution =
    "953168742862734951417952836746893125281645397395271468138529674574386219629417583";

inline Cells ParseOrDie(const char* text)
{
    Cells c{};
    Geometry::Parse(text, c);
    return c;
}

} // namespace sudoku::test
