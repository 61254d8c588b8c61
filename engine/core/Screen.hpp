#pragma once

namespace engine {

struct Rect
{
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    [[nodiscard]] bool Contains(float px, float py) const
    {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    bool operator==(const Rect&) const = default;
};

/// The drawable surface in pixels and the part of it that is safe from notches.
class Screen
{
public:
    [[nodiscard]] static int width();
    [[nodiscard]] static int height();
    [[nodiscard]] static Rect safeArea();
    [[nodiscard]] static float dpiScale();
    /// Backends (and tests) report the surface size; the safe area defaults to all of it.
    static void SetSize(int width, int height, float dpiScale = 1.0f);
    static void SetSafeArea(const Rect& area);
    /// Counts size changes, so cached layouts can tell that they are stale.
    [[nodiscard]] static unsigned Version();
};

} // namespace engine
