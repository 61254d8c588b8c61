#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The game's random numbers, seedable for tests.
class Random
{
public:
    /// Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Uniform in [min, max].
    static float Range(float min, float max);
    /// Uniform in [0, 1].
    static float Value();
    static void Seed(std::uint64_t seed);
};

} // namespace engine
