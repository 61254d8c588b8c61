#pragma once

namespace game {

/// Registers the play components with the template reader (fields, bound methods and the
/// game screen's show arguments). Call once at start, before a play template loads.
void RegisterPlayComponents();

/// Adds the theme manager to every new menu scene, so it exists before any board draws.
void InstallPlayInMenuScene();

} // namespace game
