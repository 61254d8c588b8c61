#pragma once

namespace game {

/// Registers the pause, game-over and settlement screens for templates and points the game
/// screen's seams (pause dialog, game over, settlement) at them.
void RegisterEndGameComponents();

} // namespace game
