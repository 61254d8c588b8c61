#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Color.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Toggle.hpp"

#include <vector>

namespace game {

/// Colours a toggle's graphics by its state (`colorON` / `colorOFF`, written in the light
/// palette and drawn in the current theme) and swaps two images with it.
class ToggleTargetAdd : public engine::Cloneable<ToggleTargetAdd, engine::Behaviour>
{
public:
    std::vector<engine::Handle<engine::Graphic>> targets;
    engine::Color colorON = engine::Color::FromHex("#2F6FDE");
    engine::Color colorOFF = engine::Color::FromHex("#C9D1DE");
    engine::Handle<engine::GameObject> imageTarget; // shown while on
    engine::Handle<engine::GameObject> imageSource; // shown while off

    void RefreshTargetColor();

    void Awake() override;
    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Handle<engine::Toggle> _toggle;
};

} // namespace game
