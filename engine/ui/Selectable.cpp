/*
 * Keeps the interaction state of a widget and shows it as a tint on a target graphic. Event
 * handlers set the pressed, hover and selection flags, currentState() reduces them to one state,
 * and UpdateVisualState() sets its colour or starts a fade that Update() carries on. Update() also
 * compares the state each frame, to catch changes that reach it through no handler.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

// Press, hover, selection and fade state are not copied, so a copy does not start out pressed. The
// target still refers to the original's graphic until RemapReferences() runs.
Selectable::Selectable(const Selectable& other)
    : Behaviour(other),
      interactable_(other.interactable_),
      transition_(other.transition_),
      colors_(other.colors_),
      targetGraphic_(other.targetGraphic_)
{
}

void Selectable::SetInteractable(bool value)
{
    if (interactable_ == value) {
        return;
    }
    interactable_ = value;
    if (!value) {
        // Forgets the press, so turning the widget on again while the pointer is still held does
        // not show it as pressed.
        pointerDown_ = false;
    }
    UpdateVisualState();
}

bool Selectable::IsInteractable() const
{
    return interactable_ && IsActiveAndEnabled() && Owner() && CanvasGroup::EffectAt(gameObject()).interactable;
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    targetGraphic_ = graphic;
    UpdateVisualState(true);
}

void Selectable::SetTransition(Transition transition)
{
    transition_ = transition;
    UpdateVisualState(true);
}

void Selectable::SetColors(const ColorBlock& colors)
{
    colors_ = colors;
    UpdateVisualState(true);
}

// The order of the tests is the priority: a selected widget under the pointer shows Selected, not
// Highlighted.
Selectable::State Selectable::currentState() const
{
    if (!IsInteractable()) {
        return State::Disabled;
    }
    if (pointerDown_) {
        return State::Pressed;
    }
    if (hasSelection_) {
        return State::Selected;
    }
    if (pointerInside_) {
        return State::Highlighted;
    }
    return State::Normal;
}

void Selectable::UpdateVisualState(bool instant)
{
    Graphic* target = transition_ == Transition::ColorTint ? targetGraphic_.Get() : nullptr;
    // A graphic this selectable no longer tints goes back to its own colour.
    if (Graphic* old = tinted_.Get(); old && old != target) {
        old->SetTintColor(Color::white());
    }
    tinted_ = target;
    if (!target) {
        fading_ = false;
        return;
    }
    shownState_ = currentState();
    Color goal = Color::white();
    switch (shownState_) {
    case State::Normal: goal = colors_.normalColor; break;
    case State::Highlighted: goal = colors_.highlightedColor; break;
    case State::Pressed: goal = colors_.pressedColor; break;
    case State::Selected: goal = colors_.selectedColor; break;
    case State::Disabled: goal = colors_.disabledColor; break;
    }
    // The multiplier scales alpha too: 1.5 turns an alpha of 0.6 into 0.9.
    float m = colors_.colorMultiplier;
    goal = {goal.r * m, goal.g * m, goal.b * m, goal.a * m};
    if (instant || colors_.fadeDuration <= 0 || !IsActiveAndEnabled()) {
        fading_ = false;
        target->SetTintColor(goal);
        return;
    }
    // Already there or on the way: restarting would reset the elapsed time and stretch the fade
    // with each repeated call.
    if (fading_ ? fadeTo_ == goal : target->tintColor() == goal) {
        return;
    }
    // Starts from the tint now showing, so a fade interrupted halfway turns without a jump.
    fadeFrom_ = target->tintColor();
    fadeTo_ = goal;
    fadeElapsed_ = 0;
    fadeDuration_ = colors_.fadeDuration;
    fading_ = true;
}

void Selectable::Update()
{
    if (transition_ != Transition::ColorTint) {
        return;
    }
    // Interactability can also change above us (a canvas group), with no call to here.
    if (currentState() != shownState_) {
        UpdateVisualState();
    }
    Graphic* target = tinted_.Get();
    if (!fading_ || !target) {
        fading_ = false;
        return;
    }
    fadeElapsed_ += Time::unscaledDeltaTime();
    float t = fadeElapsed_ >= fadeDuration_ ? 1.0f : fadeElapsed_ / fadeDuration_;
    // The last step stores fadeTo_ itself rather than an interpolated value, so later comparisons
    // with the goal match exactly.
    target->SetTintColor(t >= 1.0f ? fadeTo_ : Color::Lerp(fadeFrom_, fadeTo_, t));
    if (t >= 1.0f) {
        fading_ = false;
    }
}

void Selectable::Awake()
{
    // A target that was set beforehand wins over the graphic on this object.
    if (!targetGraphic_) {
        targetGraphic_ = GetComponent<Graphic>();
    }
    // The event system must run for widgets to get events; make sure it exists.
    if (Runtime::Exists()) {
        (void)EventSystem::Current();
    }
}

void Selectable::OnEnable() { UpdateVisualState(true); }

void Selectable::OnDisable()
{
    pointerInside_ = false;
    pointerDown_ = false;
    if (hasSelection_ && Runtime::Exists()) {
        EventSystem& events = EventSystem::Current();
        // Clears the selection only while it is still this object, so one that has moved elsewhere
        // is kept.
        if (events.currentSelectedGameObject() == Owner()) {
            events.SetSelectedGameObject(nullptr);
        }
    }
    hasSelection_ = false;
    // Off screen there is nothing to fade: the next enable starts from the right state.
    fading_ = false;
    if (Graphic* g = tinted_.Get()) {
        g->SetTintColor(Color::white());
    }
}

void Selectable::RemapReferences(const CloneMap& map) { targetGraphic_ = map.Map(targetGraphic_); }

void Selectable::OnPointerDown(PointerEventData& /*eventData*/)
{
    if (!IsInteractable()) {
        return;
    }
    // Set before the selection changes, so a state update during that call already sees Pressed.
    pointerDown_ = true;
    EventSystem::Current().SetSelectedGameObject(&gameObject());
    UpdateVisualState();
}

// Has no interactable check: a press must end even if the widget was disabled while held.
void Selectable::OnPointerUp(PointerEventData& /*eventData*/)
{
    pointerDown_ = false;
    UpdateVisualState();
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/)
{
    // Recorded even while not interactable, so the highlight can appear as soon as the widget is
    // usable again.
    pointerInside_ = true;
    UpdateVisualState();
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/)
{
    pointerInside_ = false;
    UpdateVisualState();
}

void Selectable::OnSelect()
{
    hasSelection_ = true;
    UpdateVisualState();
}

void Selectable::OnDeselect()
{
    hasSelection_ = false;
    UpdateVisualState();
}

} // namespace engine
