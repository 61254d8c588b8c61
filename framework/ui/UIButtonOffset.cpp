/*
 * Slides a rect between its rest position and offsets from it as pointer events arrive. The rest
 * position is captured once, and the handlers all pass an absolute end point to TweenTo.
 * PropertyTween replaces the running motion each time.
 */
#include "framework/ui/UIButtonOffset.hpp"

#include "framework/ui/PropertyTween.hpp"

namespace fw {

void UIButtonOffset::Start()
{
    // TweenTo may have run this already; a second capture in mid-motion would take a displaced
    // position as rest.
    if (mStarted) {
        return;
    }
    if (!tweenTarget) {
        tweenTarget = &engine::RectTransform::Of(gameObject());
    }
    const engine::Vector2 p = tweenTarget->localPosition();
    mPos = {p.x, p.y, 0};
    mStarted = true;
}

void UIButtonOffset::TweenTo(Vector3 position)
{
    if (!mStarted) {
        Start();
    }
    engine::RectTransform* rt = tweenTarget.Get();
    if (!rt) {
        return;
    }
    engine::Handle<engine::RectTransform> h(rt);
    PropertyTween::To<engine::Vector2>(
        *rt, PropertyTween::Property::Position, [h] { return h ? h->localPosition() : engine::Vector2{}; },
        [h](const engine::Vector2& v) {
            if (h) {
                h->SetLocalPosition(v);
            }
        },
        engine::Vector2{position.x, position.y}, duration);
}

void UIButtonOffset::OnDisable()
{
    engine::RectTransform* rt = tweenTarget.Get();
    if (!mStarted || !rt) {
        return;
    }
    if (PropertyTween::IsRunning(*rt, PropertyTween::Property::Position)) {
        rt->SetLocalPosition({mPos.x, mPos.y});
        PropertyTween::Kill(*rt, PropertyTween::Property::Position);
    }
}

void UIButtonOffset::OnPointerEnter(engine::PointerEventData&)
{
    TweenTo(mPos + hover);
}

void UIButtonOffset::OnPointerExit(engine::PointerEventData&)
{
    TweenTo(mPos);
}

void UIButtonOffset::OnPointerDown(engine::PointerEventData&)
{
    // Measured from rest, not from the hovered place: rest (10, 20) with the default pressed (2,
    // -2) ends at (12, 18).
    TweenTo(mPos + pressed);
}

void UIButtonOffset::OnPointerUp(engine::PointerEventData&)
{
    TweenTo(mPos);
}

} // namespace fw
