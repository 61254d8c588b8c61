#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Input.hpp"

namespace game {

/// Desktop keys of the game screen. Each key does what its button does, through the same
/// call, so every rule of the board holds: digits 1 to 9 (and the keypad), the arrows move
/// the selection, Backspace or Delete erase, N notes, Ctrl+Z undo, H hint, Escape pause.
/// Keys act only while the game screen is the top screen.
class GameKeyboard : public engine::Cloneable<GameKeyboard, engine::Behaviour>
{
public:
    GameKeyboard() = default;
    GameKeyboard(const GameKeyboard&) = default;

    /// What one key press does; false when the key means nothing here.
    bool OnKey(engine::Key key, unsigned modifiers);

    void Update() override;
};

} // namespace game
