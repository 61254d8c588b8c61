#pragma once

#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiEvent.hpp"

namespace engine {

/// A clickable widget: onClick runs on a click (down and up on it) while interactable.
class Button : public Cloneable<Button, Selectable>, public IPointerClickHandler
{
public:
    Button() = default;

    UiEvent<> onClick;

    /// Clicks the button from code (a key or a script), if interactable.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
};

} // namespace engine
