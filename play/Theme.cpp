#include "play/Theme.hpp"

namespace game {
namespace {

using engine::Color;

struct Palette
{
    const char* name;
    const char* page;
    const char* cell; // also the card colour
    const char* lines;
    const char* boxLines;
    const char* given; // also the body text
    const char* accent;
    const char* error;
    // The player's digits sit on every cell background, the selected one included, so
    // they are deeper (lighter on dark) shades of accent and error that keep 4.5:1 there.
    // Accent and error labels elsewhere use the same shades.
    const char* rightDigit;
    const char* wrongDigit;
    const char* selected;
    const char* highlight;
    const char* wrong;
    const char* muted;
    const char* button;
    const char* onButton;
    const char* accentSoft;
    const char* toast;
    const char* toastText;
    const char* backdrop; // alpha included
    const char* cardEdge; // alpha included; clear when the card alone stands off the dimmed page
    const char* rating;   // gold, deep enough for 3:1 on the card
};

Theme Make(const Palette& p)
{
    Theme t;
    t.name = p.name;
    t.darkColor = Color::FromHex(p.given);
    t.lightColor = Color::FromHex(p.page);
    t.defultNumColor = Color::FromHex(p.given);
    t.rightNumColor = Color::FromHex(p.rightDigit);
    t.wroungNumColor = Color::FromHex(p.wrongDigit);
    t.hintNumColor = Color::FromHex(p.accent);
    t.boxNormalColor = Color::FromHex(p.cell);
    t.boxSelectedColor = Color::FromHex(p.selected);
    t.boxHighlight = Color::FromHex(p.highlight);
    t.boxWithWorngNum = Color::FromHex(p.wrong);
    t.pageColor = Color::FromHex(p.page);
    t.cardColor = Color::FromHex(p.cell);
    t.textColor = Color::FromHex(p.given);
    t.mutedColor = Color::FromHex(p.muted);
    t.lineColor = Color::FromHex(p.lines);
    t.boxLineColor = Color::FromHex(p.boxLines);
    t.accentColor = Color::FromHex(p.accent);
    t.accentTextColor = Color::FromHex(p.rightDigit);
    t.buttonColor = Color::FromHex(p.button);
    t.onAccentColor = Color::FromHex(p.onButton);
    t.accentSoftColor = Color::FromHex(p.accentSoft);
    t.errorColor = Color::FromHex(p.error);
    t.backdropColor = Color::FromHex(p.backdrop);
    t.toastColor = Color::FromHex(p.toast);
    t.toastTextColor = Color::FromHex(p.toastText);
    t.cardEdgeColor = Color::FromHex(p.cardEdge);
    t.ratingColor = Color::FromHex(p.rating);
    return t;
}

} // namespace

Color Theme::Of(ThemeRole role) const
{
    switch (role) {
    case ThemeRole::Page: return pageColor;
    case ThemeRole::Card: return cardColor;
    case ThemeRole::Text: return textColor;
    case ThemeRole::SecondaryText: return mutedColor;
    case ThemeRole::Accent: return accentColor;
    case ThemeRole::AccentText: return accentTextColor;
    case ThemeRole::Button: return buttonColor;
    case ThemeRole::OnAccent: return onAccentColor;
    case ThemeRole::AccentSoft: return accentSoftColor;
    case ThemeRole::Line: return lineColor;
    case ThemeRole::BoxLine: return boxLineColor;
    case ThemeRole::Selected: return boxSelectedColor;
    case ThemeRole::Highlight: return boxHighlight;
    case ThemeRole::Error: return errorColor;
    case ThemeRole::ErrorText: return wroungNumColor;
    case ThemeRole::ErrorSoft: return boxWithWorngNum;
    case ThemeRole::Backdrop: return backdropColor;
    case ThemeRole::Toast: return toastColor;
    case ThemeRole::ToastText: return toastTextColor;
    case ThemeRole::CardEdge: return cardEdgeColor;
    case ThemeRole::Rating: return ratingColor;
    }
    return textColor;
}

std::vector<Theme> Theme::Defaults()
{
    // Every dialog dims what lies under it with its theme's one backdrop: black at about 45 %
    // on light pages, deeper on dark ones so the card still stands off the page. Where the card's
    // fill alone sits under 3:1 against the dimmed page (a black card on a black page), it gets a
    // thin outline; elsewhere the outline is clear.
    return {
        Make({"Light", "#F4F6FA", "#FFFFFF", "#C9D1DE", "#2B3445", "#1B2232", "#2F6FDE", "#D93A3F", "#18489C",
              "#9D1E22", "#A8C7FF", "#D5E0F2", "#F9D2D3", "#586275", "#2F6FDE", "#FFFFFF", "#E6EEFC", "#1B2232EB",
              "#FFFFFF", "#0E13207A", "#00000000", "#BF7F00"}),
        // Highlights sit at least 1.3:1 from the plain cell and the selection further still; the
        // player's digits are deepened to keep 4.5:1 on them rather than fading the fills.
        // The dark highlight is a step lighter than the brief's so that it reads against the cells;
        // the toast is a raised dark pill, so nothing light stays on a dark screen.
        Make({"Dark", "#10131A", "#1B2029", "#2C3340", "#8792A6", "#E7EAF0", "#7FB0FF", "#FF7B7B", "#96BEFF",
              "#FFABAB", "#2F4A7A", "#2D3645", "#562F33", "#9AA3B5", "#7FB0FF", "#10131A", "#22304A", "#323A4AF2",
              "#E7EAF0", "#000000A6", "#5A6478", "#F5B731"}),
        // White on the warm accent sits right at 4.5:1, so filled buttons take a deeper shade.
        Make({"Warm", "#F5EEE2", "#FFFBF4", "#DDCFBA", "#5B4A36", "#33281D", "#AE5E1D", "#C0392B", "#784114",
              "#912B20", "#EABB80", "#EFD9BB", "#F6D5CF", "#6E5E4B", "#A0561A", "#FFFFFF", "#F6E5D2", "#33281DEB",
              "#FFFBF4", "#1E150C7A", "#00000000", "#BF7F00"}),
        // Told apart by lightness, not by hue alone: the selected cell is the darkest fill, wrong
        // cells an amber between it and the grey highlight, so red-green blindness loses none of
        // them; blue and orange stay apart for every common kind of colour blindness.
        Make({"ColourSafe", "#F4F4F1", "#FFFFFF", "#BDBDBD", "#222222", "#111111", "#0A5BB5", "#B34700", "#00285A",
              "#4A1700", "#6B9AD0", "#DEDEDE", "#E9B358", "#4F4F4F", "#0A5BB5", "#FFFFFF", "#DCE8F6", "#222222EB",
              "#FFFFFF", "#0000008C", "#00000000", "#BF7F00"}),
        // White and yellow on black, strong lines; the fills keep their digits at 4.5:1.
        Make({"HighContrast", "#1C1C1C", "#000000", "#9A9A9A", "#FFFFFF", "#FFFFFF", "#FFE14D", "#FF6B6B", "#FFF176",
              "#FFE0E0", "#2659B2", "#474747", "#521E1E", "#D6D6D6", "#FFE14D", "#000000", "#3A3410", "#FFFFFFF2",
              "#000000", "#000000B3", "#FFFFFF", "#F5B731"}),
    };
}

} // namespace game
