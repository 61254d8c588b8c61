#pragma once

#include "engine/ui/Color.hpp"

#include <string>
#include <vector>

namespace game {

/// What a coloured surface or label is for; every screen paints by role, so one table of
/// colours per theme recolours the whole game.
enum class ThemeRole
{
    Page,          // screen background
    Card,          // cards, dialogs, pad keys
    Text,          // titles and body text
    SecondaryText, // captions, secondary labels
    Accent,        // accent icons, marks and strokes
    AccentText,    // labels in the accent colour (deeper, so they keep 4.5:1)
    Button,        // filled main buttons
    OnAccent,      // labels and icons on a filled button
    AccentSoft,    // tinted chips and tracks behind accent marks
    Line,          // thin lines and dividers
    BoxLine,       // strong lines (box lines, board frame)
    Selected,      // the selected cell; chosen items
    Highlight,     // highlighted cells; quiet fills
    Error,         // error marks
    ErrorText,     // labels in the error colour
    ErrorSoft,     // wrong-cell background
    Backdrop,      // the dimming behind every dialog
    Toast,         // the toast's pill
    ToastText,     // the toast's label
    CardEdge,      // a dialog card's outline, where the card alone melts into the dimmed page
    Rating,        // a rating's filled stars (3:1 on the card)
};

/// One colour theme of the board. The first ten colours are the theme proper; the rest
/// are the surfaces around the board, so a dark theme never leaves a light page behind.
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
    engine::Color pageColor;       // screen background
    engine::Color cardColor;       // cards and dialogs on the page
    engine::Color textColor;       // titles and body text
    engine::Color mutedColor;      // secondary labels, disabled digits
    engine::Color lineColor;       // thin lines between cells, dividers
    engine::Color boxLineColor;    // lines between boxes and around the board
    engine::Color accentColor;     // the one accent: active tools, pad digits, marks
    engine::Color accentTextColor; // accent labels on page, card and tint
    engine::Color buttonColor;     // filled main buttons
    engine::Color onAccentColor;   // labels on filled buttons
    engine::Color accentSoftColor; // accent tint behind chips
    engine::Color errorColor;      // error marks
    engine::Color backdropColor;   // dialog backdrop (alpha included)
    engine::Color toastColor;      // toast pill
    engine::Color toastTextColor;  // toast label
    engine::Color cardEdgeColor;   // dialog card outline (clear where the card stands out alone)
    engine::Color ratingColor;     // a rating's filled stars

    /// The colour of `role` in this theme.
    [[nodiscard]] engine::Color Of(ThemeRole role) const;

    /// Light, Dark, Warm, ColourSafe and HighContrast.
    static std::vector<Theme> Defaults();
};

} // namespace game
