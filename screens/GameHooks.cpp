/*
 * Forwards each hook to the screen, dialog or manager that does the work, so that play code can
 * ask for it through the hook interface alone. The class keeps no state of its own.
 */
#include "screens/GameHooks.hpp"

#include "screens/audio/AudioManager.hpp"
#include "screens/daily/DailyController.hpp"
#include "screens/dialogs/CommonTip.hpp"
#include "screens/dialogs/ReviewDialog.hpp"
#include "screens/endgame/GameOverDialog.hpp"
#include "screens/endgame/PauseGameDialog.hpp"
#include "screens/endgame/SettlementBoard.hpp"
#include "screens/hall/HallBoard.hpp"
#include "screens/settings/SettingsBoard.hpp"
#include "startup/ModMenu.hpp"

namespace game {

fw::UIModBase* GameHooks::Stack() { return ModMenu::Ins(); }

fw::UIGroup* GameHooks::HallGroup() { return HallBoard::Group(); }

void GameHooks::ShowTip(const std::string& text) { CommonTip::Show(text); }

void GameHooks::ShowPauseDialog() { PauseGameDialog::Show(); }

void GameHooks::ShowGameOver(const std::shared_ptr<DataGame>& game) { GameOverDialog::Show(game); }

void GameHooks::ShowSettlement() { SettlementBoard::Show(); }

void GameHooks::ShowReview() { ReviewDialog::Show(); }

void GameHooks::ShowSettings() { SettingsBoard::Show(); }

// Written into the controller's own stored date, so a later call replaces an earlier one.
void GameHooks::SetDailyAnimDate(const Date& date) { DailyController::needAnimDate() = date; }

void GameHooks::PlaySound(const std::string& path) { AudioManager::PlayEffect(path); }

// Acts on the music source only: effects and voice are not muted.
void GameHooks::SetMusicMute(bool mute) { AudioManager::MuteMusic(mute); }

} // namespace game
