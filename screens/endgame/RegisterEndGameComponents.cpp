/*
 * Binds the text names of the pause, game-over and settlement components, with their fields and
 * click methods, to the C++ members behind them. The strings are independent of the C++
 * identifiers, so renaming a member leaves its registered name as it was, and a new button method
 * needs its own entry here.
 */
#include "screens/endgame/RegisterEndGameComponents.hpp"

#include "framework/ui/templates/ComponentTypes.hpp"
#include "play/PlayHooks.hpp"
#include "screens/endgame/GameOverDialog.hpp"
#include "screens/endgame/PauseGameDialog.hpp"
#include "screens/endgame/SettlementBoard.hpp"
#include "services/share/SNSButtonSet.hpp"

namespace game {

void RegisterEndGameComponents()
{
    SNSButtonSet::Register(); // the share button's set
    // No ShowArgs entry: the dialog takes no typed argument and prepares itself in OnUIShow.
    fw::ComponentTypes::Register<PauseGameDialog>("PauseGameDialog")
        .Field("nativeAdRect", &PauseGameDialog::nativeAdRect)
        .Field("nativeAdOnShow", &PauseGameDialog::nativeAdOnShow)
        .Method("OnContinueBtnClick", &PauseGameDialog::OnContinueBtnClick)
        .Method("OnRestartGameBtnClick", &PauseGameDialog::OnRestartGameBtnClick)
        .Method("OnGetOneTipBtnClick", &PauseGameDialog::OnGetOneTipBtnClick)
        .Method("NativeAdShow", &PauseGameDialog::NativeAdShow);

    // ShowArgs names the typed show handler, here the one that receives the lost game.
    fw::ComponentTypes::Register<GameOverDialog>("GameOverDialog")
        .Field("newGameBtn", &GameOverDialog::newGameBtn)
        .Method("OnSecondChanceBtnClick", &GameOverDialog::OnSecondChanceBtnClick)
        .Method("OnRestartBtnClick", &GameOverDialog::OnRestartBtnClick)
        .Method("OnNewGameBtnClick", &GameOverDialog::OnNewGameBtnClick)
        .ShowArgs(&GameOverDialog::OnUIShowArgs);

    // The show handler takes no parameter, since the settlement reads the finished game from
    // SudokuManager.
    fw::ComponentTypes::Register<SettlementBoard>("SettlementBoard")
        .Field("gameMode", &SettlementBoard::gameMode)
        .Field("gameModeText", &SettlementBoard::gameModeText)
        .Field("currentGameTime", &SettlementBoard::currentGameTime)
        .Field("currentGameTimeText", &SettlementBoard::currentGameTimeText)
        .Field("resultCard", &SettlementBoard::resultCard)
        .Field("bestTimeText", &SettlementBoard::bestTimeText)
        .Field("bestTime", &SettlementBoard::bestTime)
        .Field("dailyTip", &SettlementBoard::dailyTip)
        .Field("newBestText", &SettlementBoard::newBestText)
        .Field("ratingText", &SettlementBoard::ratingText)
        .Method("OnNewGameBtnClick", &SettlementBoard::OnNewGameBtnClick)
        .Method("OnHoneBtnClick", &SettlementBoard::OnHoneBtnClick)
        .Method("OnShareBtnClick", &SettlementBoard::OnShareBtnClick)
        .ShowArgs(&SettlementBoard::OnUIShowArgs);
}

} // namespace game
