#include "play/Theme.hpp"
#include "play/ThemePainter.hpp"
#include "tests/support/Contrast.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using tests::ContrastRatio;
using tests::Luminance;

// Every digit must stay legible on every background a cell can take, and the
// backgrounds must be told apart from the plain cell.
TEST(ThemeTest, DigitsAreLegibleOnEveryCellBackground)
{
    for (const auto& theme : game::Theme::Defaults()) {
        SCOPED_TRACE(theme.name);
        const engine::Color backgrounds[] = {theme.boxNormalColor, theme.boxSelectedColor, theme.boxHighlight,
                                             theme.boxWithWorngNum};
        for (const auto& bg : backgrounds) {
            EXPECT_GE(ContrastRatio(theme.defultNumColor, bg), 4.5);
            EXPECT_GE(ContrastRatio(theme.rightNumColor, bg), 4.5);
            EXPECT_GE(ContrastRatio(theme.wroungNumColor, bg), 4.5);
        }
        EXPECT_GE(ContrastRatio(theme.mutedColor, theme.pageColor), 4.5);
        EXPECT_GE(ContrastRatio(theme.accentColor, theme.boxNormalColor), 4.5) << "icons on the keys";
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
                EXPECT_GE(ContrastRatio(theme.Of(pair.label), theme.Of(surface)), 4.5);
            }
        }
        // Icons need 3:1: a rating's filled stars on the card.
        EXPECT_GE(ContrastRatio(theme.Of(ThemeRole::Rating), theme.Of(ThemeRole::Card)), 3.0) << theme.name;
        // A dark theme is dark all over: page, cards and the toast.
        if (theme.name == "Dark") {
            for (ThemeRole surface : {ThemeRole::Page, ThemeRole::Card, ThemeRole::Toast, ThemeRole::AccentSoft}) {
                EXPECT_LT(Luminance(theme.Of(surface)), 0.1) << static_cast<int>(surface);
            }
        }
    }
}

