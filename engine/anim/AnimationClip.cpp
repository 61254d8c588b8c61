/*
 * Holds curves, each bound to an object path and a property, and writes their values at a given
 * time onto the objects under a root. The clip keeps no playback state: SampleAnimation gets the
 * time from its caller and leaves the clip unchanged.
 */
#include "engine/anim/AnimationClip.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

namespace engine {
namespace {

void Apply(GameObject& object, AnimatedProperty property, float value)
{
    if (property == AnimatedProperty::Alpha) {
        // A CanvasGroup takes precedence, and the object's Graphic then keeps its own alpha. With
        // neither, the value is dropped.
        if (auto* group = object.GetComponent<CanvasGroup>()) {
            group->SetAlpha(value);
        } else if (auto* graphic = object.GetComponent<Graphic>()) {
            graphic->SetAlpha(value);
        }
        return;
    }
    auto* rt = object.GetComponent<RectTransform>();
    if (!rt) {
        return;
    }
    switch (property) {
    case AnimatedProperty::AnchoredPositionX:
        // The other axis is read back and kept, so separate X and Y curves can drive one object
        // together.
        rt->SetAnchoredPosition({value, rt->anchoredPosition().y});
        break;
    case AnimatedProperty::AnchoredPositionY:
        rt->SetAnchoredPosition({rt->anchoredPosition().x, value});
        break;
    case AnimatedProperty::Rotation:
        rt->SetLocalRotation(value);
        break;
    case AnimatedProperty::ScaleX:
        rt->SetLocalScale(Vector2{value, rt->localScale().y});
        break;
    case AnimatedProperty::ScaleY:
        rt->SetLocalScale(Vector2{rt->localScale().x, value});
        break;
    case AnimatedProperty::Alpha:
        break;
    }
}

} // namespace

AnimationClip::AnimationClip(std::string name) : name_(std::move(name)) {}

float AnimationClip::length() const
{
    // A negative length_ means the length follows the curves: ends at 0.5 and 2 give 2, and no
    // curves give 0.
    if (length_ >= 0) {
        return length_;
    }
    float end = 0;
    for (const auto& b : bindings_) {
        end = std::max(end, b.curve.EndTime());
    }
    return end;
}

void AnimationClip::SetCurve(const std::string& path, AnimatedProperty property, AnimationCurve curve)
{
    // Path and property together identify a binding, so setting the same pair again replaces its
    // curve and keeps its place in the order.
    for (auto& b : bindings_) {
        if (b.path == path && b.property == property) {
            b.curve = std::move(curve);
            return;
        }
    }
    bindings_.push_back({path, property, std::move(curve)});
}

void AnimationClip::SetScaleCurve(const std::string& path, const AnimationCurve& curve)
{
    SetCurve(path, AnimatedProperty::ScaleX, curve);
    SetCurve(path, AnimatedProperty::ScaleY, curve);
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const
{
    for (const auto& b : bindings_) {
        // An empty curve leaves the property as it is.
        if (b.curve.empty()) {
            continue;
        }
        // An empty path means the root itself; a path that finds no object is skipped, and the
        // other bindings still apply.
        GameObject* target = b.path.empty() ? &root : root.Find(b.path);
        if (target) {
            Apply(*target, b.property, b.curve.Evaluate(time));
        }
    }
}

} // namespace engine
