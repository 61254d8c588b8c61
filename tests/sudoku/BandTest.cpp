/*
 * Checks how BandInfo turns a rating into a band by its hardest technique, and how band names
 * convert back to bands. A rating without a band gives an empty optional.
 */
#include "sudoku/Band.hpp"

#include <gtest/gtest.h>

namespace sudoku {
namespace {

TEST(BandTest, HardestTechniqueDecidesTheBand)
{
    struct Case
    {
        Technique hardest;
        std::optional<Band> band;
    };
    // HiddenSingleLine falls between Easy and Medium and gets no band, so callers must handle a
    // solved puzzle without one.
    const Case cases[] = {
        {Technique::NakedSingle, Band::Easy},     {Technique::HiddenSingleBox, Band::Easy},
        {Technique::HiddenSingleLine, std::nullopt}, {Technique::Pointing, Band::Medium},
        {Technique::Claiming, Band::Medium},      {Technique::NakedPair, Band::Hard},
        {Technique::HiddenQuad, Band::Hard},      {Technique::XWing, Band::Expert},
        {Technique::XYZWing, Band::Expert},       {Technique::XYChain, Band::Expert},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TechniqueInfo::Name(c.hardest));
        Rating r;
        r.solved = true;
        r.hardest = c.hardest;
        EXPECT_EQ(BandInfo::Of(r), c.band);
        // An unsolved rating has no band, whatever its hardest technique.
        r.solved = false;
        EXPECT_EQ(BandInfo::Of(r), std::nullopt);
    }
}

TEST(BandTest, NamesRoundTrip)
{
    // The casts rely on the bands being numbered from 0 to kBandCount - 1 without gaps.
    for (int b = 0; b < kBandCount; ++b) {
        EXPECT_EQ(BandInfo::FromName(BandInfo::Name(static_cast<Band>(b))), static_cast<Band>(b));
    }
    EXPECT_EQ(BandInfo::FromName("Daily"), std::nullopt);
    // Names are matched with their exact case.
    EXPECT_EQ(BandInfo::FromName("easy"), std::nullopt);
}

} // namespace
} // namespace sudoku
