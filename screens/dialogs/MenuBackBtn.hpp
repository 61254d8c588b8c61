#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace game {

/// A back button: a click takes the top group off the menu stack.
class MenuBackBtn : public engine::Cloneable<MenuBackBtn, engine::Behaviour>, public engine::IPointerClickHandler
{
public:
    /// False parks the screens for reuse instead of destroying them.
    bool destroy = true;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};

} // namespace game
