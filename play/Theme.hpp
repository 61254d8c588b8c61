#pragma once

#include "engine/ui/Color.hpp"

#include <string>
#include <vector>

namespace game {

/// One colour theme of the board. The first ten colours are the theme proper; the rest
/// are the game screen's surfaces, so a dark theme never leaves a light page behind.
struct Theme
{
    engine::Color darkColor;        // dark interface elements (text, icons)
    engine::Color lightColor;       // light interface elements; the theme toggle's swatch
    engine::Color defultNumColor;   // given digits
    engine::Color rightNumColor;    // the player's right digits
    engine::Color wroungNumColor;   // the player's wrong digits
    engine::Color hintNumColor;     // kept with the record; nothing reads it
    engine::Color boxNormalColor;   // cell background; also the pause cover
    engine::Color boxSelectedColor; // the selected cell
    engine::Color boxHighlight;     // area and identical numbers
    engine::Color boxWithWorngNum;  // wrong digits and their duplicates

    std::string name;
    engine::Color pageColor;    // screen background
    engine::Color lineColor;    // thin lines between cells
    engine::Color boxLineColor; // lines between boxes and around the board
    engine::Color accentColor;  // the one accent: active tools, pad digits
    engine::Color mutedColor;   // secondary labels, disabled digits

    /// Light, Dark and Warm.
    static std::vector<Theme> Defaults();
};

} // namespace game
