/*
 * Checks that generated puzzles can be reproduced from their seed, whatever the thread count, and
 * that forms already in the seen set are not produced again. Single attempts are tested first,
 * then whole Generate calls, which fill the set as they go.
 */
#include "sudoku/Generator.hpp"

#include "sudoku/CanonicalForm.hpp"
#include "sudoku/ExactSolver.hpp"
#include "sudoku/Rng.hpp"

#include <gtest/gtest.h>

namespace sudoku {
namespace {

TEST(GeneratorTest, AttemptsFollowTheirSeed)
{
    for (int b = 0; b < kBandCount; ++b) {
        SCOPED_TRACE(BandInfo::Name(static_cast<Band>(b)));
        for (std::uint64_t i = 0; i < 5; ++i) {
            const auto a = Generator::Attempt(static_cast<Band>(b), Rng::Mix(1, 2, i));
            const auto again = Generator::Attempt(static_cast<Band>(b), Rng::Mix(1, 2, i));
            ASSERT_EQ(a.has_value(), again.has_value());
            // An attempt may give no puzzle. The assertion above makes both results agree on that,
            // so again can be read here too.
            if (a) {
                EXPECT_EQ(a->ques, again->ques);
                EXPECT_EQ(a->band, static_cast<Band>(b));
                EXPECT_TRUE(ExactSolver::HasUniqueSolution(a->ques));
                EXPECT_EQ(a->canonical, CanonicalForm::Of(a->ques));
            }
        }
    }
}

TEST(GeneratorTest, OutputDoesNotDependOnThreadCount)
{
    for (const Band band : {Band::Medium, Band::Expert}) {
        SCOPED_TRACE(BandInfo::Name(band));
        std::unordered_set<std::string> seenOne;
        std::unordered_set<std::string> seenMany;
        // Each generator fills its own set: with a shared one the second run would skip what the
        // first had found.
        Generator one(42, 1);
        Generator many(42, 4);
        const auto a = one.Generate(band, 7, 6, seenOne);
        const auto b = many.Generate(band, 7, 6, seenMany);
        ASSERT_EQ(a.size(), 6U);
        ASSERT_EQ(b.size(), 6U);
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].ques, b[i].ques);
            EXPECT_EQ(a[i].band, band);
        }
        EXPECT_EQ(seenOne, seenMany);
    }
}

TEST(GeneratorTest, SkipsPuzzlesAlreadySeen)
{
    Generator gen(9, 2);
    std::unordered_set<std::string> seen;
    const auto first = gen.Generate(Band::Easy, 0, 5, seen);
    // The same stream again: its first five attempts are all taken, so five new ones follow.
    const auto second = gen.Generate(Band::Easy, 0, 5, seen);
    // Each call adds the canonical forms of five new puzzles: 5 + 5 = 10.
    EXPECT_EQ(seen.size(), 10U);
    for (const auto& p : second) {
        for (const auto& q : first) {
            EXPECT_NE(p.canonical, q.canonical);
        }
    }
}

} // namespace
} // namespace sudoku
