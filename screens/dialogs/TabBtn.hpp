#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiEvent.hpp"

#include <string>
#include <vector>

namespace game {

/// Raised with the tab's new state and its `customArg`.
using TabBtnEvent = engine::UiEvent<bool, std::string>;

/// One tab of a row of tabs (siblings, each with a TabBtn): turning it on turns the others
/// off and shows its contents.
class TabBtn : public engine::Cloneable<TabBtn, engine::Behaviour>
{
public:
    engine::Handle<engine::Toggle> _toggle;
    engine::Handle<engine::GameObject> activeNode;
    engine::Handle<engine::GameObject> disactiveNode;
    std::vector<engine::Handle<engine::GameObject>> contents;
    TabBtnEvent onActiveChange;
    std::string customArg;
    bool isActived = false;

    void Awake() override;
    /// True switches the toggle on; false does nothing.
    void SetActive(bool active);
    /// Bound to the toggle's value change.
    void OnToggleOn(bool on);
    void HandleData(bool active);

    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace game
