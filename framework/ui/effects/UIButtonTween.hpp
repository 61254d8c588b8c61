#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/ui/effects/PropertyTween.hpp"
#include "framework/ui/Vector3.hpp"

namespace fw {

/// Shared machinery of the press-feedback effects (UIButtonScale, UIButtonOffset,
/// UIButtonRotation): the rest value is read at the first start, hover/press/leave/release
/// tween linearly over `duration` to their target (replacing the running tween of the same
/// property), and disabling mid-animation puts the target back at rest.
///
/// The effect keeps its own serialized fields (tweenTarget, hover, pressed, duration, its rest
/// value and mStarted) so that templates register them on the effect's own type. It also
/// gives, for this base only:
///     static constexpr PropertyTween::Property kProperty;  // the animated property
///     static constexpr bool kFromRest;    // hover/pressed are offsets from rest, not absolute
///     Vector3& Rest();                    // its rest field
///     static V Read(const engine::RectTransform&);
///     static void Apply(engine::RectTransform&, const V&);
///     static Vector3 ToVector3(const V&); // the rest value as stored
///     static V FromVector3(Vector3);      // a target as tweened
/// V is the RectTransform's own type of the property (Vector2 or float degrees).
template <typename Derived, typename V>
class UIButtonTween : public engine::Cloneable<Derived, engine::Behaviour>,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler
{
public:
    void Start() override
    {
        Derived& d = Self();
        if (d.mStarted) {
            return;
        }
        if (!d.tweenTarget) {
            d.tweenTarget = &engine::RectTransform::Of(this->gameObject());
        }
        d.Rest() = Derived::ToVector3(Derived::Read(*d.tweenTarget));
        d.mStarted = true;
    }

    void OnDisable() override
    {
        Derived& d = Self();
        engine::RectTransform* rt = d.tweenTarget.Get();
        if (!d.mStarted || !rt) {
            return;
        }
        if (PropertyTween::IsRunning(*rt, Derived::kProperty)) {
            Derived::Apply(*rt, Derived::FromVector3(d.Rest()));
            PropertyTween::Kill(*rt, Derived::kProperty);
        }
    }

    void OnPointerEnter(engine::PointerEventData&) override { TweenTo(Target(Self().hover)); }
    void OnPointerExit(engine::PointerEventData&) override { TweenTo(Self().Rest()); }
    void OnPointerDown(engine::PointerEventData&) override { TweenTo(Target(Self().pressed)); }
    void OnPointerUp(engine::PointerEventData&) override { TweenTo(Self().Rest()); }

    void RemapReferences(const engine::CloneMap& map) override
    {
        Self().tweenTarget = map.Map(Self().tweenTarget);
    }

protected:
    UIButtonTween() = default;
    UIButtonTween(const UIButtonTween&) = default;

private:
    Derived& Self() { return static_cast<Derived&>(*this); }

    // Taken before TweenTo starts the effect, as each handler passes its target in.
    Vector3 Target(Vector3 effect)
    {
        if constexpr (Derived::kFromRest) {
            return Self().Rest() + effect;
        } else {
            return effect;
        }
    }

    void TweenTo(Vector3 target)
    {
        Derived& d = Self();
        if (!d.mStarted) {
            Start();
        }
        engine::RectTransform* rt = d.tweenTarget.Get();
        if (!rt) {
            return;
        }
        engine::Handle<engine::RectTransform> h(rt);
        PropertyTween::To<V>(
            *rt, Derived::kProperty, [h] { return h ? Derived::Read(*h) : V{}; },
            [h](const V& v) {
                if (h) {
                    Derived::Apply(*h, v);
                }
            },
            Derived::FromVector3(target), d.duration);
    }
};

} // namespace fw
