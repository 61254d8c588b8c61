#include "play/ThemeManager.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/DialogLook.hpp"
#include "engine/ui/Text.hpp"
#include "play/Setting.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"

#include <algorithm>

namespace game {

ThemeManager::~ThemeManager() = default;

void ThemeManager::Awake()
{
    ClaimIns();
    // The manager lives in the menu scene, before anything is drawn: the text size too.
    engine::Text::SetScale(static_cast<float>(Setting::TextSize()) / 100.0f);
}

void ThemeManager::Start() { SetUpToggle(); }

void ThemeManager::OnDestroy() { ReleaseIns(); }

void ThemeManager::RemapReferences(const engine::CloneMap& map)
{
    fw::ComponentTypes::RemapFields(*this, map);
}

int ThemeManager::StoredIndex()
{
    // With no choice stored yet, a desktop that prefers dark starts in the dark theme.
    const int fallback = engine::Application::PreferredColorScheme() == engine::Application::ColorScheme::Dark ? 1 : 0;
    return engine::Prefs::Current().GetInt(std::string(SelectedThemeKey), fallback);
}

int ThemeManager::SelectedToggle() const
{
    if (themes.empty()) {
        return 0;
    }
    // The toggles live on the settings screen; once it is closed (or before it ever opened)
    // the stored choice speaks for them.
    const bool wired = std::any_of(themeToggles.begin(), themeToggles.end(), [](const auto& t) { return static_cast<bool>(t); });
    int index = 0;
    if (!wired) {
        index = StoredIndex();
    } else {
        for (size_t i = 0; i < themeToggles.size(); ++i) {
            if (themeToggles[i] && themeToggles[i]->isOn()) {
                index = static_cast<int>(i);
                break;
            }
        }
    }
    // A stored index outside the themes would select nothing; the first theme is the sound choice.
    if (index < 0 || index >= static_cast<int>(themes.size())) {
        index = 0;
    }
    return index;
}

const Theme& ThemeManager::CurrentTheme() const
{
    if (themes.empty()) {
        static const Theme fallback = Theme::Defaults().front();
        return fallback;
    }
    return themes[static_cast<size_t>(SelectedToggle())];
}

const Theme& ThemeManager::Current()
{
    if (intance) {
        return intance->CurrentTheme();
    }
    static const Theme fallback = Theme::Defaults().front();
    return fallback;
}

void ThemeManager::UpdateTheme()
{
    const Theme& theme = CurrentTheme();
    for (auto& g : lightColorElements) {
        if (g) {
            g->SetColor(theme.lightColor);
        }
    }
    for (auto& g : DarkColorElements) {
        if (g) {
            g->SetColor(theme.darkColor);
        }
    }
    // Overlays the host draws above the game's dialogs take the same backdrop and card.
    engine::DialogLook& look = engine::Runtime::Current().Get<engine::DialogLook>();
    look.backdrop = theme.backdropColor;
    look.card = theme.cardColor;
    look.cardEdge = theme.cardEdgeColor;
    look.text = theme.textColor;
    look.accent = theme.accentColor;
    look.accentText = theme.accentTextColor;
    ThemeChanged.Invoke();
    engine::Runtime::Current().RequestRedraw();
}

void ThemeManager::Select(int index)
{
    engine::Prefs::Current().SetInt(std::string(SelectedThemeKey), index);
    UpdateTheme();
}

void ThemeManager::SetUpToggle()
{
    // One toggle per theme the layout offers (the accessible themes after the first three).
    const size_t wired = std::min(themeToggles.size(), themes.size());
    for (size_t i = 0; i < wired; ++i) {
        engine::Toggle* toggle = themeToggles[i].Get();
        if (!toggle) {
            continue;
        }
        if (engine::Graphic* swatch = toggle->targetGraphic()) {
            swatch->SetColor(themes[i].lightColor);
        }
        const int index = static_cast<int>(i);
        toggle->onValueChanged.AddListener(*this, [this, index](bool on) {
            if (on) {
                Select(index);
            }
        });
    }
    int stored = StoredIndex();
    if (stored < 0 || static_cast<size_t>(stored) >= wired) {
        if (!themeToggles.empty()) {
            engine::Log::Warning("ThemeManager: stored theme " + std::to_string(stored) + " has no toggle; using the first");
        }
        stored = 0;
    }
    // Exactly the stored one on, whatever the layout had on.
    for (size_t i = 0; i < wired; ++i) {
        if (themeToggles[i]) {
            themeToggles[i]->SetIsOnWithoutNotify(static_cast<int>(i) == stored);
        }
    }
    UpdateTheme();
}

} // namespace game
