/*
 * Sorts a solver rating into a difficulty band by comparing its hardest technique with rising
 * thresholds, so it depends on the order in which Technique is declared. MaxTechnique gives the
 * same thresholds back from the band side, and the two must be changed together. FromName searches
 * with Name, so one table serves both directions.
 */
#include "sudoku/Band.hpp"

namespace sudoku {

std::optional<Band> BandInfo::Of(const Rating& rating)
{
    if (!rating.solved) {
        return std::nullopt;
    }
    if (rating.hardest <= Technique::HiddenSingleBox) {
        return Band::Easy;
    }
    // Must stay ahead of the Claiming test, which would otherwise take this rating in as Medium.
    if (rating.hardest == Technique::HiddenSingleLine) {
        return std::nullopt;
    }
    if (rating.hardest <= Technique::Claiming) {
        return Band::Medium;
    }
    if (rating.hardest <= Technique::HiddenQuad) {
        return Band::Hard;
    }
    return Band::Expert;
}

Technique BandInfo::MaxTechnique(Band band)
{
    switch (band) {
    case Band::Easy:
        return Technique::HiddenSingleBox;
    case Band::Medium:
        return Technique::Claiming;
    case Band::Hard:
        return Technique::HiddenQuad;
    case Band::Expert:
        break;
    }
    return Technique::XYChain;
}

std::string_view BandInfo::Name(Band band)
{
    static constexpr std::array<std::string_view, kBandCount> names = {"Easy", "Medium", "Hard",
                                                                       "Expert"};
    return names[static_cast<int>(band)];
}

std::optional<Band> BandInfo::FromName(std::string_view name)
{
    for (int b = 0; b < kBandCount; ++b) {
        if (Name(static_cast<Band>(b)) == name) {
            return static_cast<Band>(b);
        }
    }
    return std::nullopt;
}

} // namespace sudoku
