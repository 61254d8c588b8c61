#include "play/Theme.hpp"
#include "play/ThemePainter.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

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

// Every label role stays legible on every surface it is put on, in every theme.
TEST(ThemeTest, LabelsKeepTheirContrastOnEverySurface)
{
    using game::ThemeRole;
    struct Pair
    {
        ThemeRole label;
        std::vector<ThemeRole> surfaces;
    };
    const std::vector<ThemeRole> plain = {ThemeRole::Page, ThemeRole::Card, ThemeRole::AccentSoft, ThemeRole::Highlight};
    const Pair pairs[] = {
        {ThemeRole::Text, plain},
        {ThemeRole::SecondaryText, plain},
        {ThemeRole::AccentText, plain},
        {ThemeRole::ErrorText, {ThemeRole::Page, ThemeRole::Card, ThemeRole::ErrorSoft}},
        {ThemeRole::OnAccent, {ThemeRole::Button}},
        {ThemeRole::ToastText, {ThemeRole::Toast}},
    };
    for (const auto& theme : game::Theme::Defaults()) {
        for (const Pair& pair : pairs) {
            for (ThemeRole surface : pair.surfaces) {
                SCOPED_TRACE(theme.name + " label " + std::to_string(static_cast<int>(pair.label)) + " on " +
                             std::to_string(static_cast<int>(surface)));
                EXPECT_GE(Contrast(theme.Of(pair.label), theme.Of(surface)), 4.5);
            }
        }
        // A dark theme is dark all over: page, cards and the toast.
        if (theme.name == "Dark") {
            for (ThemeRole surface : {ThemeRole::Page, ThemeRole::Card, ThemeRole::Toast, ThemeRole::AccentSoft}) {
                EXPECT_LT(Luminance(theme.Of(surface)), 0.1) << static_cast<int>(surface);
            }
        }
    }
}

TEST(ThemeTest, ThePainterTranslatesTheLightPaletteByRole)
{
    const auto themes = game::Theme::Defaults();
    const game::Theme& light = themes[0];
    const game::Theme& dark = themes[1];
    struct Case
    {
        const char* authored;
        bool isText;
        const game::Theme* theme;
        engine::Color expected;
    };
    const Case cases[] = {
        {"#F4F6FA", false, &dark, dark.pageColor},
        {"#FFFFFF", false, &dark, dark.cardColor},
        {"#FFFFFF", true, &dark, dark.onAccentColor},  // a label on a filled button
        {"#2F6FDE", false, &dark, dark.buttonColor},
        {"#2F6FDE", true, &light, light.accentTextColor}, // accent labels keep 4.5:1 even in the light theme
        {"#1B2232", true, &dark, dark.textColor},
        {"#5C667A", true, &dark, dark.mutedColor},
        {"#0E1320A6", false, &dark, dark.backdropColor.WithAlpha(0xA6 / 255.0f)}, // alpha kept
        {"#F5B731", false, &dark, engine::Color::FromHex("#F5B731")},             // outside the palette
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.authored) + (c.isText ? " text" : " shape") + " in " + c.theme->name);
        EXPECT_EQ(game::ThemePainter::Translate(engine::Color::FromHex(c.authored), c.isText, *c.theme).ToHex(),
                  c.expected.ToHex());
    }
}

} // namespace
