/*
 * Turns a rect to angles counted from its rest rotation as pointer events arrive. Start stores the
 * rest angle once, and the handlers send TweenTo an end angle in degrees. A new event replaces the
 * running turn, and disabling in mid-turn restores the rest angle.
 */
#include "framework/ui/UIButtonRotation.hpp"

#include "framework/ui/PropertyTween.hpp"

namespace fw {

void UIButtonRotation::Start()
{
    if (mStarted) {
        return;
    }
    if (!tweenTarget) {
        tweenTarget = &engine::RectTransform::Of(gameObject());
    }
    mRot = {0, 0, tweenTarget->localRotation()};
    mStarted = true;
}

void UIButtonRotation::TweenTo(float degrees)
{
    if (!mStarted) {
        Start();
    }
    engine::RectTransform* rt = tweenTarget.Get();
    if (!rt) {
        return;
    }
    // The lambdas outlive this call, so they keep a handle they can test at each step.
    engine::Handle<engine::RectTransform> h(rt);
    PropertyTween::To<float>(
        *rt, PropertyTween::Property::Rotation, [h] { return h ? h->localRotation() : 0.0f; },
        [h](const float& v) {
            if (h) {
                h->SetLocalRotation(v);
            }
        },
        degrees, duration);
}

void UIButtonRotation::OnDisable()
{
    engine::RectTransform* rt = tweenTarget.Get();
    if (!mStarted || !rt) {
        return;
    }
    if (PropertyTween::IsRunning(*rt, PropertyTween::Property::Rotation)) {
        rt->SetLocalRotation(mRot.z);
        PropertyTween::Kill(*rt, PropertyTween::Property::Rotation);
    }
}

// The flat UI turns only about the screen normal: the rest rotation followed by the
// Euler rotation is the rest angle plus the z angle.
void UIButtonRotation::OnPointerEnter(engine::PointerEventData&)
{
    TweenTo(mRot.z + hover.z);
}

void UIButtonRotation::OnPointerExit(engine::PointerEventData&)
{
    TweenTo(mRot.z);
}

void UIButtonRotation::OnPointerDown(engine::PointerEventData&)
{
    // Takes the place of the hover turn and does not add to it: rest 30, hover 10 and pressed 5 go
    // to 40, then 35.
    TweenTo(mRot.z + pressed.z);
}

void UIButtonRotation::OnPointerUp(engine::PointerEventData&)
{
    TweenTo(mRot.z);
}

} // namespace fw
