#include "play/Theme.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double Luminance(const engine::Color& c)
{
    auto channel = [](float v) { return v <= 0.03928f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(const engine::Color& a, const engine::Color& b)
{
    double la = Luminance(a);
    double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every digit must stay legible on every background a cell can take, and the
// backgrounds must be told apart from the plain cell.
TEST(ThemeTest, DigitsAreLegibleOnEveryCellBackground)
{
    for (const auto& theme : game::Theme::Defaults()) {
        SCOPED_TRACE(theme.name);
        const engine::Color backgrounds[] = {theme.boxNormalColor, theme.boxSelectedColor, theme.boxHighlight,
                                             theme.boxWithWorngNum};
        for (const auto& bg : backgrounds) {
            EXPECT_GE(Contrast(theme.defultNumColor, bg), 4.5);
            EXPECT_GE(Contrast(theme.rightNumColor, bg), 4.5);
            EXPECT_GE(Contrast(theme.wroungNumColor, bg), 4.5);
        }
        EXPECT_GE(Contrast(theme.mutedColor, theme.pageColor), 4.5);
        EXPECT_GE(Contrast(theme.accentColor, theme.boxNormalColor), 3.0) << "pad digits and icons";
        for (const auto& bg : {theme.boxSelectedColor, theme.boxHighlight, theme.boxWithWorngNum}) {
            EXPECT_GE(Contrast(bg, theme.boxNormalColor), 1.12);
        }
        EXPECT_GE(Contrast(theme.boxSelectedColor, theme.boxHighlight), 1.12) << "selection stands out of its area";
        // Right and wrong digits differ in more than hue (wrong ones are also underlined).
        EXPECT_NE(theme.rightNumColor.ToHex(), theme.wroungNumColor.ToHex());
    }
}

} // namespace
