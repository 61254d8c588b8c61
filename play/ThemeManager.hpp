#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiEvent.hpp"
#include "framework/ui/stack/InstanceSlot.hpp"
#include "play/Theme.hpp"

#include <string_view>
#include <vector>

namespace game {

/// Holds the colour themes and applies the chosen one. Lives in the menu scene, so it exists
/// before any board is drawn; cells read `Current()` every time they draw.
class ThemeManager : public engine::Cloneable<ThemeManager, engine::Behaviour>, public fw::InstanceSlot<ThemeManager>
{
public:
    /// Plain store key of the chosen theme's index.
    static constexpr std::string_view SelectedThemeKey = "SelectedTheme";

    /// The one manager of the runtime (set when it wakes, cleared when it is destroyed).
    static constexpr InsRef intance{};

    std::vector<engine::Handle<engine::Graphic>> lightColorElements;
    std::vector<engine::Handle<engine::Graphic>> DarkColorElements;
    std::vector<engine::Handle<engine::Toggle>> themeToggles;
    std::vector<Theme> themes = Theme::Defaults();
    /// Raised after the chosen theme is applied: screens and labels repaint themselves.
    engine::UiEvent<> ThemeChanged;

    ThemeManager() = default;
    ThemeManager(const ThemeManager&) = default;
    ~ThemeManager() override;

    [[nodiscard]] const Theme& CurrentTheme() const;
    /// The first theme toggle that is on; with no toggles wired (no settings screen yet) the
    /// stored choice. Clamped into the themes, 0 when nothing is on.
    [[nodiscard]] int SelectedToggle() const;
    void UpdateTheme();
    void SetUpToggle();
    /// Stores the choice and applies it (what turning a theme toggle on does).
    void Select(int index);

    /// The theme to draw with: the manager's, or the first default when there is none.
    [[nodiscard]] static const Theme& Current();
    /// The stored index (any value; not clamped).
    [[nodiscard]] static int StoredIndex();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace game
