/*
 * Enabling paints at once; later theme changes repaint through one listener, looking the colour up
 * afresh.
 */
#include "play/ThemeColor.hpp"

#include "engine/core/GameObject.hpp"
#include "play/ThemeManager.hpp"

namespace game {

void ThemeColor::Apply()
{
    engine::Graphic* graphic = gameObject().GetComponent<engine::Graphic>();
    if (!graphic) {
        return;
    }
    engine::Color color = ThemeManager::Current().Of(role);
    // 0 also overrides: fully transparent.
    if (alpha >= 0.0f) {
        color.a = alpha;
    }
    graphic->SetColor(color);
}

void ThemeColor::OnEnable()
{
    // With no manager yet, the next enable retries; the flag prevents duplicate listeners.
    if (!subscribed_ && ThemeManager::intance) {
        ThemeManager::intance->ThemeChanged.AddListener(*this, [this] { Apply(); });
        subscribed_ = true;
    }
    Apply();
}

} // namespace game
