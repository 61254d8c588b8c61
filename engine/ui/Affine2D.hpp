/*
 * Holds a 2D transform as six floats, with builders for the basic transforms, composition,
 * inversion, and mapping of points and vectors. Points take the translation, vectors do not. In a
 * product the right-hand transform acts first, so TRS scales, then rotates, then translates.
 */
#pragma once

#include "engine/ui/Vector2.hpp"

#include <cmath>
#include <numbers>

namespace engine {

/// A 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2D
{
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    [[nodiscard]] static Affine2D Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    [[nodiscard]] static Affine2D Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    /// Counter-clockwise by `degrees` in a y-up space (Unity's z rotation).
    [[nodiscard]] static Affine2D Rotation(float degrees)
    {
        // For 90 degrees the result is about {0, 1, -1, 0}, which takes (1, 0) to (0, 1).
        float r = degrees * std::numbers::pi_v<float> / 180.0f;
        float cs = std::cos(r);
        float sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    /// Translate * Rotate * Scale, the usual local-to-parent order.
    [[nodiscard]] static Affine2D TRS(Vector2 t, float degrees, Vector2 s)
    {
        return Translation(t) * Rotation(degrees) * Scale(s);
    }

    [[nodiscard]] Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    [[nodiscard]] Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    [[nodiscard]] float Determinant() const { return a * d - b * c; }
    [[nodiscard]] Affine2D Inverse() const
    {
        float det = Determinant();
        if (det == 0) {
            // A scale of 0 on either axis cannot be undone; the all-zero result maps every point
            // to the origin instead of dividing by zero.
            return {0, 0, 0, 0, 0, 0};
        }
        float inv = 1.0f / det;
        Affine2D r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
        // The inverse offset is the old one sent through the inverted linear part and negated:
        // scale 2 with tx 10 gives a = 0.5 and tx = -5, so 16 maps back to 3.
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
    Affine2D operator*(const Affine2D& o) const
    {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
};

} // namespace engine
