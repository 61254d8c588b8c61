/*
 * Drives the dialog that lies over the paused board. Show stacks the backdrop and the dialog as
 * one overlay, and the buttons then act on the game that SudokuManager holds. Resuming and a
 * successful restart both clear the pause flag before they pop the overlay, and the back and main
 * actions go through resuming. The native advert is requested in OnUIShow, appears a second later
 * and is taken down in OnUIClose, with nativeAdShown_ as the link between the two.
 */
#include "screens/endgame/PauseGameDialog.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Text.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "framework/ui/stack/UIModBase.hpp"
#include "play/GameBoard.hpp"
#include "play/PlayHooks.hpp"
#include "play/SudokuManager.hpp"
#include "play/Timer.hpp"
#include "screens/endgame/EndGameUtil.hpp"
#include "services/ads/AdsModule.hpp"
#include "shell/Client.hpp"

namespace game {
namespace {

// Asked anew at each use; a missing client and a client without adverts both give null, so callers
// test one result.
AdsModule* Ads()
{
    Client* client = Client::Ins();
    return client ? client->Ads : nullptr;
}

} // namespace

void PauseGameDialog::Show()
{
    if (fw::UIModBase* stack = EndGameUtil::Stack()) {
        stack->Overlay(std::vector<std::string>{BackdropName, TemplateName});
    }
    PlayHooks::Banner();
}


void PauseGameDialog::OnUIShow(const fw::UIArgs& args)
{
    fw::UIBehaviour::OnUIShow(args);
    // The extra hint's button and line say what the host's reward is: a video or a break.
    if (engine::GameObject* icon = gameObject().Find("Content/GetHintBtn/Video")) {
        PlayHooks::MarkReward(icon->GetComponent<engine::Text>());
    }
    if (engine::GameObject* tip = gameObject().Find("Content/Tip"); tip && tip->GetComponent<engine::Text>()) {
        tip->GetComponent<engine::Text>()->SetText(PlayHooks::RewardText("PauseGameDialog_Tip_Text"));
    }
    if (nativeAdOnShow) {
        NativeAdShow();
    }
}

void PauseGameDialog::OnUIClose()
{
    // A native advert left over the board after the dialog is gone would cover the game.
    if (nativeAdShown_) {
        // Cleared before the call, so a second close does not hide the advert again.
        nativeAdShown_ = false;
        if (AdsModule* ads = Ads()) {
            ads->HideNative();
        }
    }
    fw::UIBehaviour::OnUIClose();
}

void PauseGameDialog::OnContinueBtnClick()
{
    if (SudokuManager* board = SudokuManager::Ins()) {
        board->isGamePause = false;
        board->UpdateAllBlockUI(false);
    }
    if (fw::UIModBase* stack = EndGameUtil::Stack()) {
        stack->Back(true);
    }
}

void PauseGameDialog::OnRestartGameBtnClick()
{
    SudokuManager* board = SudokuManager::Ins();
    if (!board || !board->game) {
        engine::Log::Error("PauseGameDialog: no game to restart");
        return;
    }
    // The copy is made before anything changes: if it fails, the dialog stays open and the game
    // stays paused.
    auto fresh = EndGameUtil::FreshCopy(*board->game);
    if (!fresh) {
        return;
    }
    board->isGamePause = false;
    // An open game screen takes the copy through its normal show path; without one the board loads
    // it directly.
    if (GameBoard::Ins) {
        GameBoard::Ins->OnUIShowArgs(fresh);
    } else {
        board->LoadGame(fresh);
    }
    if (fw::UIModBase* stack = EndGameUtil::Stack()) {
        stack->Back(true);
    }
}

void PauseGameDialog::OnGetOneTipBtnClick()
{
    if (!PlayHooks::VideoReady("")) {
        PlayHooks::Tip(PlayHooks::RewardText("UI_SUDOKUMANAGER_GETHINT"));
        return;
    }
    // The first callback mutes the music; the second restores it before any early return, so an
    // unearned reward cannot leave the game silent. The board is looked up when the result
    // arrives, because it may have changed during the video.
    PlayHooks::Video(
        HintPlacement, [](const fw::JObjectPtr&) { PlayHooks::MusicMute(true); },
        [](const fw::JObjectPtr& result) {
            PlayHooks::MusicMute(false);
            if (!EndGameUtil::RewardEarned(result)) {
                return;
            }
            SudokuManager* board = SudokuManager::Ins();
            if (!board || !board->game) {
                engine::Log::Warning("PauseGameDialog: the hint was earned with no game on the board");
                return;
            }
            board->game->hintAvailable += 1;
            board->UpdateUI();
            // The game stays paused (board covered, clock standing) until the dialog closes.
            PlayHooks::Tip(fw::LocalizedUtil::T("HaveGetHint"));
        });
}

void PauseGameDialog::NativeAdShow()
{
    // The dialog can be destroyed within that second; the handle then tests false, where a raw
    // pointer would dangle.
    engine::Handle<PauseGameDialog> self = this;
    Timer::WaitToDo(*this, 1.0f, [self] {
        if (!self) {
            return;
        }
        AdsModule* ads = Ads();
        if (!ads) {
            engine::Log::Info("PauseGameDialog: no advertising module for the native advert");
            return;
        }
        // A missing rectangle is logged there and nothing is shown.
        ads->ShowNative(self->nativeAdRect.Get(), nullptr, NativePlacement);
        // Set only when there was a rectangle, so OnUIClose does not hide an advert that was not
        // placed.
        self->nativeAdShown_ = self->nativeAdRect.Get() != nullptr;
    });
}

bool PauseGameDialog::OnUIBack()
{
    OnContinueBtnClick();
    return true;
}

bool PauseGameDialog::OnUIMainAction()
{
    OnContinueBtnClick();
    return true;
}

} // namespace game
