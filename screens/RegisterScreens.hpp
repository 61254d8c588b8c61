#pragma once

namespace game {

/// Everything the screens need before the menu scene loads: their component types for the
/// templates, the scene components of the menu scene, and the seams of the game screen
/// that the screens fill. Call once at start.
void RegisterScreens();

} // namespace game
