/*
 * Repaints a list of graphics and swaps two objects whenever the toggle on the same object or the
 * theme changes. Awake subscribes to both events, and both lead to RefreshTargetColor, which reads
 * the state afresh instead of taking it from the event.
 */
#include "screens/settings/ToggleTargetAdd.hpp"

#include "engine/ui/Text.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "play/ThemeManager.hpp"
#include "play/ThemePainter.hpp"

namespace game {

void ToggleTargetAdd::Awake()
{
    _toggle = gameObject().GetComponent<engine::Toggle>();
    if (_toggle) {
        _toggle->onValueChanged.AddListener(*this, [this](bool) { RefreshTargetColor(); });
    }
    if (ThemeManager::intance) {
        ThemeManager::intance->ThemeChanged.AddListener(*this, [this] { RefreshTargetColor(); });
    }
}

// The listeners run on changes alone, so the initial state needs this first paint.
void ToggleTargetAdd::Start() { RefreshTargetColor(); }

void ToggleTargetAdd::RefreshTargetColor()
{
    // With no toggle found, the state counts as off: colorOFF is used and imageSource is shown.
    const bool on = _toggle && _toggle->isOn();
    const Theme& theme = ThemeManager::Current();
    for (auto& target : targets) {
        if (target) {
            const bool isText = dynamic_cast<engine::Text*>(target.Get()) != nullptr;
            target->SetColor(ThemePainter::Translate(on ? colorON : colorOFF, isText, theme));
        }
    }
    if (imageTarget || imageSource) {
        if (imageTarget) {
            imageTarget->SetActive(on);
        }
        if (imageSource) {
            imageSource->SetActive(!on);
        }
    }
}

void ToggleTargetAdd::RemapReferences(const engine::CloneMap& map)
{
    fw::ComponentTypes::RemapFields(*this, map);
}

} // namespace game
