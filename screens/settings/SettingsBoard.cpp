/*
 * Runs the settings page and the aids page, with whichever controls the template sets. Awake ties
 * the toggles to their handlers, Start then shows the stored values without setting those handlers
 * off, and OnUIShow fills in the version and the feedback button. A change by the player goes
 * straight to Setting or to an audio player. Export and import get their file through
 * WithChosenFile and leave the archive work to StoreTransfer; import then asks for confirmation,
 * swaps the store while the preferences are closed, and restarts the game.
 */
#include "screens/settings/SettingsBoard.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Text.hpp"
#include "play/ThemeColor.hpp"
#include "screens/settings/CoverMenu.hpp"
#include "screens/settings/FileChooser.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "play/GameBoard.hpp"
#include "play/PlayHooks.hpp"
#include "play/Setting.hpp"
#include "play/SudokuManager.hpp"
#include "play/ThemeManager.hpp"
#include "screens/audio/AudioManager.hpp"
#include "screens/settings/LanguageSwitchBoard.hpp"
#include "screens/settings/StoreTransfer.hpp"
#include "screens/statistics/StatisData.hpp"
#include "screens/dialogs/CommonDialog.hpp"
#include "screens/dialogs/CommonTip.hpp"
#include "engine/prefs/Prefs.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "play/GameHistory.hpp"
#include "play/TimeUtil.hpp"
#include "screens/settings/SettingToggle.hpp"
#include "screens/tutorial/TutorialBoard.hpp"
#include "services/native/NativeModule.hpp"
#include "shell/Client.hpp"
#include "screens/login/TavoPassUI.hpp"
#include "startup/ModMenu.hpp"

