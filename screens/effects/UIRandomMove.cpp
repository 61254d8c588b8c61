/*
 * Moves and scales an object from leg to leg without end. Update advances a timer and interpolates
 * between the leg's two ends; on arrival, NextLeg picks a new target around the fixed origin, so
 * the object does not wander off over time. Start leaves the distance at zero, which makes the
 * first Update choose the first leg.
 */
#include "screens/effects/UIRandomMove.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

float Length(const fw::Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

fw::Vector3 Lerp(const fw::Vector3& a, const fw::Vector3& b, float t) { return a + (b - a) * t; }

} // namespace

void UIRandomMove::Start()
{
    auto& rt = engine::RectTransform::Of(gameObject());
    const engine::Vector2 p = rt.localPosition();
    originPos = startPos = destination = {p.x, p.y, 0};
    const engine::Vector2 s = rt.localScale();
    originScale = targetScale = {s.x, s.y, 1};
    rect = rt.rect();
}

void UIRandomMove::NextLeg(const fw::Vector3& position)
{
    startPos = position;
    // Uniform inside the circle: the square root keeps points from bunching at the centre.
    const float angle = engine::Random::Range(0.0f, 6.2831853f);
    // With a radius of 10, a random value of 0.25 gives r = 5, and the circle within 5 holds just
    // that quarter of the area.
    const float r = Radius * std::sqrt(engine::Random::Value());
    destination = originPos + fw::Vector3{r * std::cos(angle), r * std::sin(angle), 0};
    destination.z = position.z;
    distance = Length(destination - startPos);
    // Taken from the original scale, not the current one, so the factors do not multiply up over
    // many legs.
    targetScale = originScale * RandomScaleFactor.Random();
    targetScale.z = originScale.z;
    Timer = 0;
}

void UIRandomMove::Update()
{
    auto& rt = engine::RectTransform::Of(gameObject());
    const engine::Vector2 p = rt.localPosition();
    const fw::Vector3 position{p.x, p.y, destination.z};
    // The tests for distance and speed also keep the division below away from zero.
    if (Length(destination - position) >= offset && distance > 0 && Speed > 0) {
        Timer += engine::Time::deltaTime();
        // Distance over speed is the leg's duration: 20 units at speed 5 take 4 seconds, so t is
        // 0.25 after one. The clamp stops a long frame from overshooting.
        const float t = std::clamp(Timer / (distance / Speed), 0.0f, 1.0f);
        const fw::Vector3 next = Lerp(startPos, destination, t);
        rt.SetLocalPosition({next.x, next.y});
        const engine::Vector2 s = rt.localScale();
        // Blends from the current scale, not the leg's first one, so the change is not linear in
        // t.
        const fw::Vector3 scale = Lerp({s.x, s.y, 1}, targetScale, t);
        rt.SetLocalScale(engine::Vector2{scale.x, scale.y});
        return;
    }
    NextLeg(position);
}

} // namespace game
