/*
 * Shifts an object each frame along its own rotated axes.
 */
#include "framework/ui/effects/Move.hpp"

#include "engine/core/Time.hpp"
#include "engine/ui/RectTransform.hpp"

#include <cmath>
#include <numbers>

namespace fw {

void Move::Update()
{
    const float dt = engine::Time::deltaTime();
    auto& rt = engine::RectTransform::Of(gameObject());
    // Local axes: the step turns with the object's rotation.
    const float a = rt.localRotation() * std::numbers::pi_v<float> / 180.0f;
    const float dx = speed.x * dt;
    const float dy = speed.y * dt;
    // Standard 2D rotation by a: at 90 degrees, speed (10, 0) and dt 0.1 give a step of about (0,
    // 1).
    const engine::Vector2 step{dx * std::cos(a) - dy * std::sin(a), dx * std::sin(a) + dy * std::cos(a)};
    rt.SetLocalPosition(rt.localPosition() + step);
}

} // namespace fw
