#pragma once

#include "engine/core/Component.hpp"
#include "framework/ui/stack/UIMod.hpp"

namespace game {

/// The tip module of the menu scene: a second screen stack on its own canvas above every
/// screen, from whose pool the toast is spawned (never stacked).
class ModTip : public engine::Cloneable<ModTip, fw::UIMod<ModTip>>
{
public:
    /// The tip module of the loaded menu scene, or null.
    [[nodiscard]] static ModTip* Ins() { return fw::UIMod<ModTip>::Ins; }
};

} // namespace game
