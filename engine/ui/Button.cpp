/*
 * Routes pointer clicks and presses from code through one interactable check.
 */
#include "engine/ui/Button.hpp"

namespace engine {

void Button::Press()
{
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) { Press(); }

} // namespace engine
