/*
 * A click handler that switches another object on or off; a click does nothing once the target is
 * gone.
 */
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace fw {

/// On click, sets `target` active or inactive (`state`).
class UIButtonActivate : public engine::Cloneable<UIButtonActivate, engine::Behaviour>,
                         public engine::IPointerClickHandler
{
public:
    engine::Handle<engine::GameObject> target;
    bool state = true;

    void OnPointerClick(engine::PointerEventData&) override
    {
        if (engine::GameObject* t = target.Get()) {
            t->SetActive(state);
        }
    }
    // Points a copy at the target's counterpart in the cloned tree, not at the one its source
    // switches.
    void RemapReferences(const engine::CloneMap& map) override { target = map.Map(target); }
};

} // namespace fw
