#pragma once

// The contrast ratio of the accessibility guidelines (1 to 21), for the tests that hold colours
// and pixels to it.

#include "engine/ui/Color.hpp"

#include <algorithm>
#include <cmath>

namespace tests {

/// Relative luminance of an sRGB colour (alpha ignored).
inline double Luminance(const engine::Color& c)
{
    auto channel = [](float v) { return v <= 0.04045f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

inline double ContrastRatio(const engine::Color& a, const engine::Color& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace tests
