#pragma once

// Pixel checks on a written screenshot: what a player would see at a known place, so a
// screenshot test fails when the screen draws wrong and not only when no file appears.

#include "engine/core/Screen.hpp"
#include "engine/render/Picture.hpp"
#include "engine/ui/Color.hpp"
#include "tests/support/Contrast.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

namespace tests {

/// The colour as "#RRGGBB", for failure messages.
inline std::string Hex(int r, int g, int b)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", r & 255, g & 255, b & 255);
    return text;
}

inline int Channel(float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

/// Whether the pixel at (x, y) is `colour`, each channel within `tolerance` of 255.
inline ::testing::AssertionResult PixelIs(const engine::render::Picture& picture, int x, int y, engine::Color colour,
                                          int tolerance = 6)
{
    if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) {
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is outside the picture";
    }
    const auto* p = &picture.pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width()) +
                                       static_cast<std::size_t>(x)) * 4];
    const int want[3] = {Channel(colour.r), Channel(colour.g), Channel(colour.b)};
    for (int c = 0; c < 3; ++c) {
        if (std::abs(p[c] - want[c]) > tolerance) {
            return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is " << Hex(p[0], p[1], p[2])
                                                 << ", not " << Hex(want[0], want[1], want[2]);
        }
    }
    return ::testing::AssertionSuccess();
}

/// Whether at least `minimum` pixels inside `area` are `colour` (a digit's strokes, a label).
inline ::testing::AssertionResult AreaHas(const engine::render::Picture& picture, const engine::Rect& area,
                                          engine::Color colour, int minimum = 20, int tolerance = 12)
{
    int found = 0;
    const int x0 = std::max(0, static_cast<int>(area.x));
    const int y0 = std::max(0, static_cast<int>(area.y));
    const int x1 = std::min(picture.width(), static_cast<int>(area.x + area.width));
    const int y1 = std::min(picture.height(), static_cast<int>(area.y + area.height));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            found += PixelIs(picture, x, y, colour, tolerance) ? 1 : 0;
        }
    }
    if (found >= minimum) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << found << " pixels of " << Hex(Channel(colour.r), Channel(colour.g), Channel(colour.b))
                                         << " in (" << area.x << ", " << area.y << ", " << area.width << "x"
                                         << area.height << "), wanted " << minimum;
}

/// The pixel's colour, 0..255 per channel (the point clamped into the picture).
inline std::array<int, 3> PixelAt(const engine::render::Picture& picture, int x, int y)
{
    x = std::clamp(x, 0, picture.width() - 1);
    y = std::clamp(y, 0, picture.height() - 1);
    const auto* p = &picture.pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width()) +
                                       static_cast<std::size_t>(x)) * 4];
    return {p[0], p[1], p[2]};
}

/// The contrast ratio of two pixels (see ContrastRatio).
inline double ContrastOf(const std::array<int, 3>& a, const std::array<int, 3>& b)
{
    auto colour = [](const std::array<int, 3>& c) {
        return engine::Color(static_cast<float>(c[0]) / 255, static_cast<float>(c[1]) / 255, static_cast<float>(c[2]) / 255);
    };
    return ContrastRatio(colour(a), colour(b));
}

/// Whether a card's rim stands off what lies just outside it by at least `ratio`, at the middle
/// of each side: the strongest of the card's outer four pixels (its fill, or an outline where it
/// has one) against the pixel 8 px outside.
inline ::testing::AssertionResult RimStandsOff(const engine::render::Picture& picture, const engine::Rect& card,
                                               double ratio = 3.0)
{
    const int left = static_cast<int>(std::lround(card.x));
    const int top = static_cast<int>(std::lround(card.y));
    const int right = static_cast<int>(std::lround(card.x + card.width)) - 1;
    const int bottom = static_cast<int>(std::lround(card.y + card.height)) - 1;
    const int midX = (left + right) / 2;
    const int midY = (top + bottom) / 2;
    struct Side
    {
        const char* name;
        int x, y, dx, dy; // the rim's outermost pixel and the way out
    };
    const Side sides[] = {{"left", left, midY, -1, 0}, {"right", right, midY, 1, 0}, {"top", midX, top, 0, -1},
                          {"bottom", midX, bottom, 0, 1}};
    std::ostringstream faults;
    for (const Side& side : sides) {
        const auto outside = PixelAt(picture, side.x + side.dx * 8, side.y + side.dy * 8);
        double best = 1;
        std::array<int, 3> rim{};
        for (int in = 0; in < 4; ++in) {
            const auto inside = PixelAt(picture, side.x - side.dx * in, side.y - side.dy * in);
            if (const double c = ContrastOf(inside, outside); c > best) {
                best = c;
                rim = inside;
            }
        }
        if (best < ratio) {
            faults << side.name << " rim " << Hex(rim[0], rim[1], rim[2]) << " against " << Hex(outside[0], outside[1], outside[2])
                   << " outside is " << best << ":1; ";
        }
    }
    if (faults.str().empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << faults.str() << "wanted " << ratio << ":1";
}

/// Whether a dialog's card is centred across the window and lies inside it with `margin` px
/// to spare on every side.
inline ::testing::AssertionResult CardSitsInTheWindow(const engine::Rect& card, int width, int height, float margin = 16)
{
    const float centre = card.x + card.width / 2;
    if (std::abs(centre - static_cast<float>(width) / 2) > 2) {
        return ::testing::AssertionFailure() << "the card's centre is at x " << centre << " in a window " << width << " wide";
    }
    if (card.x < margin || card.y < margin || card.x + card.width > static_cast<float>(width) - margin ||
        card.y + card.height > static_cast<float>(height) - margin) {
        return ::testing::AssertionFailure() << "the card (" << card.x << ", " << card.y << ", " << card.width << "x"
                                             << card.height << ") reaches the edge of a " << width << "x" << height
                                             << " window";
    }
    return ::testing::AssertionSuccess();
}

} // namespace tests
