/*
 * Keeps one tab of a row active. A toggle switched on reaches OnToggleOn, whose HandleData(true)
 * swaps the tab's nodes, turns off the sibling tabs, shows the contents and raises onActiveChange.
 */
#include "screens/dialogs/TabBtn.hpp"

#include "engine/core/Log.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"

namespace game {

void TabBtn::Awake() { _toggle = gameObject().GetComponent<engine::Toggle>(); }

void TabBtn::SetActive(bool active)
{
    if (active && _toggle) {
        _toggle->SetIsOn(true);
    }
}

void TabBtn::OnToggleOn(bool on)
{
    // Switching off is ignored here, because the sibling that turns on does it through HandleData.
    if (on && !isActived) {
        HandleData(true);
    }
}

void TabBtn::HandleData(bool active)
{
    if (activeNode) {
        activeNode->SetActive(active);
    }
    if (disactiveNode) {
        disactiveNode->SetActive(!active);
    }
    isActived = active;
    // Siblings are called with false and skip this block, so the recursion ends after one level.
    if (active) {
        engine::GameObject* row = Owner() ? Owner()->Parent() : nullptr;
        for (std::size_t i = 0; row && i < row->ChildCount(); ++i) {
            engine::GameObject& sibling = row->Child(i);
            if (&sibling == Owner() || !sibling.activeInHierarchy()) {
                continue;
            }
            if (auto* tab = sibling.GetComponent<TabBtn>()) {
                tab->HandleData(false);
            } else {
                engine::Log::Error("TabBtn: " + sibling.Path() + " sits among tabs but is no tab");
            }
        }
    }
    // Runs after the siblings have hidden theirs, so an object listed by two tabs stays visible.
    for (const auto& content : contents) {
        if (content) {
            content->SetActive(active);
        }
    }
    onActiveChange.Invoke(active, customArg);
}

void TabBtn::RemapReferences(const engine::CloneMap& map)
{
    fw::ComponentTypes::RemapFields(*this, map);
    // Taken in Awake, not a template field; a copy of an awake tab must not drive the prototype's toggle.
    _toggle = map.Map(_toggle);
}

} // namespace game
