#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/ui/Vector3.hpp"

namespace fw {

/// Press feedback: scales the target to `hover` while the pointer is over the button and to
/// `pressed` while it is held (absolute scales), back to the rest scale on leave and release.
class UIButtonScale : public engine::Cloneable<UIButtonScale, engine::Behaviour>,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler
{
public:
    engine::Handle<engine::RectTransform> tweenTarget;
    Vector3 hover{1, 1, 1};
    Vector3 pressed{0.95f, 0.95f, 0.95f};
    float duration = 0.1f;
    Vector3 mScale{1, 1, 1};
    bool mStarted = false;

    void Start() override;
    void OnDisable() override;
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;
    void RemapReferences(const engine::CloneMap& map) override { tweenTarget = map.Map(tweenTarget); }

private:
    void TweenTo(Vector3 scale);
};

} // namespace fw
