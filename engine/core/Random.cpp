/*
 * Draws from one Mersenne Twister engine shared by the whole process, seeded from the system's
 * random device until Seed resets it.
 */
#include "engine/core/Random.hpp"

namespace engine {
namespace {

std::mt19937_64& Engine()
{
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

} // namespace

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The distribution includes both ends, hence the -1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Engine());
}

float Random::Range(float min, float max)
{
    if (max <= min) {
        return min;
    }
    std::uniform_real_distribution<float> dist(min, max);
    return dist(Engine());
}

float Random::Value() { return Range(0.0f, 1.0f); }

void Random::Seed(std::uint64_t seed) { Engine().seed(seed); }

} // namespace engine
