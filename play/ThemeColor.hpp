#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Graphic.hpp"
#include "play/Theme.hpp"

namespace game {

/// Paints the graphic on its object with one role of the current theme, now and whenever the
/// theme changes. A screen's painter leaves such a graphic alone.
class ThemeColor : public engine::Cloneable<ThemeColor, engine::Behaviour>
{
public:
    ThemeRole role = ThemeRole::Text;
    /// Alpha to draw with; below 0 keeps the role's own.
    float alpha = -1.0f;

    void Apply();

    void OnEnable() override;

private:
    bool subscribed_ = false;
};

} // namespace game
