/*
 * Float arithmetic on 2D pairs, passed and returned by value; only += and -= change an operand.
 * Distance and Lerp are built on these operators. Length and Distance call std::sqrt and so are
 * not constexpr, unlike the rest.
 */
#pragma once

#include <cmath>

namespace engine {

/// A 2D point or direction in canvas units (y up, as the UI's world space).
struct Vector2
{
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float px, float py) : x(px), y(py) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 half() { return {0.5f, 0.5f}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    /// Component-wise product (Unity's Vector2.Scale).
    constexpr Vector2 operator*(Vector2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    // Compares both floats exactly, with no tolerance; a NaN component makes a vector unequal to
    // itself.
    constexpr bool operator==(const Vector2&) const = default;

    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
    // t is not clamped: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
    [[nodiscard]] static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    [[nodiscard]] static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
};

} // namespace engine
