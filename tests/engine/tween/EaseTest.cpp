/*
 * Compares easing curves with known values and checks the rules they share. A table of points
 * becomes one named test per entry, which covers the shape of selected curves between the ends. A
 * loop over the enum then checks the ends, the clamping and the way from name to curve and back
 * for each value it visits, including curves that have no entry in the table.
 */
#include "engine/tween/Ease.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Ease;
using engine::EaseValue;

// One expected point on a curve: at time t, from 0 to 1, the eased value should be close to
// expected, which may lie outside that range for curves that overshoot.
struct EasePoint
{
    Ease ease;
    float t;
    float expected;
};

class EaseTest : public ::testing::TestWithParam<EasePoint>
{
};

TEST_P(EaseTest, ValueAtTime)
{
    const EasePoint& p = GetParam();
    EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-4f) << engine::EaseName(p.ease) << " at " << p.t;
}

// Reference values worked out by hand from the closed forms.
INSTANTIATE_TEST_SUITE_P(Curves, EaseTest,
    ::testing::Values(EasePoint{Ease::Linear, 0.25f, 0.25f}, EasePoint{Ease::Linear, 0.5f, 0.5f},
        EasePoint{Ease::InQuad, 0.5f, 0.25f}, EasePoint{Ease::OutQuad, 0.5f, 0.75f},
        EasePoint{Ease::InOutQuad, 0.25f, 0.125f}, EasePoint{Ease::InOutQuad, 0.75f, 0.875f},
        EasePoint{Ease::InCubic, 0.5f, 0.125f}, EasePoint{Ease::OutCubic, 0.5f, 0.875f},
        EasePoint{Ease::OutCubic, 0.25f, 0.578125f}, EasePoint{Ease::InOutCubic, 0.25f, 0.0625f},
        EasePoint{Ease::InSine, 0.5f, 0.2928932f}, EasePoint{Ease::OutSine, 0.5f, 0.7071068f},
        EasePoint{Ease::InOutSine, 0.25f, 0.1464466f}, EasePoint{Ease::InOutSine, 0.5f, 0.5f},
        EasePoint{Ease::OutBack, 0.5f, 1.0876975f}, // overshoots past 1
        EasePoint{Ease::InBack, 0.5f, -0.0876975f},
        // Out-bounce: first arc ends at t = 1/2.75 on 1; the later arcs dip and return.
        EasePoint{Ease::OutBounce, 0.2f, 0.3025f}, EasePoint{Ease::OutBounce, 1 / 2.75f, 1.0f},
        EasePoint{Ease::OutBounce, 0.5f, 0.765625f}, EasePoint{Ease::OutBounce, 0.8f, 0.94f},
        EasePoint{Ease::OutBounce, 0.95f, 0.984531f}, EasePoint{Ease::InBounce, 0.5f, 0.234375f}),
    // "OutBounce_at_364": the curve and the time in thousandths.
    [](const ::testing::TestParamInfo<EasePoint>& p) {
        // Test names allow no decimal point, so the time is written as a whole number. Adding 0.5
        // rounds it: 1 / 2.75 gives 363.6, which a plain cast would cut to 363. Curve and time
        // together must be unique in the table.
        return std::string(EaseName(p.param.ease)) + "_at_" + std::to_string(static_cast<int>(p.param.t * 1000 + 0.5f));
    });

TEST(EaseEnds, EveryCurveStartsAtZeroAndEndsExactlyAtOne)
{
    // Relies on the enum counting up from 0 without gaps and ending with OutElastic; a curve added
    // after it would not be visited until this bound is moved.
    for (int i = 0; i <= static_cast<int>(Ease::OutElastic); ++i) {
        auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(engine::EaseName(ease));
        // Exact comparison, unlike the tolerance used for the points between, so an animation
        // lands precisely on its end value.
        EXPECT_EQ(EaseValue(ease, 0), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1), 1.0f);
        EXPECT_EQ(EaseValue(ease, -3), 0.0f) << "clamped below";
        EXPECT_EQ(EaseValue(ease, 7), 1.0f) << "clamped above";
        Ease back{};
        ASSERT_TRUE(engine::EaseFromName(engine::EaseName(ease), back));
        EXPECT_EQ(back, ease);
    }
    Ease unused{};
    EXPECT_FALSE(engine::EaseFromName("Wobble", unused));
    // A null name is an accepted input and is answered with false, like an unknown one.
    EXPECT_FALSE(engine::EaseFromName(nullptr, unused));
}

} // namespace
