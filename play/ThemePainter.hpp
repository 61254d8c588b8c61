#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Graphic.hpp"
#include "play/Theme.hpp"

#include <optional>
#include <unordered_map>
#include <vector>

namespace game {

/// Recolours a screen authored in the light palette into the current theme: every graphic
/// under its object whose colour is one of the palette's takes the same role's colour in
/// the chosen theme (alpha kept). It paints when the screen is shown or comes back and
/// whenever the theme changes. Colours outside the palette (gold stars) stay as they are.
class ThemePainter : public engine::Cloneable<ThemePainter, engine::Behaviour>
{
public:
    /// Subtrees that colour themselves (board cells): left alone.
    std::vector<engine::Handle<engine::GameObject>> exclude;

    /// The role of a light-palette colour (alpha ignored); labels and shapes differ for
    /// white (a card behind, a label on a button) and the accent (a deeper shade for labels).
    [[nodiscard]] static std::optional<ThemeRole> RoleOf(engine::Color authored, bool isText);
    /// `authored` translated into `theme`.
    [[nodiscard]] static engine::Color Translate(engine::Color authored, bool isText, const Theme& theme);

    /// Paints every graphic under the object (newly made ones included).
    void Repaint();

    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    struct Entry
    {
        engine::Handle<engine::Graphic> graphic;
        engine::Color authored;
        engine::Color painted;
    };
    std::unordered_map<const engine::Graphic*, Entry> entries_;
    bool subscribed_ = false;
};

} // namespace game
