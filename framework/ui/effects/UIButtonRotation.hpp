#pragma once

#include "framework/ui/effects/UIButtonTween.hpp"

namespace fw {

/// Press feedback: turns the target by the Euler rotation `hover` from its rest rotation while
/// hovered and by `pressed` while held; back to rest on leave and release (z acts on the flat UI).
class UIButtonRotation : public UIButtonTween<UIButtonRotation, float>
{
public:
    engine::Handle<engine::RectTransform> tweenTarget;
    Vector3 hover{0, 0, 0};
    Vector3 pressed{0, 0, 0};
    float duration = 0.2f;
    Vector3 mRot{0, 0, 0};
    bool mStarted = false;

private:
    friend UIButtonTween;
    static constexpr PropertyTween::Property kProperty = PropertyTween::Property::Rotation;
    static constexpr bool kFromRest = true;
    Vector3& Rest() { return mRot; }
    static float Read(const engine::RectTransform& rt) { return rt.localRotation(); }
    static void Apply(engine::RectTransform& rt, const float& degrees) { rt.SetLocalRotation(degrees); }
    static Vector3 ToVector3(const float& degrees) { return {0, 0, degrees}; }
    // The flat UI turns only about the screen normal: the rest rotation followed by the
    // Euler rotation is the rest angle plus the z angle.
    static float FromVector3(Vector3 euler) { return euler.z; }
};

} // namespace fw
