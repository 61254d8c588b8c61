#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/ui/Vector3.hpp"

namespace fw {

/// Press feedback: turns the target by the Euler rotation `hover` from its rest rotation while
/// hovered and by `pressed` while held; back to rest on leave and release (z acts on the flat UI).
class UIButtonRotation : public engine::Cloneable<UIButtonRotation, engine::Behaviour>,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler
{
public:
    engine::Handle<engine::RectTransform> tweenTarget;
    Vector3 hover{0, 0, 0};
    Vector3 pressed{0, 0, 0};
    float duration = 0.2f;
    Vector3 mRot{0, 0, 0};
    bool mStarted = false;

    void Start() override;
    void OnDisable() override;
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;
    void RemapReferences(const engine::CloneMap& map) override { tweenTarget = map.Map(tweenTarget); }

private:
    void TweenTo(float degrees);
};

} // namespace fw
