#pragma once

namespace fw {

/// A float range [min, max) (random scale factors of the effects).
class RangeFloat
{
public:
    float min = 0;
    float max = 0;

    constexpr RangeFloat() = default;
    constexpr RangeFloat(float minValue, float maxValue) : min(minValue), max(maxValue) {}

    /// min <= value < max.
    [[nodiscard]] constexpr bool InsideRange(float value) const { return value >= min && value < max; }
    /// A uniformly drawn value between min and max (engine::Random).
    [[nodiscard]] float Random() const;
};

} // namespace fw
