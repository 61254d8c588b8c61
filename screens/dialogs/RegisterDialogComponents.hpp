#pragma once

namespace game {

/// Registers the common dialogs, the tips, the rating prompt, the small tab, badge and back
/// components and the visual effects (curtain, fades, shakes, drift, screen fit) with the
/// template reader, and gives the game screen and the settlement screen the toast and the
/// rating prompt. Call once at start, before a template that uses them loads.
void RegisterDialogComponents();

/// Adds the screen fit (play area, bars, safe area), the curtain and the waiting indicator to
/// every new menu scene. Call once at start, after RegisterMenuScene.
void InstallDialogsInMenuScene();

} // namespace game
