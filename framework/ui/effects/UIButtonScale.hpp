#pragma once

#include "framework/ui/effects/UIButtonTween.hpp"

namespace fw {

/// Press feedback: scales the target to `hover` while the pointer is over the button and to
/// `pressed` while it is held (absolute scales), back to the rest scale on leave and release.
class UIButtonScale : public UIButtonTween<UIButtonScale, engine::Vector2>
{
public:
    engine::Handle<engine::RectTransform> tweenTarget;
    Vector3 hover{1, 1, 1};
    Vector3 pressed{0.95f, 0.95f, 0.95f};
    float duration = 0.1f;
    Vector3 mScale{1, 1, 1};
    bool mStarted = false;

private:
    friend UIButtonTween;
    static constexpr PropertyTween::Property kProperty = PropertyTween::Property::Scale;
    static constexpr bool kFromRest = false;
    Vector3& Rest() { return mScale; }
    static engine::Vector2 Read(const engine::RectTransform& rt) { return rt.localScale(); }
    static void Apply(engine::RectTransform& rt, const engine::Vector2& scale) { rt.SetLocalScale(scale); }
    static Vector3 ToVector3(const engine::Vector2& scale) { return {scale.x, scale.y, 1}; }
    static engine::Vector2 FromVector3(Vector3 scale) { return {scale.x, scale.y}; }
};

} // namespace fw
