#pragma once

#include "sudoku/HintFinder.hpp"
#include "sudoku/LogicalSolver.hpp"
#include "sudoku/Technique.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

/// How an explained hint marks the board for a technique.
struct HintStyle
{
    bool units;      // the units the pattern lives in are tinted (singles, locked sets, subsets, fish)
    bool twoColours; // the pattern's cells come in two colours (simple colouring)
    bool links;      // the pattern is a chain of linked cells, told in order (wings, chains)
};

/// The words of an explained hint in the player's language: the technique's name, its
/// one-line reason and the result, from the text keys "Hint_<Technique>_Name" and
/// "Hint_<Technique>_Reason" (one pair per technique the grader knows) and the unit words.
class HintText
{
public:
    /// The technique's part of its text keys ("NakedSingle", "XWing", ...).
    [[nodiscard]] static std::string_view KeyOf(sudoku::Technique technique);
    [[nodiscard]] static const HintStyle& StyleOf(sudoku::Technique technique);

    [[nodiscard]] static std::string Title(const sudoku::ExplainedHint& hint);
    [[nodiscard]] static std::string Reason(const sudoku::ExplainedHint& hint);
    /// What the second press did: the digit placed, or the candidates removed.
    [[nodiscard]] static std::string Result(const sudoku::ExplainedHint& hint);

    /// "row 4", "column 2", "box 9" (Geometry's unit numbering; shown counting from 1).
    [[nodiscard]] static std::string UnitName(int unit);
    [[nodiscard]] static std::string CellName(int cell);
    /// "3, 7" for the digits of a mask.
    [[nodiscard]] static std::string Digits(std::uint16_t bits);
};

class DataGame;

/// The words of a puzzle's rating: the grader's score, its hardest technique and how often each
/// technique is used, rated at run time from the puzzle's givens.
struct RatingText
{
    sudoku::Rating rating;
    std::string title;
    std::string hardest;
    std::string counts;

    [[nodiscard]] static RatingText Of(const DataGame& game);
};

} // namespace game
