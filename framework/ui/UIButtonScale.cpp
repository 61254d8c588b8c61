/*
 * Scales a rect to fixed sizes on hover and press, and back to the scale captured by Start on
 * leave and release. All handlers go through TweenTo, which runs one scale tween per target.
 * Disabling during a tween restores the captured scale.
 */
#include "framework/ui/UIButtonScale.hpp"

#include "framework/ui/PropertyTween.hpp"

namespace fw {

void UIButtonScale::Start()
{
    if (mStarted) {
        return;
    }
    if (!tweenTarget) {
        tweenTarget = &engine::RectTransform::Of(gameObject());
    }
    const engine::Vector2 s = tweenTarget->localScale();
    mScale = {s.x, s.y, 1};
    mStarted = true;
}

void UIButtonScale::TweenTo(Vector3 scale)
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
        *rt, PropertyTween::Property::Scale, [h] { return h ? h->localScale() : engine::Vector2{}; },
        [h](const engine::Vector2& v) {
            if (h) {
                h->SetLocalScale(v);
            }
        },
        engine::Vector2{scale.x, scale.y}, duration);
}

void UIButtonScale::OnDisable()
{
    engine::RectTransform* rt = tweenTarget.Get();
    if (!mStarted || !rt) {
        return;
    }
    if (PropertyTween::IsRunning(*rt, PropertyTween::Property::Scale)) {
        // Kill leaves the value where the tween had got to, so the rest scale must be written too.
        rt->SetLocalScale({mScale.x, mScale.y});
        PropertyTween::Kill(*rt, PropertyTween::Property::Scale);
    }
}

void UIButtonScale::OnPointerEnter(engine::PointerEventData&)
{
    TweenTo(hover);
}

void UIButtonScale::OnPointerExit(engine::PointerEventData&)
{
    TweenTo(mScale);
}

void UIButtonScale::OnPointerDown(engine::PointerEventData&)
{
    // An absolute scale, not a factor: a rect resting at 2 shrinks to 0.95 by default, not to 1.9.
    TweenTo(pressed);
}

void UIButtonScale::OnPointerUp(engine::PointerEventData&)
{
    TweenTo(mScale);
}

} // namespace fw