// A dialog card stands off what its backdrop dims (the page, or the board's cells and the cards
// a dialog often covers) at 3:1 at its rim, in every theme: by its fill where that is enough,
// else by its outline (a black card on a page dimmed to black has no edge of its own).
TEST(ThemeTest, DialogCardsStandOffTheDimmedPage)
{
    for (const auto& theme : game::Theme::Defaults()) {
        const bool outlined = theme.cardEdgeColor.a > 0;
        const engine::Color rim = outlined ? theme.cardEdgeColor : theme.cardColor;
        for (const engine::Color under : {theme.pageColor, theme.cardColor}) {
            SCOPED_TRACE(theme.name + " over " + under.ToHex());
            const engine::Color dimmed = engine::Color::Lerp(under, theme.backdropColor.WithAlpha(1), theme.backdropColor.a);
            EXPECT_GE(ContrastRatio(rim, dimmed), 3.0);
        }
        if (outlined) {
            EXPECT_EQ(theme.cardEdgeColor.a, 1.0f) << theme.name << ": a see-through outline takes the page's colour";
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

// Colour vision as protanopes and deuteranopes have it (Machado, Oliveira and Fernandes 2009,
// full severity), applied in linear RGB.
engine::Color Simulate(const engine::Color& c, const double (*m)[3])
{
    auto toLinear = [](float v) { return v <= 0.04045f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    auto toSrgb = [](double v) {
        v = std::clamp(v, 0.0, 1.0);
        return static_cast<float>(v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055);
    };
    const double rgb[3] = {toLinear(c.r), toLinear(c.g), toLinear(c.b)};
    double out[3];
    for (int i = 0; i < 3; ++i) {
        out[i] = m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2];
    }
    return {toSrgb(out[0]), toSrgb(out[1]), toSrgb(out[2]), c.a};
}

constexpr double kNormal[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
constexpr double kProtanopia[3][3] = {
    {0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}};
constexpr double kDeuteranopia[3][3] = {
    {0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};

// The accessible themes keep the selected, highlighted and wrong cells apart by lightness, so
// they read the same with red-green colour blindness; the digits stay legible on all of them.
TEST(ThemeTest, AccessibleThemesHoldUnderSimulatedColourBlindness)
{
    struct Vision
    {
        const char* name;
        const double (*matrix)[3];
    };
    const Vision visions[] = {{"normal", kNormal}, {"protanopia", kProtanopia}, {"deuteranopia", kDeuteranopia}};
    int checked = 0;
    for (const auto& theme : game::Theme::Defaults()) {
        if (theme.name != "ColourSafe" && theme.name != "HighContrast") {
            continue;
        }
        ++checked;
        for (const Vision& v : visions) {
            SCOPED_TRACE(theme.name + " with " + v.name);
            auto seen = [&](const engine::Color& c) { return Simulate(c, v.matrix); };
            const engine::Color backgrounds[] = {seen(theme.boxNormalColor), seen(theme.boxSelectedColor),
                                                 seen(theme.boxHighlight), seen(theme.boxWithWorngNum)};
            for (std::size_t i = 0; i < 4; ++i) {
                for (std::size_t j = i + 1; j < 4; ++j) {
                    EXPECT_GE(ContrastRatio(backgrounds[i], backgrounds[j]), 1.25) << "backgrounds " << i << " and " << j;
                }
                for (const auto& digit : {theme.defultNumColor, theme.rightNumColor, theme.wroungNumColor}) {
                    EXPECT_GE(ContrastRatio(seen(digit), backgrounds[i]), 4.5) << digit.ToHex() << " on background " << i;
                }
            }
            EXPECT_GE(ContrastRatio(seen(theme.errorColor), seen(theme.boxNormalColor)), 3.0) << "error marks";
            EXPECT_GE(ContrastRatio(seen(theme.accentColor), seen(theme.boxNormalColor)), 3.0) << "accent marks";
        }
    }
    EXPECT_EQ(checked, 2) << "both accessible themes are in the list";
}

// Every theme, seen with normal vision and with red-green colour blindness: the highlighted
// area and identical digits stand off the plain cells at a glance, the selection further
// still, and the pad's digits (accent labels on the keys, a held key in the selection's
// colour) keep 4.5:1. A selected cell whose background an error takes shows its selection as
// a frame in the deeper accent, which must read on the error tint.
TEST(ThemeTest, HighlightsReadAtAGlanceInEveryTheme)
{
    const std::pair<const char*, const double (*)[3]> visions[] = {
        {"normal", kNormal}, {"protanopia", kProtanopia}, {"deuteranopia", kDeuteranopia}};
    for (const auto& theme : game::Theme::Defaults()) {
        for (const auto& [vision, matrix] : visions) {
            SCOPED_TRACE(theme.name + " with " + vision);
            auto seen = [&](const engine::Color& c) { return Simulate(c, matrix); };
            const engine::Color cell = seen(theme.boxNormalColor);
            const double highlight = ContrastRatio(seen(theme.boxHighlight), cell);
            const double selected = ContrastRatio(seen(theme.boxSelectedColor), cell);
            EXPECT_GE(highlight, 1.3) << "area and identical-number highlight";
            EXPECT_GE(ContrastRatio(seen(theme.boxWithWorngNum), cell), 1.3) << "wrong-cell tint";
            EXPECT_GE(selected, 1.3 * highlight / 1.1) << "the selection is stronger than the highlight";
            EXPECT_GE(ContrastRatio(seen(theme.boxSelectedColor), seen(theme.boxHighlight)), 1.2)
                << "the selection stands out of its area";
            for (const auto& key : {theme.boxNormalColor, theme.boxSelectedColor}) {
                EXPECT_GE(ContrastRatio(seen(theme.accentTextColor), seen(key)), 4.5) << "pad digit on " << key.ToHex();
            }
            EXPECT_GE(ContrastRatio(seen(theme.accentTextColor), seen(theme.boxWithWorngNum)), 3.0) << "selection frame";
        }
    }
}

} // namespace
