#pragma once

namespace game {

/// Everything the screens need before the menu scene loads: their component types for the
/// templates, the scene components of the menu scene, and the seams of the game screen
/// that the screens fill. Call once at start.
void RegisterScreens();

/// Adds the theme manager to every new menu scene, so it exists before any board draws.
void InstallPlayInMenuScene();

} // namespace game
