#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Toggle.hpp"

namespace game {

/// Draws a toggle's two states: `onNode` shown while it is on, `offNode` while it is off.
class SettingToggle : public engine::Cloneable<SettingToggle, engine::Behaviour>
{
public:
    engine::Handle<engine::GameObject> onNode;
    engine::Handle<engine::GameObject> offNode;

    /// Shows the node of the toggle's current state.
    void Refresh();
    void OnValueChange(bool on);

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Handle<engine::Toggle> _toggle;
};

} // namespace game
