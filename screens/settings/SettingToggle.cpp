/*
 * Follows the toggle on its own object and shows one of two nodes for its state. Awake only starts
 * listening, so code that sets the toggle without notifying must call Refresh afterwards, as
 * SettingsBoard does.
 */
#include "screens/settings/SettingToggle.hpp"

#include "framework/ui/templates/ComponentTypes.hpp"

namespace game {

void SettingToggle::Awake()
{
    _toggle = gameObject().GetComponent<engine::Toggle>();
    if (_toggle) {
        _toggle->onValueChanged.AddListener(*this, [this](bool on) { OnValueChange(on); });
    }
}

void SettingToggle::OnValueChange(bool on)
{
    if (onNode) {
        onNode->SetActive(on);
    }
    if (offNode) {
        offNode->SetActive(!on);
    }
}

// Without a toggle this draws the off state.
void SettingToggle::Refresh() { OnValueChange(_toggle && _toggle->isOn()); }

void SettingToggle::RemapReferences(const engine::CloneMap& map)
{
    fw::ComponentTypes::RemapFields(*this, map);
}

} // namespace game
