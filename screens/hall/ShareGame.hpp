#pragma once

namespace game {

/// Shares the game's invitation and its link through the host. A host whose share copies to
/// the clipboard gets a tip saying whether the text is there; a share sheet speaks for itself.
void ShareGame();

} // namespace game
