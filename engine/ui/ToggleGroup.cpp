/*
 * Holds handles to the toggles that joined and turns the rest off when one comes on. Toggles
 * register themselves while enabled and call NotifyToggleOn from their own setter; the group then
 * writes the others' state directly. Start runs EnsureValidState, which settles a group that
 * begins with none or several on.
 */
#include "engine/ui/ToggleGroup.hpp"

#include "engine/ui/Toggle.hpp"

#include <algorithm>

namespace engine {

ToggleGroup::ToggleGroup(const ToggleGroup& other)
    : Cloneable<ToggleGroup, Behaviour>(other), allowSwitchOff_(other.allowSwitchOff_)
{
    // Toggles register themselves when the copy's toggles are enabled.
}

void ToggleGroup::Prune()
{
    std::erase_if(toggles_, [](const Handle<Toggle>& t) { return !t; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const
{
    std::vector<Toggle*> result;
    for (const auto& t : toggles_) {
        if (t) {
            result.push_back(t.Get());
        }
    }
    return result;
}

bool ToggleGroup::AnyTogglesOn() const
{
    return std::ranges::any_of(toggles_, [](const Handle<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> result;
    for (const auto& t : toggles_) {
        if (t && t->isOn()) {
            result.push_back(t.Get());
        }
    }
    return result;
}

void ToggleGroup::SetAllTogglesOff(bool notify)
{
    bool old = allowSwitchOff_;
    // Without this, Set would turn the last toggle straight back on, because no other is on by
    // then.
    allowSwitchOff_ = true;
    for (Toggle* t : Toggles()) {
        t->Set(false, notify);
    }
    allowSwitchOff_ = old;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify)
{
    // Toggles() returns a separate list, so listeners that register or unregister toggles do not
    // disturb this loop.
    for (Toggle* t : Toggles()) {
        if (t != &toggle && t->isOn()) {
            // Off directly: going through Set would ask this group again.
            t->isOn_ = false;
            t->ShowGraphic();
            if (notify) {
                t->onValueChanged.Invoke(false);
            }
        }
    }
}

void ToggleGroup::RegisterToggle(Toggle& toggle)
{
    Prune();
    for (const auto& t : toggles_) {
        if (t == &toggle) {
            return;
        }
    }
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle)
{
    std::erase_if(toggles_, [&](const Handle<Toggle>& t) { return !t || t == &toggle; });
}

void ToggleGroup::EnsureValidState()
{
    // Dead handles go first, so front() below is a live toggle.
    Prune();
    if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles_.empty()) {
        toggles_.front()->SetIsOn(true);
        return;
    }
    auto on = ActiveToggles();
    if (on.size() > 1) {
        NotifyToggleOn(*on.front());
    }
}

void ToggleGroup::Start() { EnsureValidState(); }

} // namespace engine
