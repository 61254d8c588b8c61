#pragma once

namespace game {

/// Registers the play components with the template reader (fields, bound methods and the
/// game screen's show arguments). Call once at start, before a play template loads.
void RegisterPlayComponents();

/// Registers the theme manager and the theme painting components (every screen's template
/// uses them; the dialogs register them too).
void RegisterThemeComponents();

/// Adds the theme manager to every new menu scene, so it exists before any board draws.
void InstallPlayInMenuScene();

} // namespace game
