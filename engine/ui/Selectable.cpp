#include "engine/ui/Selectable.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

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
    UpdateVisualState();
}

void Selectable::SetTransition(Transition transition)
{
    transition_ = transition;
    UpdateVisualState();
}

void Selectable::SetColors(const ColorBlock& colors)
{
    colors_ = colors;
    UpdateVisualState();
}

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

void Selectable::UpdateVisualState()
{
    // FIXME: the colour tint needs a draw-time tint on Graphic (requested from the render
    // side); setting the graphic's colour would overwrite colours the game sets.
}

void Selectable::Awake()
{
    if (!targetGraphic_) {
        targetGraphic_ = GetComponent<Graphic>();
    }
    // The event system must run for widgets to get events; make sure it exists.
    if (Runtime::Exists()) {
        (void)EventSystem::Current();
    }
}

void Selectable::OnEnable() { UpdateVisualState(); }

void Selectable::OnDisable()
{
    pointerInside_ = false;
    pointerDown_ = false;
    if (hasSelection_ && Runtime::Exists()) {
        EventSystem& events = EventSystem::Current();
        if (events.currentSelectedGameObject() == Owner()) {
            events.SetSelectedGameObject(nullptr);
        }
    }
    hasSelection_ = false;
    UpdateVisualState();
}

void Selectable::RemapReferences(const CloneMap& map) { targetGraphic_ = map.Map(targetGraphic_); }

void Selectable::OnPointerDown(PointerEventData& /*eventData*/)
{
    if (!IsInteractable()) {
        return;
    }
    pointerDown_ = true;
    EventSystem::Current().SetSelectedGameObject(&gameObject());
    UpdateVisualState();
}

void Selectable::OnPointerUp(PointerEventData& /*eventData*/)
{
    pointerDown_ = false;
    UpdateVisualState();
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/)
{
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
