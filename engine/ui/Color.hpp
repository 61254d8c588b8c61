#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// An RGBA colour with float channels in 0..1 (not premultiplied).
struct Color
{
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float cr, float cg, float cb, float ca = 1) : r(cr), g(cg), b(cb), a(ca) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    /// "#RRGGBB" or "#RRGGBBAA" (the '#' optional); nullopt for anything else.
    [[nodiscard]] static std::optional<Color> TryParse(std::string_view hex);
    /// Like TryParse; a malformed value logs a warning and gives opaque magenta so it shows.
    [[nodiscard]] static Color FromHex(std::string_view hex);
    /// "#RRGGBBAA".
    [[nodiscard]] std::string ToHex() const;

    [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    [[nodiscard]] static constexpr Color Lerp(Color x, Color y, float t)
    {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
};

} // namespace engine
