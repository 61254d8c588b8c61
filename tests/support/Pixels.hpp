#pragma once

// Pixel checks on a written screenshot: what a player would see at a known place, so a
// screenshot test fails when the screen draws wrong and not only when no file appears.

#include "engine/core/Screen.hpp"
#include "engine/render/Picture.hpp"
#include "engine/ui/Color.hpp"

#include <gtest/gtest.h>

#include <algorithm>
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

} // namespace tests
