/*
 * Checks how a canvas derives its scale factor from the screen size. The parameterised test sets a
 * screen, adds a scaler to a canvas and compares both the factor and the canvas size in its own
 * units. A second test asks the scaler directly for given sizes in its other modes.
 */
#include "engine/ui/CanvasScaler.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// A match of 0 follows the width ratio and 1 the height ratio; values between them blend the two.
struct ScaleCase
{
    int width;
    int height;
    float match;
    float expected;
};

class CanvasScalerTest : public ::testing::TestWithParam<ScaleCase>
{
protected:
    engine::Runtime runtime;
};

TEST_P(CanvasScalerTest, ScalesFromTheReferenceResolution)
{
    const auto& c = GetParam();
    // The screen gets its size before the canvas and scaler exist, so they start out with it.
    engine::Screen::SetSize(c.width, c.height);
    auto& object = engine::GameObject::Create("Canvas");
    auto& canvas = object.AddComponent<engine::Canvas>();
    auto& scaler = object.AddComponent<engine::CanvasScaler>();
    scaler.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas.scaleFactor(), c.expected, 1e-4);
    // The root canvas always spans the screen in its own units.
    auto size = engine::RectTransform::Of(object).size();
    // A 540 wide screen at scale 0.5 gives a canvas 1080 units wide, and 1080 * 0.5 leads back to
    // 540.
    EXPECT_NEAR(size.x * c.expected, static_cast<float>(c.width), 1e-2);
    EXPECT_NEAR(size.y * c.expected, static_cast<float>(c.height), 1e-2);
}

// At 1080x960 the width ratio is 1 and the height ratio 0.5, so this size shows which side is
// followed. At 1440x2560 both ratios are 4/3 and the match makes no difference.
INSTANTIATE_TEST_SUITE_P(Sizes, CanvasScalerTest,
                         ::testing::Values(ScaleCase{1080, 1920, 0, 1}, ScaleCase{540, 960, 0, 0.5f},
                                           ScaleCase{540, 960, 1, 0.5f}, ScaleCase{1080, 960, 0, 1},
                                           ScaleCase{1080, 960, 1, 0.5f},
                                           // Halfway between 1 and 0.5 in log space: 2^-0.5.
                                           ScaleCase{1080, 960, 0.5f, 0.70710678f},
                                           ScaleCase{1440, 2560, 0.5f, 1.3333333f}),
                         // "1080x960_match50": the screen and the width-height match in percent.
                         [](const ::testing::TestParamInfo<ScaleCase>& p) {
                             // Test names may hold only letters, digits and underscores, so the
                             // match is written as a whole percent; adding 0.5 rounds it instead
                             // of cutting it off.
                             return std::to_string(p.param.width) + "x" + std::to_string(p.param.height) + "_match" +
                                    std::to_string(static_cast<int>(p.param.match * 100 + 0.5f));
                         });

TEST(CanvasScalerModes, ExpandShrinkAndConstant)
{
    engine::Runtime runtime;
    auto& object = engine::GameObject::Create("Canvas");
    auto& scaler = object.AddComponent<engine::CanvasScaler>();
    scaler.SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    // The ratios are 1920/1080 for the width and 1080/1920 for the height. Expand takes the
    // smaller and Shrink the larger.
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor(1920, 1080), 1080.0f / 1920.0f);
    scaler.SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Shrink);
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor(1920, 1080), 1920.0f / 1080.0f);
    scaler.SetUiScaleMode(engine::CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler.SetScaleFactor(2);
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor(100, 100), 2);
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor(0, 0), 2);
    scaler.SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor(0, 0), 1); // a minimised window must not divide by zero
}

} // namespace
