#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "framework/ui/stack/UIBehaviour.hpp"
#include "screens/audio/AudioPlayer.hpp"

#include <filesystem>
#include <optional>
#include <vector>

namespace game {

/// The settings screen ("UI/SettingsBoard"): sound and music, the clock, the highlighting aids,
/// automatic note removal, the colour theme, the version, and the ways to the tutorial, the
/// language picker and the feedback page. Every toggle shows a stored value and stores a change
/// at once; the screen keeps nothing of its own. The same component runs the aids page
/// ("UI/AidsBoard": explained hints, digit-first entry, the mistake limit, the lock of right
/// digits), whose template sets only those toggles.
class SettingsBoard : public engine::Cloneable<SettingsBoard, fw::UIBehaviour>
{
public:
    static constexpr const char* TemplateName = "UI/SettingsBoard";
    static constexpr const char* AidsTemplateName = "UI/AidsBoard";

    engine::Handle<engine::Toggle> sfxToggle;
    engine::Handle<engine::Toggle> musicToggle;
    engine::Handle<engine::Toggle> TimerToggle;
    engine::Handle<engine::Toggle> HighlightDuplicateToggle;
    engine::Handle<engine::Toggle> HighlightIdenticalNumbersToggle;
    engine::Handle<engine::Toggle> HighlightDisplayArea;
    engine::Handle<engine::Toggle> AutoRemoveNotesToggle;
    engine::Handle<engine::Toggle> ExplainHintsToggle;
    engine::Handle<engine::Toggle> DigitFirstToggle;
    engine::Handle<engine::Toggle> MistakeLimitToggle;
    engine::Handle<engine::Toggle> LockRightToggle;
    /// One per theme, in the theme manager's order; each has a swatch (its target graphic).
    std::vector<engine::Handle<engine::Toggle>> themeToggles;
    /// The accent mark on each theme's swatch, coloured with that theme's accent.
    std::vector<engine::Handle<engine::Graphic>> themeAccents;
    /// The card on each swatch, in that theme's card colour.
    std::vector<engine::Handle<engine::Graphic>> themeCards;
    /// The text size buttons, one per Setting::TextSizes entry; the chosen one is filled.
    std::vector<engine::Handle<engine::Image>> textSizeButtons;
    engine::Handle<engine::Text> versionNum;
    engine::Handle<engine::GameObject> goFeedback;

    /// The effects and music players of the audio manager (null without one).
    engine::Handle<AudioPlayer> sfxPlayer;
    engine::Handle<AudioPlayer> musicPlayer;

    SettingsBoard() = default;
    SettingsBoard(const SettingsBoard&) = default;

    /// Covers the stack with the settings screen and hides the banner.
    static void Show();

    /// Sets each playing-aid toggle from its setting.
    void UpdateToggloeDisplay();

    void OnSfxChanged(bool on);
    void OnMusicChanged(bool on);
    void OnHighlightDuplicate(bool on);
    void OnHighlightIdenticalNumber(bool on);
    void OnAutoRemoveNotes(bool on);
    void OnHighlightDisplayArea(bool on);
    void OnIsShowTime(bool on);
    void OnTutorialBtnClick();
    void OnLanguageBtnClick();
    void OnFeedbackClick();
    void OnAidsBtnClick();
    /// Writes the player's progress to the file the desktop's chooser gives, or to the fixed
    /// file in the data folder where there is no chooser.
    void OnExportBtnClick();
    static void ExportTo(const std::filesystem::path& file);
    /// Chooses the text size Setting::TextSizes[index] and applies it at once.
    void OnTextSizeClick(int index);
    /// Shows what the chosen file (or the fixed one) holds and, once confirmed, replaces the progress
    /// with it (the old store kept as a backup) and restarts.
    void OnImportBtnClick();
    /// The import of `file`: what it holds, the question, the replacement and the restart.
    static void ImportFrom(const std::filesystem::path& file);
    /// The file export writes and import reads: "sudoku-export.json" in the data folder.
    [[nodiscard]] static std::filesystem::path TransferFile();
    void OnBackBtnClick();
    bool OnUIBack() override;

    void Awake() override;
    void Start() override;
    void OnUIShow(const fw::UIArgs& args) override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static void SetShown(engine::Toggle* toggle, bool on);
    void ShowTextSize();
    void CentreVersionLine();

    /// Where the template puts the version line, before it is centred on its texts.
    std::optional<engine::Vector2> versionHome_;
};

} // namespace game
