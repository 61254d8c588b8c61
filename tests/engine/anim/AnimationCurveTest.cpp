/*
 * Checks that a curve sorts its keys by time, interpolates between neighbours and holds the end
 * values outside them, and what it gives with one key or none.
 */
#include "engine/anim/AnimationCurve.hpp"

#include <gtest/gtest.h>

namespace {

using engine::AnimationCurve;

TEST(AnimationCurveTest, InterpolatesLinearlyAndHoldsTheEnds)
{
    AnimationCurve curve{{1, 10}, {0, 0}, {2, 0}}; // given out of order
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_EQ(curve.keys().front().time, 0);
    const struct
    {
        float t;
        float v;
    } cases[] = {{-1, 0}, {0, 0}, {0.25f, 2.5f}, {1, 10}, {1.5f, 5}, {2, 0}, {9, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.v);
    }
    EXPECT_FLOAT_EQ(curve.EndTime(), 2);
}

TEST(AnimationCurveTest, KeyAtTheSameTimeReplacesAndEmptyCurveIsZero)
{
    AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(3), 0);
    EXPECT_EQ(curve.EndTime(), 0);
    curve.AddKey(0.5f, 1);
    curve.AddKey(0.5f, 4);
    ASSERT_EQ(curve.keys().size(), 1u);
    EXPECT_EQ(curve.Evaluate(0), 4) << "one key: constant";
    EXPECT_EQ(curve.Evaluate(7), 4);
}

} // namespace
