/*
 * Draws a random value by handing both bounds to the engine's generator.
 */
#include "framework/ui/effects/RangeFloat.hpp"

#include "engine/core/Random.hpp"

namespace fw {

float RangeFloat::Random() const
{
    return engine::Random::Range(min, max);
}

} // namespace fw
