#pragma once

namespace game {

/// Registers the settings screen, its toggle decorations, the language picker and the
/// tutorial for templates, and routes the hall's and the game screen's settings buttons here.
void RegisterSettingsComponents();

} // namespace game
