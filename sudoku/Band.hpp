#pragma once

#include "sudoku/LogicalSolver.hpp"

#include <array>
#include <optional>
#include <string_view>

namespace sudoku {

/// The four difficulties of the catalogue.
enum class Band
{
    Easy,
    Medium,
    Hard,
    Expert,
};

inline constexpr int kBandCount = 4;

/// Which band a rating falls in; the definitions are in sudoku/README.md.
class BandInfo
{
public:
    /// None when the logical solver could not finish, or when the puzzle needs
    /// line hidden singles but no locked candidates (between Easy and Medium).
    static std::optional<Band> Of(const Rating& rating);
    /// The hardest technique a puzzle of the band may need.
    static Technique MaxTechnique(Band band);
    /// "Easy", "Medium", "Hard", "Expert": also the resource folder names.
    static std::string_view Name(Band band);
    static std::optional<Band> FromName(std::string_view name);
};

} // namespace sudoku
