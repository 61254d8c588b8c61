#pragma once

#include "play/DataBlock.hpp"

#include <string>

namespace engine {
class GameObject;
}

namespace game {

/// What a screen reader would say for the board's cells and the screens' controls, in the
/// interface language: "row 3, column 5, 7, given", "row 1, column 2, empty, notes 1 4 9,
/// selected". Kept in the model so that a host with an accessibility interface can expose it.
struct AccessibleLabels
{
    /// The cell at `index` (0..80, row by row) holding `block`.
    [[nodiscard]] static std::string Cell(int index, const DataBlock& block, bool selected);
    /// A control: the texts it shows, in order (tags removed; icon glyphs of the private use
    /// area left out), such as "Hint" for the hint button.
    [[nodiscard]] static std::string Control(const engine::GameObject& control);
};

} // namespace game
