#pragma once

#include "engine/core/Behaviour.hpp"

namespace game {

/// Marks room a screen keeps free for the toast, so that a tip never lands on the controls.
/// The toast takes the spot of lowest `Order` that is on the window and can hold it; a dialog
/// that marks none lends the spots of the screen under it.
class TipSpot : public engine::Cloneable<TipSpot, engine::Behaviour>
{
public:
    int Order = 0;
};

} // namespace game
