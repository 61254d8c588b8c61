/*
 * Drives one property of its object through the tween engine. Restart puts the start value in
 * place and creates a tween whose setter hands each step to Apply, the one place where a value
 * reaches the object. The handle to the running tween lets a later call stop it, so two plays do
 * not compete for the property.
 */
#include "screens/effects/TweenScript.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweener.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

void TweenScript::Apply(engine::Vector2 value)
{
    engine::GameObject& object = gameObject();
    switch (property) {
    case Property::Scale:
        engine::RectTransform::Of(object).SetLocalScale(value.x);
        break;
    case Property::Alpha:
        // An object with neither component ignores the value silently.
        if (auto* group = object.GetComponent<engine::CanvasGroup>()) {
            group->SetAlpha(value.x);
        } else if (auto* graphic = object.GetComponent<engine::Graphic>()) {
            graphic->SetAlpha(value.x);
        }
        break;
    case Property::AnchorPos:
        engine::RectTransform::Of(object).SetAnchoredPosition(value);
        break;
    case Property::Rotation:
        engine::RectTransform::Of(object).SetLocalRotation(value.x);
        break;
    }
}

void TweenScript::Rewind()
{
    // Killed before the value is applied, or the old tween could overwrite it at its next step.
    if (running_) {
        running_->Kill();
    }
    Apply(from);
}

void TweenScript::Restart()
{
    // Applies `from` at once, so during a delay the object already waits in its starting state.
    Rewind();
    // The callbacks hold a handle instead of a bare `this`, so they can tell when the script is
    // gone.
    engine::Handle<TweenScript> self(this);
    auto& tween = engine::Tweener::To<engine::Vector2>(
        *this, [self, start = from] { return self ? start : engine::Vector2{}; },
        [self](const engine::Vector2& v) {
            if (TweenScript* script = self.Get()) {
                script->Apply(v);
            }
        },
        to, duration);
    tween.SetEase(ease).SetDelay(delay);
    running_ = &tween;
}

bool TweenScript::IsPlaying() const { return running_ && running_->IsPlaying(); }

void TweenScript::OnEnable()
{
    if (autoPlay) {
        Restart();
    }
}

void TweenScript::OnDisable()
{
    // Left half-way, the next showing starts from `from` anyway.
    if (running_) {
        running_->Kill(true);
    }
}

// A clone must not keep a handle to the tween of the object it was copied from, or its Rewind
// would stop that object's play.
void TweenScript::RemapReferences(const engine::CloneMap& /*map*/) { running_ = nullptr; }

} // namespace game
