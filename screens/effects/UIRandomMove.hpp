#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Screen.hpp"
#include "framework/ui/effects/RangeFloat.hpp"
#include "framework/ui/Vector3.hpp"

namespace game {

/// A decoration that drifts: legs in straight lines to random points within `Radius` of
/// where it started, at `Speed` units a second, growing or shrinking on the way.
class UIRandomMove : public engine::Cloneable<UIRandomMove, engine::Behaviour>
{
public:
    float Radius = 10;
    /// How close counts as arrived.
    float offset = 0.1f;
    float Speed = 1;
    fw::RangeFloat RandomScaleFactor{0.8f, 1.2f};

    fw::Vector3 originPos;
    fw::Vector3 startPos;
    fw::Vector3 destination;
    fw::Vector3 originScale;
    fw::Vector3 targetScale;
    engine::Rect rect;
    float distance = 0;
    float Timer = 0;

    void Start() override;
    void Update() override;

private:
    void NextLeg(const fw::Vector3& position);
};

} // namespace game
