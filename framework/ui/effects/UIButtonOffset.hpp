#pragma once

#include "framework/ui/effects/UIButtonTween.hpp"

namespace fw {

/// Press feedback: moves the target by `hover` from its rest position while hovered and by
/// `pressed` while held; back to the rest position on leave and release.
class UIButtonOffset : public UIButtonTween<UIButtonOffset, engine::Vector2>
{
public:
    engine::Handle<engine::RectTransform> tweenTarget;
    Vector3 hover{0, 0, 0};
    Vector3 pressed{2, -2, 0};
    float duration = 0.2f;
    Vector3 mPos{0, 0, 0};
    bool mStarted = false;

private:
    friend UIButtonTween;
    static constexpr PropertyTween::Property kProperty = PropertyTween::Property::Position;
    static constexpr bool kFromRest = true;
    Vector3& Rest() { return mPos; }
    static engine::Vector2 Read(const engine::RectTransform& rt) { return rt.localPosition(); }
    static void Apply(engine::RectTransform& rt, const engine::Vector2& pos) { rt.SetLocalPosition(pos); }
    static Vector3 ToVector3(const engine::Vector2& position) { return {position.x, position.y, 0}; }
    static engine::Vector2 FromVector3(Vector3 position) { return {position.x, position.y}; }
};

} // namespace fw
