#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"

#include <vector>

namespace engine {

class Toggle;

/// Keeps at most one of its toggles on; with allowSwitchOff false, exactly one once any is.
class ToggleGroup : public Cloneable<ToggleGroup, Behaviour>
{
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& other);
    ToggleGroup& operator=(const ToggleGroup&) = delete;

    [[nodiscard]] bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

    [[nodiscard]] bool AnyTogglesOn() const;
    [[nodiscard]] std::vector<Toggle*> ActiveToggles() const;
    /// Every toggle of the group (enabled ones), in the order they joined.
    [[nodiscard]] std::vector<Toggle*> Toggles() const;
    /// Turns every toggle off, even without allowSwitchOff.
    void SetAllTogglesOff(bool notify = true);
    /// Turns the others off because `toggle` came on.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);

    /// Without allowSwitchOff, a group that has toggles but none on turns its first on;
    /// more than one on keeps only the first.
    void EnsureValidState();
    void Start() override;

private:
    void Prune();

    bool allowSwitchOff_ = false;
    std::vector<Handle<Toggle>> toggles_;
};

} // namespace engine
