#pragma once

#include <array>
#include <string_view>

namespace sudoku {

/// Human solving techniques in the order the logical solver tries them; a
/// later technique is harder than an earlier one.
enum class Technique
{
    NakedSingle,
    HiddenSingleBox,
    HiddenSingleLine,
    Pointing,
    Claiming,
    NakedPair,
    HiddenPair,
    NakedTriple,
    HiddenTriple,
    NakedQuad,
    HiddenQuad,
    XWing,
    Swordfish,
    XYWing,
    XYZWing,
    SimpleColouring,
    XYChain,
};

inline constexpr int kTechniqueCount = static_cast<int>(Technique::XYChain) + 1;

/// Names and difficulty weights of the techniques.
class TechniqueInfo
{
public:
    static std::string_view Name(Technique t)
    {
        static constexpr std::array<std::string_view, kTechniqueCount> names = {
            "naked single", "hidden single (box)", "hidden single (line)", "pointing",
            "claiming", "naked pair", "hidden pair", "naked triple", "hidden triple",
            "naked quad", "hidden quad", "x-wing", "swordfish", "xy-wing", "xyz-wing",
            "simple colouring", "xy-chain"};
        return names[static_cast<int>(t)];
    }

    /// Difficulty weight; rises with the technique order.
    static double Weight(Technique t)
    {
        static constexpr std::array<double, kTechniqueCount> weights = {
            1.0, 1.2, 1.5, 1.7, 1.9, 3.0, 3.2, 3.4, 3.6, 4.0, 4.2, 5.0, 5.2, 5.4, 5.6, 6.0, 6.4};
        return weights[static_cast<int>(t)];
    }
};

} // namespace sudoku
