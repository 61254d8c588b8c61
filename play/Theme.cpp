#include "play/Theme.hpp"

namespace game {
namespace {

using engine::Color;

struct Palette
{
    const char* name;
    const char* page;
    const char* cell;
    const char* lines;
    const char* boxLines;
    const char* given;
    const char* accent;
    const char* error;
    // The player's digits sit on every cell background, the selected one included, so
    // they are deeper (lighter on dark) shades of accent and error that keep 4.5:1 there.
    const char* rightDigit;
    const char* wrongDigit;
    const char* selected;
    const char* highlight;
    const char* wrong;
    const char* muted;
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
    t.lineColor = Color::FromHex(p.lines);
    t.boxLineColor = Color::FromHex(p.boxLines);
    t.accentColor = Color::FromHex(p.accent);
    t.mutedColor = Color::FromHex(p.muted);
    return t;
}

} // namespace

std::vector<Theme> Theme::Defaults()
{
    return {
        Make({"Light", "#F4F6FA", "#FFFFFF", "#C9D1DE", "#2B3445", "#1B2232", "#2F6FDE", "#D93A3F", "#1E58BE",
              "#B52327", "#C7DBFF", "#E8EEF8", "#FBE1E2", "#5C667A"}),
        // The dark highlight is a step lighter than the brief's so that it reads against the cells.
        Make({"Dark", "#10131A", "#1B2029", "#2C3340", "#8792A6", "#E7EAF0", "#7FB0FF", "#FF7B7B", "#96BEFF",
              "#FFABAB", "#2F4A7A", "#29313F", "#4A282C", "#9AA3B5"}),
        Make({"Warm", "#F5EEE2", "#FFFBF4", "#DDCFBA", "#5B4A36", "#33281D", "#B4611E", "#C0392B", "#904E18",
              "#AE3427", "#F3D9B8", "#F7ECDD", "#F6D6D0", "#6E5E4B"}),
    };
}

} // namespace game
