#include "screens/endgame/GameOverDialog.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Text.hpp"
#include "framework/json/Json.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "framework/ui/stack/UIModBase.hpp"
#include "play/DataGame.hpp"
#include "play/GameHistory.hpp"
#include "play/GameBoard.hpp"
#include "play/NumberBtns.hpp"
#include "play/PlayHooks.hpp"
#include "play/SudokuManager.hpp"
#include "screens/hall/DifficultySelectDialog.hpp"
#include "screens/endgame/EndGameUtil.hpp"
#include "screens/statistics/StatisData.hpp"

namespace game {

void GameOverDialog::GiveUp(const DataGame& game)
{
    // The loss is final only here: a second chance can still turn the game into a win, and a
    // game reopened at its limit brings this dialog back without a second record.
    GameHistory::Append(GameHistory::Of(game, false));
    if (game.difficulty != GameDifficulty::Daily) {
        StatisData::EndRun(game.difficulty);
    }
}

void GameOverDialog::Show(std::shared_ptr<DataGame> data)
{
    if (fw::UIModBase* stack = EndGameUtil::Stack()) {
        stack->Overlay(std::vector<std::string>{BackdropName, TemplateName}, fw::MakeArgs(std::move(data)));
    }
    PlayHooks::Banner();
}


std::shared_ptr<DataGame> GameOverDialog::Game() const
{
    if (data_) {
        return data_;
    }
    SudokuManager* board = SudokuManager::Ins();
    return board ? board->game : nullptr;
}

void GameOverDialog::OnUIShow(const fw::UIArgs& args)
{
    // The saved game stays: closing the game here (or a crash) must not lose it or its second
    // chance. Reopened at its mistake limit, the game screen brings this dialog back; the game
    // goes only when the player restarts it or starts a new one.
    fw::UIBehaviour::OnUIShow(args);
    // The second chance is earned with the host's reward: its mark says video or break.
    if (engine::GameObject* icon = gameObject().Find("Content/Layout/SecondChanceBtn/Icon")) {
        PlayHooks::MarkReward(icon->GetComponent<engine::Text>());
    }
}

void GameOverDialog::OnUIShowArgs(std::shared_ptr<DataGame> data)
{
    data_ = std::move(data);
    if (!data_) {
        engine::Log::Error("GameOverDialog: shown without a game");
        return;
    }
    if (newGameBtn) {
        newGameBtn->SetActive(data_->difficulty != GameDifficulty::Daily);
    }
    PlayHooks::Event("游戏失败", EndGameUtil::ModeParams(*data_));
}

void GameOverDialog::OnUIClose()
{
    PlayHooks::NoBanner();
    if (GameBoard::Ins && GameBoard::Ins->numberBtns) {
        GameBoard::Ins->numberBtns->EnableAllBtns();
    } else if (SudokuManager* board = SudokuManager::Ins(); board && board->_NumberBtns) {
        board->_NumberBtns->EnableAllBtns();
    }
    data_.reset();
    fw::UIBehaviour::OnUIClose();
}

void GameOverDialog::OnSecondChanceBtnClick()
{
    if (!PlayHooks::VideoReady("")) {
        PlayHooks::Tip(PlayHooks::RewardText("UI_SUDOKUMANAGER_GETHINT"));
        return;
    }
    std::shared_ptr<DataGame> game = Game();
    engine::Handle<GameOverDialog> self = this;
    PlayHooks::Video(
        RelivePlacement, [](const fw::JObjectPtr&) { PlayHooks::MusicMute(true); },
        [self](const fw::JObjectPtr& result) {
            PlayHooks::MusicMute(false);
            if (!EndGameUtil::RewardEarned(result)) {
                return;
            }
            if (!self) {
                engine::Log::Warning("GameOverDialog: the second chance came after the dialog was gone");
                return;
            }
            if (fw::UIModBase* stack = EndGameUtil::Stack()) {
                stack->Back(true);
            }
            SudokuManager* board = SudokuManager::Ins();
            if (!board || !board->game) {
                return;
            }
            board->game->mistakeSpend -= 1;
            board->MisTakeNumChanged.Invoke(static_cast<int>(board->game->mistakeSpend));
            board->isGamePause = false;
            board->UpdateAllBlockUI(false);
        });
    if (game) {
        // Counted on the request, whatever the video's outcome.
        PlayHooks::Event("复活", EndGameUtil::ModeParams(*game));
    }
}

void GameOverDialog::OnRestartBtnClick()
{
    std::shared_ptr<DataGame> game = Game();
    if (!game) {
        engine::Log::Error("GameOverDialog: no game to restart");
        return;
    }
    GiveUp(*game);
    auto fresh = EndGameUtil::FreshCopy(*game);
    if (!fresh) {
        return;
    }
    if (SudokuManager* board = SudokuManager::Ins()) {
        board->ClearSavedGame(); // the lost game is given up; the fresh copy saves itself
        board->isGamePause = false;
    }
    if (GameBoard::Ins) {
        GameBoard::Ins->OnUIShowArgs(fresh);
    } else if (SudokuManager* board = SudokuManager::Ins()) {
        board->LoadGame(fresh);
    }
    if (fw::UIModBase* stack = EndGameUtil::Stack()) {
        stack->Back(true);
    }
}

void GameOverDialog::OnNewGameBtnClick()
{
    std::shared_ptr<DataGame> game = Game();
    if (game) {
        GiveUp(*game);
    }
    if (SudokuManager* board = SudokuManager::Ins()) {
        board->ClearSavedGame(); // given up for a new one
    }
    DifficultySelectDialog::Show(true);
}

bool GameOverDialog::OnUIBack()
{
    // The lost game cannot go on, so back leaves it for the hall; it stays saved, and opening
    // it again brings this dialog back.
    if (!GameBoard::Ins) {
        return false;
    }
    GameBoard::Ins->OnBackBtnClick();
    return true;
}

bool GameOverDialog::OnUIMainAction()
{
    OnSecondChanceBtnClick();
    return true;
}

} // namespace game
