/*
 * Puts solver hints and puzzle ratings into localized text. A hint's technique picks an entry in
 * two parallel tables, one giving the stem of its text keys and one its drawing style; the hint's
 * parts then fill localized patterns with the names of cells, units and digits. A rating rebuilds
 * the puzzle from the game's blocks, has LogicalSolver rate it and words the outcome with the same
 * technique names.
 */
#include "play/HintText.hpp"

#include "framework/localization/LocalizedUtil.hpp"
#include "play/DataGame.hpp"
#include "sudoku/Geometry.hpp"

#include <array>
#include <cstdio>
#include <vector>

namespace game {
namespace {

using sudoku::Technique;

// Indexed by the value of Technique, so the order must follow the enum, as in kStyles. Swapped
// entries still compile and give a technique the wrong texts; a missing one leaves an empty name
// at the end.
constexpr std::array<std::string_view, sudoku::kTechniqueCount> kKeys = {
    "NakedSingle", "HiddenSingleBox", "HiddenSingleLine", "Pointing",  "Claiming",        "NakedPair",
    "HiddenPair",  "NakedTriple",     "HiddenTriple",     "NakedQuad", "HiddenQuad",      "XWing",
    "Swordfish",   "XYWing",          "XYZWing",          "SimpleColouring", "XYChain"};

// Per technique, in the grader's order: tint units, two colours, linked cells.
constexpr std::array<HintStyle, sudoku::kTechniqueCount> kStyles = {{
    {true, false, false},  // naked single: the cell and its three units
    {true, false, false},  // hidden single in a box
    {true, false, false},  // hidden single in a line
    {true, false, false},  // pointing: the box and the line
    {true, false, false},  // claiming: the line and the box
    {true, false, false},  // naked pair
    {true, false, false},  // hidden pair
    {true, false, false},  // naked triple
    {true, false, false},  // hidden triple
    {true, false, false},  // naked quad
    {true, false, false},  // hidden quad
    {true, false, false},  // x-wing: base and cover lines
    {true, false, false},  // swordfish
    {false, false, true},  // xy-wing: pivot and wings
    {false, false, true},  // xyz-wing
    {false, true, false},  // simple colouring: two colours
    {false, false, true},  // xy-chain: the chain in order
}};

// Builds a localization key: XWing with _Name gives Hint_XWing_Name.
std::string Key(Technique t, const char* part) { return "Hint_" + std::string(kKeys[static_cast<int>(t)]) + part; }

// Takes the units from index from up to but not including to, and stops early where the list ends.
std::string Join(const std::vector<int>& units, std::size_t from, std::size_t to)
{
    std::string out;
    for (std::size_t i = from; i < to && i < units.size(); ++i) {
        if (!out.empty()) {
            out += ", ";
        }
        out += HintText::UnitName(units[i]);
    }
    return out;
}

std::string Unit(const std::vector<int>& units, std::size_t i)
{
    return i < units.size() ? HintText::UnitName(units[i]) : std::string();
}

} // namespace

std::string_view HintText::KeyOf(Technique technique) { return kKeys[static_cast<int>(technique)]; }

const HintStyle& HintText::StyleOf(Technique technique) { return kStyles[static_cast<int>(technique)]; }

// Units 0 to 8 are rows, 9 to 17 columns and the rest boxes, shown counting from 1: unit 13 is
// column 5 and unit 20 is box 3.
std::string HintText::UnitName(int unit)
{
    if (unit < 9) {
        return fw::LocalizedUtil::T("Hint_Row", unit + 1);
    }
    if (unit < 18) {
        return fw::LocalizedUtil::T("Hint_Col", unit - 9 + 1);
    }
    return fw::LocalizedUtil::T("Hint_Box", unit - 18 + 1);
}

std::string HintText::CellName(int cell)
{
    return fw::LocalizedUtil::T("Hint_Cell", sudoku::Geometry::Row(cell) + 1, sudoku::Geometry::Col(cell) + 1);
}

// The lowest bit stands for digit 1, so binary 1010 lists 2 and 4, and no bits give empty text.
std::string HintText::Digits(std::uint16_t bits)
{
    std::string out;
    for (int d = 1; d <= 9; ++d) {
        if ((bits >> (d - 1)) & 1U) {
            if (!out.empty()) {
                out += ", ";
            }
            out += std::to_string(d);
        }
    }
    return out;
}

std::string HintText::Title(const sudoku::ExplainedHint& hint)
{
    switch (hint.kind) {
    case sudoku::ExplainedHint::Kind::WrongEntry: return fw::LocalizedUtil::T("Hint_WrongEntry_Name");
    case sudoku::ExplainedHint::Kind::Step: return fw::LocalizedUtil::T(Key(hint.step.technique, "_Name"));
    case sudoku::ExplainedHint::Kind::None: break;
    }
    return {};
}

std::string HintText::Reason(const sudoku::ExplainedHint& hint)
{
    if (hint.kind == sudoku::ExplainedHint::Kind::WrongEntry) {
        return fw::LocalizedUtil::T("Hint_WrongEntry_Reason", hint.digit, CellName(hint.cell));
    }
    if (hint.kind != sudoku::ExplainedHint::Kind::Step) {
        return {};
    }
    const sudoku::StepDetail& s = hint.step;
    const std::string key = Key(s.technique, "_Reason");
    const std::string digits = Digits(s.digits);
    // The arguments must suit the placeholders of each technique's pattern. With no default label,
    // a compiler that checks enum switches can report a technique that has no case.
    switch (s.technique) {
    case Technique::NakedSingle: return fw::LocalizedUtil::T(key, digits, CellName(s.cell));
    case Technique::HiddenSingleBox:
    case Technique::HiddenSingleLine: return fw::LocalizedUtil::T(key, digits, Unit(s.units, 0));
    case Technique::Pointing:
    case Technique::Claiming: return fw::LocalizedUtil::T(key, digits, Unit(s.units, 0), Unit(s.units, 1));
    case Technique::NakedPair:
    case Technique::HiddenPair:
    case Technique::NakedTriple:
    case Technique::HiddenTriple:
    case Technique::NakedQuad:
    case Technique::HiddenQuad: return fw::LocalizedUtil::T(key, digits, Unit(s.units, 0));
    case Technique::XWing:
    case Technique::Swordfish:
        // The base lines come first in units and the cover lines after them: with a baseCount of 2
        // and four units, entries 0 and 1 are the base, 2 and 3 the cover.
        return fw::LocalizedUtil::T(key, digits, Join(s.units, 0, static_cast<std::size_t>(s.baseCount)),
                                    Join(s.units, static_cast<std::size_t>(s.baseCount), s.units.size()));
    case Technique::XYWing:
    case Technique::XYZWing:
    case Technique::SimpleColouring:
    case Technique::XYChain: return fw::LocalizedUtil::T(key, digits);
    }
    return {};
}

std::string HintText::Result(const sudoku::ExplainedHint& hint)
{
    if (hint.kind == sudoku::ExplainedHint::Kind::WrongEntry) {
        return fw::LocalizedUtil::T("Hint_Result_Place", hint.answer, CellName(hint.cell));
    }
    if (hint.kind != sudoku::ExplainedHint::Kind::Step) {
        return {};
    }
    const sudoku::StepDetail& s = hint.step;
    // A cell of 0 or more marks a step that places a digit; a negative one leads to the text about
    // removed candidates.
    if (s.cell >= 0) {
        return fw::LocalizedUtil::T("Hint_Result_Place", s.digit, CellName(s.cell));
    }
    std::uint16_t removed = 0;
    // Merges the digits of all removals into one set: 1 removed in one entry and 3 in another read
    // as 1, 3 with a count of 2, which counts entries, not digits.
    for (const auto& [cell, digits] : s.removals) {
        removed = static_cast<std::uint16_t>(removed | digits);
    }
    return fw::LocalizedUtil::T("Hint_Result_Remove", Digits(removed), static_cast<int>(s.removals.size()));
}

RatingText RatingText::Of(const DataGame& game)
{
    sudoku::Cells puzzle{};
    for (std::size_t k = 0; k < puzzle.size() && k < game.blocks.size(); ++k) {
        // Trap blocks go in as 0, an empty cell, and the others as their answer; cells past the
        // end of blocks stay 0.
        puzzle[k] = game.blocks[k].trap ? 0 : static_cast<std::uint8_t>(game.blocks[k].answer);
    }
    RatingText text;
    text.rating = sudoku::LogicalSolver::Rate(puzzle);
    char score[16];
    // A score of 3.456 reads 3.46; snprintf cuts longer text to the buffer and still terminates
    // it.
    std::snprintf(score, sizeof score, "%.2f", text.rating.score);
    text.title = fw::LocalizedUtil::T("Rating_Title", std::string(score));
    text.hardest = fw::LocalizedUtil::T("Rating_Hardest", fw::LocalizedUtil::T(Key(text.rating.hardest, "_Name")));
    std::string list;
    for (int t = 0; t < sudoku::kTechniqueCount; ++t) {
        const int uses = text.rating.uses[static_cast<std::size_t>(t)];
        // Techniques with no uses are left out; the rest are listed in enum order.
        if (uses == 0) {
            continue;
        }
        if (!list.empty()) {
            list += ", ";
        }
        list += fw::LocalizedUtil::T(Key(static_cast<Technique>(t), "_Name")) + " × " + std::to_string(uses);
    }
    text.counts = fw::LocalizedUtil::T("Rating_Counts", list);
    return text;
}

} // namespace game
