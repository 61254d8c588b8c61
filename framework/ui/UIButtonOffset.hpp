#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/ui/Vector3.hpp"

namespace fw {

/// Press feedback: moves the target by `hover` from its rest position while hovered and by
/// `pressed` while held; back to the rest position on leave and release.
class UIButtonOffset : public engine::Cloneable<UIButtonOffset, engine::Behaviour>,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler
{
public:
    engine::Handle<engine::RectTransform> tweenTarget;
    Vector3 hover{0, 0, 0};
    Vector3 pressed{2, -2, 0};
    float duration = 0.2f;
    Vector3 mPos{0, 0, 0};
    bool mStarted = false;

    void Start() override;
    void OnDisable() override;
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;
    void RemapReferences(const engine::CloneMap& map) override { tweenTarget = map.Map(tweenTarget); }

private:
    void TweenTo(Vector3 position);
};

} // namespace fw