namespace game {
namespace {

// A volume this loud or louder counts as on.
constexpr float OnVolume = 0.1f;

} // namespace

void SettingsBoard::Show()
{
    CoverMenu(TemplateName);
    PlayHooks::NoBanner();
}

void SettingsBoard::RemapReferences(const engine::CloneMap& map)
{
    fw::UIBehaviour::RemapReferences(map);
}

void SettingsBoard::Awake()
{
    // Without an audio manager both players stay null; the sound handlers then do nothing and
    // Start shows both toggles as off.
    if (AudioManager::Ins) {
        sfxPlayer = AudioManager::Ins->SfxPlayer;
        musicPlayer = AudioManager::Ins->MusicPlayer;
    }
    // Skipping an unset toggle is what lets the aids page, which has only a few of them, run the
    // same code.
    auto bind = [this](engine::Handle<engine::Toggle>& toggle, void (SettingsBoard::*handler)(bool)) {
        if (toggle) {
            toggle->onValueChanged.AddListener(*this, [this, handler](bool on) { (this->*handler)(on); });
        }
    };
    bind(sfxToggle, &SettingsBoard::OnSfxChanged);
    bind(musicToggle, &SettingsBoard::OnMusicChanged);
    bind(HighlightDuplicateToggle, &SettingsBoard::OnHighlightDuplicate);
    bind(HighlightIdenticalNumbersToggle, &SettingsBoard::OnHighlightIdenticalNumber);
    bind(AutoRemoveNotesToggle, &SettingsBoard::OnAutoRemoveNotes);
    bind(HighlightDisplayArea, &SettingsBoard::OnHighlightDisplayArea);
    bind(TimerToggle, &SettingsBoard::OnIsShowTime);
    // For settings that need no handler of their own: the setter is a plain function pointer, so
    // the listener captures that alone and not the board.
    auto bindSetting = [this](engine::Handle<engine::Toggle>& toggle, void (*store)(bool)) {
        if (toggle) {
            toggle->onValueChanged.AddListener(*this, [store](bool on) { store(on); });
        }
    };
    bindSetting(ExplainHintsToggle, &Setting::SetExplainHints);
    bindSetting(DigitFirstToggle, &Setting::SetDigitFirstEntry);
    bindSetting(MistakeLimitToggle, &Setting::SetMistakeLimit);
    bindSetting(LockRightToggle, &Setting::SetLockRightDigits);

    // The default themes colour the swatches when there is no theme manager. The index ties a
    // theme to its accent and its card, so the template's lists must follow the theme order. A
    // shorter list or an empty slot is skipped: with five themes and three accents, the last two
    // themes colour only their cards.
    const auto themes = ThemeManager::intance ? ThemeManager::intance->themes : Theme::Defaults();
    for (std::size_t i = 0; i < themes.size(); ++i) {
        if (i < themeAccents.size() && themeAccents[i]) {
            themeAccents[i]->SetColor(themes[i].accentColor);
        }
        if (i < themeCards.size() && themeCards[i]) {
            themeCards[i]->SetColor(themes[i].cardColor);
        }
    }
}

void SettingsBoard::SetShown(engine::Toggle* toggle, bool on)
{
    if (!toggle) {
        return;
    }
    // A notifying change would run the listeners bound in Awake, so that merely opening the screen
    // could set the music to full volume and start a track. The decoration hears nothing of a
    // silent change either, which is why it is refreshed by hand below.
    toggle->SetIsOnWithoutNotify(on);
    if (auto* drawn = toggle->gameObject().GetComponent<SettingToggle>()) {
        drawn->Refresh();
    }
}

void SettingsBoard::Start()
{
    // The theme toggles are wired once they and their group are live, so that exactly the
    // stored one is on; the manager repaints every screen from it.
    if (ThemeManager::intance && !themeToggles.empty()) {
        // The list is handed over before SetUpToggle is called on the manager. The check for an
        // empty list keeps a page without theme toggles from replacing the manager's list with
        // nothing.
        ThemeManager::intance->themeToggles = themeToggles;
        ThemeManager::intance->SetUpToggle();
    }
    // The state is read from the volume: 0.05 shows as off, 0.1 and 1.0 show as on, and a missing
    // player shows as off.
    SetShown(sfxToggle.Get(), sfxPlayer && sfxPlayer->Vol() >= OnVolume);
    SetShown(musicToggle.Get(), musicPlayer && musicPlayer->Vol() >= OnVolume);
    UpdateToggloeDisplay();
}

void SettingsBoard::OnTextSizeClick(int index)
{
    // The index comes from the template's button, so it is checked before it reaches the table.
    if (index < 0 || index >= static_cast<int>(std::size(Setting::TextSizes))) {
        engine::Log::Error("SettingsBoard: no text size " + std::to_string(index));
        return;
    }
    // Sizes are kept as percentages while the text scale is a factor, so 125 would become 1.25.
    // The size has to be stored before ShowTextSize runs, because that reads the setting back to
    // find the button to fill.
    const int percent = Setting::TextSizes[index];
    Setting::SetTextSize(percent);
    engine::Text::SetScale(static_cast<float>(percent) / 100.0f);
    ShowTextSize();
}

void SettingsBoard::ShowTextSize()
{
    // Button i stands for size i, and the loop stops at the shorter of the two lists. A stored
    // size that is not in the table leaves every button an outline.
    const int chosen = Setting::TextSize();
    for (std::size_t i = 0; i < textSizeButtons.size() && i < std::size(Setting::TextSizes); ++i) {
        if (textSizeButtons[i]) {
            // The chosen size is a filled pill, the others outlines: told apart by shape.
            const bool on = Setting::TextSizes[i] == chosen;
            textSizeButtons[i]->SetOutlineWidth(on ? 0.0f : 3.0f);
            engine::GameObject* text = textSizeButtons[i]->gameObject().Find("Text");
            if (auto* label = text ? text->GetComponent<ThemeColor>() : nullptr) {
                // The label has to change with the pill so that it stays readable on the accent
                // fill. Setting the role only records the choice; Apply puts the colour on.
                label->role = on ? ThemeRole::OnAccent : ThemeRole::Text;
                label->Apply();
            }
        }
    }
}

// Sound, music and theme are not set here: Start takes them from the audio players and the theme
// manager.
void SettingsBoard::UpdateToggloeDisplay()
{
    ShowTextSize();
    SetShown(HighlightDuplicateToggle.Get(), Setting::HighlightDuplicate());
    SetShown(HighlightIdenticalNumbersToggle.Get(), Setting::HighlightIdenticalNumbers());
    SetShown(AutoRemoveNotesToggle.Get(), Setting::AutoRemoveNotes());
    SetShown(HighlightDisplayArea.Get(), Setting::HighlightDisplayArea());
    SetShown(TimerToggle.Get(), Setting::isShowTime());
    SetShown(ExplainHintsToggle.Get(), Setting::ExplainHints());
    SetShown(DigitFirstToggle.Get(), Setting::DigitFirstEntry());
    SetShown(MistakeLimitToggle.Get(), Setting::MistakeLimit());
    SetShown(LockRightToggle.Get(), Setting::LockRightDigits());
}

void SettingsBoard::OnUIShow(const fw::UIArgs& args)
{
    fw::UIBehaviour::OnUIShow(args);
    Client* client = Client::Ins();
    // A missing client, config or version gives an empty text. Centring has to follow SetText
    // because it measures the width of the new text.
    if (versionNum) {
        versionNum->SetText(client && client->Config ? client->Config->Version.value_or("") : std::string());
        CentreVersionLine();
    }
    if (goFeedback) {
        goFeedback->SetActive(client && client->Config && client->Config->SupportFeedback);
    }
}

void SettingsBoard::CentreVersionLine()
{
    // The label ends just left of the middle and the number starts just right of it: moving the
    // line by half their difference centres the pair as one text.
    engine::RectTransform* line = engine::RectTransform::Of(versionNum->gameObject()).parent();
    // The number's parent is the line that moves; if it has no "Label" text there is nothing to
    // balance, and the line stays where it is.
    engine::GameObject* label = line ? line->gameObject().Find("Label") : nullptr;
    const engine::Text* labelText = label ? label->GetComponent<engine::Text>() : nullptr;
    if (!labelText) {
        return;
    }
    // Taken once, before the first move. Starting from the current position on a later show would
    // add the shift a second time.
    if (!versionHome_) {
        versionHome_ = line->anchoredPosition();
    }
    // Leaving the small gap aside, a label 120 wide and a number 40 wide reach from -120 to 40
    // around the middle. The shift is (120 - 40) / 2 = 40, after which the pair reaches from -80
    // to 80.
    line->SetAnchoredPosition({versionHome_->x + (labelText->preferredWidth() - versionNum->preferredWidth()) / 2,
                               versionHome_->y});
}

void SettingsBoard::OnSfxChanged(bool on)
{
    if (sfxPlayer) {
        // Full volume or none, well to either side of OnVolume, so the toggle can be shown
        // correctly from the volume next time.
        sfxPlayer->SetVol(on ? 1.0f : 0.0f);
    }
}

void SettingsBoard::OnMusicChanged(bool on)
{
    AudioPlayer* player = musicPlayer.Get();
    if (!player) {
        return;
    }
    // The volume is set before a track is asked for, so the music does not start silent. Turning
    // it off also stops the source instead of letting it play on unheard, and turning it on again
    // asks for a random track rather than resuming the old one.
    player->SetVol(on ? 1.0f : 0.0f);
    if (on) {
        if (AudioManager::Ins) {
            AudioManager::Ins->PlayRandomMusic();
        }
    } else if (engine::AudioSource* source = player->Source()) {
        source->Stop();
    }
}

void SettingsBoard::OnHighlightDuplicate(bool on) { Setting::SetHighlightDuplicate(on); }
void SettingsBoard::OnHighlightIdenticalNumber(bool on) { Setting::SetHighlightIdenticalNumbers(on); }
void SettingsBoard::OnAutoRemoveNotes(bool on) { Setting::SetAutoRemoveNotes(on); }
void SettingsBoard::OnHighlightDisplayArea(bool on) { Setting::SetHighlightDisplayArea(on); }
void SettingsBoard::OnIsShowTime(bool on) { Setting::SetIsShowTime(on); }

void SettingsBoard::OnTutorialBtnClick() { TutorialBoard::Show(); }

void SettingsBoard::OnLanguageBtnClick() { LanguageSwitchBoard::Show(); }

void SettingsBoard::OnAidsBtnClick() { CoverMenu(AidsTemplateName); }
std::filesystem::path SettingsBoard::TransferFile()
{
    // A store without a file has no folder to put the archive in. The empty path passes that on,
    // and both ExportTo and ImportFrom test for it.
    const auto& store = engine::Prefs::Current().File();
    return store.empty() ? std::filesystem::path() : store.parent_path() / StoreTransfer::DefaultFileName;
}

namespace {

/// Runs `act` on the file the desktop's chooser gives, or on the fixed file where there is no
/// chooser or none answered; a cancelled choice does nothing.
void WithChosenFile(bool save, const std::string& title, std::function<void(const std::filesystem::path&)> act)
{
    // Without a chooser the action runs at once, before this function returns; with one it runs
    // later on the main loop.
    FileChooser* chooser = FileChooser::Current();
    if (!chooser) {
        act(SettingsBoard::TransferFile());
        return;
    }
    // The action is moved into the handler because the answer comes after this function has
    // returned.
    auto answered = [act = std::move(act)](const FileChooser::Answer& answer) {
        switch (answer.outcome) {
        case FileChooser::Outcome::Chosen:
            act(answer.file);
            break;
        case FileChooser::Outcome::Cancelled:
            engine::Log::Info("The file choice was cancelled; nothing changed");
            break;
        case FileChooser::Outcome::Unavailable:
            act(SettingsBoard::TransferFile());
            break;
        }
    };
    if (save) {
        chooser->SaveFile(title, StoreTransfer::DefaultFileName, std::move(answered));
    } else {
        chooser->OpenFile(title, std::move(answered));
    }
}

} // namespace

void SettingsBoard::OnExportBtnClick()
{
    // ExportTo is static, so the answer needs no settings screen to be still there; the same holds
    // for ImportFrom.
    WithChosenFile(true, fw::LocalizedUtil::T("Settings_Export_Title"), &SettingsBoard::ExportTo);
}

void SettingsBoard::ExportTo(const std::filesystem::path& file)
{
    // This reason stands only when the path is empty; a failed WriteArchive replaces it with its
    // own.
    std::string error = "the progress is not kept on this device";
    if (!file.empty()) {
        int skipped = 0;
        const std::string text = StoreTransfer::ArchiveOf(engine::Prefs::Current(), TimeUtil::Timestamp(), &skipped);
        if (StoreTransfer::WriteArchive(file, text, error)) {
            // Unreadable entries do not fail the export: the number goes to the log and the player
            // still gets the success message.
            if (skipped > 0) {
                engine::Log::Warning("Export: left out " + std::to_string(skipped) + " entries that cannot be decrypted");
            }
            CommonTip::Show(fw::LocalizedUtil::T("Settings_Export_Done", file.string()));
            return;
        }
    }
    engine::Log::Warning("Export failed: " + error);
    CommonTip::Show(fw::LocalizedUtil::T("Settings_Export_Failed", error));
}

void SettingsBoard::OnImportBtnClick()
{
    if (GameBoard::Ins) {
        // The open game would save itself over the imported one.
        CommonTip::Show(fw::LocalizedUtil::T("Settings_Import_InGame"));
        return;
    }
    WithChosenFile(false, fw::LocalizedUtil::T("Settings_Import_Title"), &SettingsBoard::ImportFrom);
}

void SettingsBoard::ImportFrom(const std::filesystem::path& file)
{
    if (GameBoard::Ins) {
        // A game may have been opened while the chooser was up.
        CommonTip::Show(fw::LocalizedUtil::T("Settings_Import_InGame"));
        return;
    }
    std::error_code ec;
    // With an error code, exists does not throw, and a path that cannot be examined counts as
    // missing.
    if (file.empty() || !std::filesystem::exists(file, ec)) {
        CommonTip::Show(fw::LocalizedUtil::T("Settings_Import_Missing", file.string()));
        return;
    }
    // Shared because the confirmation runs after this function has returned, and copies of its
    // closure then share one set of entries.
    auto plan = std::make_shared<StoreTransfer::Plan>();
    try {
        *plan = StoreTransfer::Prepare(engine::Prefs::Current(), file);
    } catch (const std::exception& e) {
        // Prepare only reads the store, so a refused file can end here with nothing to undo.
        engine::Log::Warning(std::string("Import refused: ") + e.what());
        CommonDialog::Alert(fw::LocalizedUtil::T("Settings_Import_Title"),
                            fw::LocalizedUtil::T("Settings_Import_Refused", std::string(e.what())), nullptr);
        return;
    }
    std::size_t games = 0;
    for (const auto& entry : plan->incoming) {
        // The number of games serves only the question put to the player. A history that cannot be
        // parsed shows as 0 games and does not stop the import.
        if (entry.key && *entry.key == GameHistory::StoreKey) {
            try {
                games = GameHistory::Parse(entry.value).size();
            } catch (const std::exception&) {
            }
        }
    }
    const std::string when = StoreTransfer::UtcText(plan->exported);
    CommonDialog::Confirm(fw::LocalizedUtil::T("Settings_Import_Title"),
                          fw::LocalizedUtil::T("Settings_Import_Confirm", when, static_cast<int>(games)),
                          [plan] {
                              // The path is copied while the store is still open; it is needed for
                              // the swap and for opening the store again after either outcome.
                              const auto storeFile = engine::Prefs::Current().File();
                              // Apply opens the store file itself and then renames it, so the game
                              // must let go of it first.
                              engine::Prefs::Close();
                              try {
                                  const auto backup = StoreTransfer::Apply(storeFile, *plan, TimeUtil::Timestamp());
                                  engine::Log::Info("Imported progress; the old store is kept as " + backup.string());
                              } catch (const std::exception& e) {
                                  engine::Log::Warning(std::string("Import failed: ") + e.what());
                                  // The game goes on running after a failure, without a restart,
                                  // so it needs its preferences open again.
                                  engine::Prefs::Open(storeFile);
                                  CommonTip::Show(fw::LocalizedUtil::T("Settings_Import_Refused", std::string(e.what())));
                                  return;
                              }
                              // The new file now has the old name, so the same path opens the
                              // imported progress. This must come before the restart.
                              engine::Prefs::Open(storeFile);
                              // Every screen reads the imported progress afresh.
                              StatisData::Unload();
                              Client::RestartGame();
                          },
                          nullptr);
}

void SettingsBoard::OnFeedbackClick()
{
    // The account screen's about view holds the feedback page with the terms and the privacy policy.
    Client* client = Client::Ins();
    TavoPassUI::Show(client && client->Config ? client->Config->TavoAppID : std::string(), nullptr,
                     TavoPassUIType::About);
}

void SettingsBoard::OnBackBtnClick()
{
    // With a game open, its pause is lifted and its blocks are refreshed before the screen goes
    // away. From the menu there is no game, and this only goes back.
    if (GameBoard::Ins) {
        if (SudokuManager* board = SudokuManager::Ins()) {
            board->isGamePause = false;
            board->UpdateAllBlockUI(false);
        }
    }
    if (ModMenu* stack = ModMenu::Ins()) {
        stack->Back(true);
    }
}

bool SettingsBoard::OnUIBack()
{
    // Its own back: a game under the settings runs again.
    OnBackBtnClick();
    // OnBackBtnClick has already gone back on the stack, so the back is reported as handled.
    return true;
}

} // namespace game
