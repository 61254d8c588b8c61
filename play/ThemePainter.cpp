/*
 * Translates a screen's light-palette colours into the current theme by way of roles: an authored
 * colour is looked up in the palette, its role picks the theme's colour, and the result is set on
 * the graphic. Repaint keeps both the authored and the painted colour of each graphic, because
 * after the first pass the graphic itself no longer shows what was authored. OnEnable paints and,
 * once a theme manager exists, ties Repaint to its ThemeChanged event.
 */
#include "play/ThemePainter.hpp"

#include "engine/ui/Text.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "play/ThemeColor.hpp"
#include "play/ThemeManager.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace game {
namespace {

struct Swatch
{
    std::uint32_t rgb;
    ThemeRole shape; // images and other graphics
    ThemeRole label; // texts (icon glyphs included)
};

// The light palette the screens are authored in, one entry per colour in use.
constexpr std::array<Swatch, 24> kPalette{{
    {0xF4F6FA, ThemeRole::Page, ThemeRole::Page},
    {0xFFFFFF, ThemeRole::Card, ThemeRole::OnAccent},
    {0x1B2232, ThemeRole::Text, ThemeRole::Text},
    {0x2F6FDE, ThemeRole::Button, ThemeRole::AccentText},
    {0x1E58BE, ThemeRole::AccentText, ThemeRole::AccentText},
    {0x5C667A, ThemeRole::SecondaryText, ThemeRole::SecondaryText},
    {0x5F6878, ThemeRole::SecondaryText, ThemeRole::SecondaryText},
    {0x5E6A80, ThemeRole::SecondaryText, ThemeRole::SecondaryText},
    {0x4A5366, ThemeRole::SecondaryText, ThemeRole::SecondaryText},
    {0x8A93A6, ThemeRole::SecondaryText, ThemeRole::SecondaryText},
    {0xE6EEFC, ThemeRole::AccentSoft, ThemeRole::AccentSoft},
    {0xE3ECFC, ThemeRole::AccentSoft, ThemeRole::AccentSoft},
    {0xC9D1DE, ThemeRole::Line, ThemeRole::Line},
    {0xDDE3EE, ThemeRole::Line, ThemeRole::Line},
    {0xE4E9F1, ThemeRole::Line, ThemeRole::Line},
    {0xE1E6EF, ThemeRole::Line, ThemeRole::Line},
    {0xE4E9F2, ThemeRole::Line, ThemeRole::Line},
    {0xE8EEF8, ThemeRole::Highlight, ThemeRole::Highlight},
    {0xC7DBFF, ThemeRole::Selected, ThemeRole::Selected},
    {0xD93A3F, ThemeRole::Error, ThemeRole::ErrorText},
    {0xFBE1E2, ThemeRole::ErrorSoft, ThemeRole::ErrorSoft},
    {0x2B3445, ThemeRole::BoxLine, ThemeRole::BoxLine},
    {0x8792A6, ThemeRole::BoxLine, ThemeRole::BoxLine},
    {0x0E1320, ThemeRole::Backdrop, ThemeRole::Backdrop},
}};

// Clamps and rounds each channel so that float colours can be matched exactly against the palette:
// 0.5 becomes 127.5 and rounds to 128. Alpha is dropped.
std::uint32_t Rgb(engine::Color c)
{
    auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// Walks up the parents from the object itself, so an excluded root counts as under itself.
bool Under(const engine::GameObject& object, const engine::GameObject& root)
{
    for (const engine::GameObject* o = &object; o; o = o->Parent()) {
        if (o == &root) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<ThemeRole> ThemePainter::RoleOf(engine::Color authored, bool isText)
{
    // The match is exact: a colour one step off in one channel has no role and stays unpainted.
    // White 0xFFFFFF gives OnAccent for a text and Card for an image.
    const std::uint32_t rgb = Rgb(authored);
    for (const Swatch& swatch : kPalette) {
        if (swatch.rgb == rgb) {
            return isText ? swatch.label : swatch.shape;
        }
    }
    return std::nullopt;
}

engine::Color ThemePainter::Translate(engine::Color authored, bool isText, const Theme& theme)
{
    const std::optional<ThemeRole> role = RoleOf(authored, isText);
    if (!role) {
        return authored;
    }
    engine::Color color = theme.Of(*role);
    // A see-through colour keeps its authored alpha; an opaque one takes the role's own.
    if (authored.a < 1.0f) {
        color.a = authored.a;
    }
    return color;
}

void ThemePainter::Repaint()
{
    const Theme& theme = ThemeManager::Current();
    for (engine::Graphic* graphic : gameObject().GetComponentsInChildren<engine::Graphic>(true)) {
        engine::GameObject& owner = graphic->gameObject();
        // A graphic with its own ThemeColor is left to that component.
        if (owner.GetComponent<ThemeColor>()) {
            continue;
        }
        bool excluded = false;
        for (const auto& root : exclude) {
            if (root && Under(owner, *root)) {
                excluded = true;
                break;
            }
        }
        if (excluded) {
            continue;
        }
        // On a first visit the present colour is taken as both authored and painted, so the change
        // test below finds no difference. Later visits keep the existing entry.
        auto [found, added] = entries_.try_emplace(graphic, Entry{graphic, graphic->color(), graphic->color()});
        Entry* entry = &found->second;
        // The map is keyed by address, which can be reused; the handle tells whether the entry
        // still belongs to this graphic.
        if (!added && entry->graphic.Get() != graphic) {
            // A new graphic where a destroyed one used to live.
            *entry = Entry{graphic, graphic->color(), graphic->color()};
        } else if (!(graphic->color() == entry->painted)) {
            // The screen's code chose another colour since: it is written in the light palette too.
            entry->authored = graphic->color();
        }
        const bool isText = dynamic_cast<engine::Text*>(graphic) != nullptr;
        // Always translated from the authored colour. Starting from the painted one would lose the
        // role on the second theme change, as a theme's colour need not be in the palette.
        entry->painted = Translate(entry->authored, isText, theme);
        graphic->SetColor(entry->painted);
    }
    // Destroyed graphics are no longer visited above, so their entries are dropped here once the
    // handle is empty.
    std::erase_if(entries_, [](const auto& item) { return !item.second.graphic; });
}

void ThemePainter::OnEnable()
{
    // The flag keeps repeated enables from adding a second listener. Without a manager it stays
    // false, so the next enable tries again.
    if (!subscribed_ && ThemeManager::intance) {
        ThemeManager::intance->ThemeChanged.AddListener(*this, [this] { Repaint(); });
        subscribed_ = true;
    }
    Repaint();
}

void ThemePainter::RemapReferences(const engine::CloneMap& map)
{
    fw::ComponentTypes::RemapFields(*this, map);
}

} // namespace game
