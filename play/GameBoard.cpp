/*
 * Runs the game screen as a thin layer over the board object, to which most button handlers pass
 * their click. The board's state comes back in two ways: the mistake count through an event, the
 * clock and the hint card by polling in Update. Show hands a record to the UI stack, and
 * OnUIShowArgs fits the screen to a record and loads it into the board. A screen laid over this
 * one sets the board's isScreenPaused, which is kept apart from the isGamePause that the game over
 * sets.
 */
#include "play/GameBoard.hpp"

#include "common/Defines.hpp"
#include "common/GameMainData.hpp"
#include "common/Saturating.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Image.hpp"
#include "framework/localization/Culture.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "framework/ui/stack/UIModBase.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "play/HintText.hpp"
#include "play/PlayHooks.hpp"
#include "play/Setting.hpp"
#include "play/ThemeManager.hpp"
#include "play/TimeUtil.hpp"
#include "play/Timer.hpp"

namespace game {

void GameBoard::RemapReferences(const engine::CloneMap& map)
{
    // Every reference of the screen is a template field, which the base re-points.
    fw::SingleUiBehaviour<GameBoard>::RemapReferences(map);
}

// The board wired in the template comes first; the shared instance stands in when none is wired.
// The result can still be null, so callers test it.
SudokuManager* GameBoard::Board() const { return board ? board.Get() : SudokuManager::Ins(); }

void GameBoard::Show(std::shared_ptr<DataGame> data)
{
    if (!data) {
        engine::Log::Error("GameBoard: no game to show");
        return;
    }
    // A record that was never saved has saveTime 0, so the difference is the whole Unix time and a
    // new game goes to the interstitial branch under any interval of ordinary length. Only a game
    // resumed soon after its last save skips it.
    if (TimeUtil::Timestamp() - data->saveTime < PlayHooks::InterInterval()) {
        engine::Log::Info("继续游戏时，距离上次离开游戏的间隔过小，不显示插屏广告");
    } else {
        PlayHooks::InterForEnterGame();
    }
    if (fw::UIModBase* stack = PlayHooks::GetStack()) {
        stack->Cover(std::vector<std::string>{TemplateName}, false, fw::MakeArgs(data));
    }
    Setting::SetEnterGameNum(SaturatingAdd(Setting::EnterGameNum(), 1));
}

void GameBoard::Start() { Subscribe(); }

void GameBoard::OnUIShow(const fw::UIArgs& args)
{
    fw::SingleUiBehaviour<GameBoard>::OnUIShow(args);
    onTop_ = true;
}

// Called from Start and from OnUIShowArgs, whichever comes first. The flag is set only once a
// board was found, so a call made too early leaves the next one free to try again, and a second
// listener is not added after that.
void GameBoard::Subscribe()
{
    // One subscription for the screen's life: restarts reuse the screen and its board.
    if (!subscribed_) {
        if (SudokuManager* manager = Board()) {
            manager->MisTakeNumChanged.AddListener(*this, [this](int mistake) { UpdateMisTakeNumLable(mistake); });
            subscribed_ = true;
        }
    }
}

void GameBoard::OnUIShowArgs(std::shared_ptr<DataGame> data)
{
    if (!data) {
        engine::Log::Error("GameBoard: no game to show");
        return;
    }
    Subscribe(); // the show arguments come before the first frame's Start
    PlayHooks::Banner();
    PlayHooks::IdleInterTime(true);
    if (gameMode) {
        if (data->difficulty == GameDifficulty::Daily) {
            gameMode->SetText(fw::Culture::Current().FormatMonthDay(data->date.year, data->date.month, data->date.day));
        } else {
            gameMode->SetText(GameMainData::LevelName(data->difficulty));
        }
    }
    gameOverPending_ = false;
    if (ratingCard) {
        ratingCard->SetActive(false);
    }
    // A restart reuses the screen, so the pad may still be disabled from the previous game's last
    // mistake.
    if (numberBtns) {
        numberBtns->EnableAllBtns();
    }
    ApplyTheme();
    if (SudokuManager* manager = Board()) {
        manager->LoadGame(data);
    }
    UpdateMisTakeNumLable(data->mistakeSpend); // after the load, which takes up the limit setting
    ControlTimeShow(Setting::isShowTime());
    UpdateTimeUI();
}

// Runs on the board's event and is also called directly after a load or a change of the limit. It
// refreshes the label first and then, at the limit, starts the game over, so loading a record
// already at the maximum leads to the dialog as well.
void GameBoard::UpdateMisTakeNumLable(int mistake)
{
    SudokuManager* board = Board();
    // Without a board or a game the limit counts as in force. The order of the tests also keeps
    // the null pointers from being followed.
    const bool limited = !board || !board->game || board->game->HasMistakeLimit();
    if (mistakeNum && !limited) {
        mistakeNum->SetText(fw::LocalizedUtil::T("MistakesNoLimit", mistake));
    }
    if (!limited) {
        return; // no game over without a limit
    }
    if (mistakeNum) {
        static const std::string kKey = "UI_GAMEBOARD_UPDATEMISTAKENUMLABLE";
        std::string text = fw::LocalizedUtil::ToLocalized(kKey, {mistake, Defines::MaxMistake});
        if (text.empty() || text == kKey) {
            // No text table entry: the count against the limit still reads in any language.
            text = std::to_string(mistake) + "/" + std::to_string(Defines::MaxMistake);
        }
        mistakeNum->SetText(text);
    }
    // While the dialog is due, another call still refreshes the label above but must not start a
    // second timer.
    if (mistake < Defines::MaxMistake || gameOverPending_) {
        return;
    }
    if (numberBtns) {
        numberBtns->DisableAllBtns();
    }
    // The board refuses every digit from here (the drag strip included), so the game-over
    // dialog opens once and no fourth mistake can be counted while it is due.
    gameOverPending_ = true;
    // The callback holds a handle and tests it, because the screen may be gone by the time the 0.3
    // seconds have passed.
    engine::Handle<GameBoard> self = this;
    Timer::WaitToDo(*this, 0.3f, [self] {
        if (!self) {
            return;
        }
        self->gameOverPending_ = false;
        SudokuManager* manager = self->Board();
        if (!manager) {
            return;
        }
        // Set before the redraw, so that the cells are drawn for a paused game when the dialog
        // opens.
        manager->isGamePause = true;
        manager->UpdateAllBlockUI(false);
        PlayHooks::GameOver(manager->game);
    });
}

void GameBoard::UpdateTimeUI()
{
    SudokuManager* manager = Board();
    if (timeLable && manager && manager->game) {
        timeLable->SetText(SudokuManager::GetTimeString(manager->game->timeSpend));
    }
}

void GameBoard::ControlTimeShow(bool isShow)
{
    if (timeLable) {
        timeLable->gameObject().SetActive(isShow);
    }
}

void GameBoard::Update()
{
    UpdateTimeUI();
    UpdateHintPanel();
}

// Called each frame, so it compares version numbers and touches the texts only after a change.
// Code that changes explainedHint or explainedResult has to change explainedVersion too, or the
// card keeps its old content.
void GameBoard::UpdateHintPanel()
{
    SudokuManager* manager = Board();
    // With no board the version is -1, which is also the starting value of hintPanelVersion_, so
    // nothing happens until a board exists. A first board version of 0 then differs from -1 and
    // sets the card's visibility.
    const int version = manager ? manager->explainedVersion : -1;
    if (version == hintPanelVersion_ || !hintPanel) {
        return;
    }
    hintPanelVersion_ = version;
    const bool shown = manager && manager->explainedHint.has_value();
    hintPanel->SetActive(shown);
    if (!shown) {
        return;
    }
    const sudoku::ExplainedHint& hint = *manager->explainedHint;
    if (hintTitle) {
        hintTitle->SetText(HintText::Title(hint));
    }
    if (hintReason) {
        hintReason->SetText(HintText::Reason(hint));
    }
    // The card works in two stages: until the board sets explainedResult, this line invites
    // another press of the hint button; after that it tells the result.
    if (hintMore) {
        hintMore->SetText(manager->explainedResult ? HintText::Result(hint) : fw::LocalizedUtil::T("Hint_Again"));
    }
}

void GameBoard::OnModeClick()
{
    if (!ratingCard) {
        return;
    }
    // Closing is handled before the board is looked up, so an open card can be closed even when no
    // game is loaded.
    if (ratingCard->activeSelf()) {
        ratingCard->SetActive(false);
        return;
    }
    SudokuManager* manager = Board();
    if (!manager || !manager->game) {
        return;
    }
    const RatingText text = RatingText::Of(*manager->game);
    if (ratingTitle) {
        ratingTitle->SetText(text.title);
    }
    if (ratingHardest) {
        ratingHardest->SetText(text.hardest);
    }
    if (ratingCounts) {
        ratingCounts->SetText(text.counts);
    }
    ratingCard->SetActive(true);
}

void GameBoard::OnRatingCardClick()
{
    if (ratingCard) {
        ratingCard->SetActive(false);
    }
}

void GameBoard::OnHintPanelClick()
{
    if (SudokuManager* manager = Board()) {
        // The hint has to be cleared before the redraw, or the cells would be drawn with its marks
        // again.
        manager->ClearExplainedHint();
        manager->UpdateAllBlockUI(false);
    }
    UpdateHintPanel();
}

void GameBoard::ApplyTheme()
{
    const Theme& theme = ThemeManager::Current();
    auto paint = [](std::vector<engine::Handle<engine::Graphic>>& list, engine::Color color) {
        for (auto& g : list) {
            if (g) {
                g->SetColor(color);
            }
        }
    };
    paint(pageGraphics, theme.pageColor);
    paint(surfaceGraphics, theme.boxNormalColor);
    paint(boxLineGraphics, theme.boxLineColor);
    paint(lineGraphics, theme.lineColor);
    paint(darkGraphics, theme.darkColor);
    paint(mutedGraphics, theme.mutedColor);
    paint(accentGraphics, theme.accentColor);
    // The cells take their colours in the board's own redraw, so a change of theme needs this call
    // as well as the lists above.
    if (SudokuManager* manager = Board()) {
        manager->UpdateUI();
    }
}

void GameBoard::OnUIPause(bool /*cover*/)
{
    onTop_ = false;
    PlayHooks::IdleInterTime(false);
    if (SudokuManager* manager = Board()) {
        manager->isScreenPaused = true;
    }
}

void GameBoard::OnUIResume(bool /*fromCover*/)
{
    onTop_ = true;
    // Whatever screen lay over the game and however it went, the game runs again, unless it
    // is over (the mistake limit waits for the game-over dialog's answer).
    if (SudokuManager* manager = Board()) {
        manager->isScreenPaused = false;
        if (manager->isGamePause && !manager->InputLocked()) {
            manager->isGamePause = false;
            manager->UpdateAllBlockUI(false);
        }
    }
    PlayHooks::IdleInterTime(true);
    PlayHooks::Banner();
    ControlTimeShow(Setting::isShowTime());
    ApplyMistakeLimitSetting();
    ApplyTheme(); // the theme may have changed on the settings screen
}

// Works in one direction only: once a game carries noMistakeLimit, switching the setting back on
// does not bring its limit back.
void GameBoard::ApplyMistakeLimitSetting()
{
    SudokuManager* manager = Board();
    if (!manager || !manager->game || manager->game->noMistakeLimit || Setting::MistakeLimit()) {
        return;
    }
    manager->game->noMistakeLimit = true;
    // Saved at once, so the record keeps the flag even if the game is left without another save.
    manager->SaveGame();
    // The pad may have been disabled at the maximum number of mistakes, which no longer ends this
    // game.
    if (numberBtns) {
        numberBtns->EnableAllBtns();
    }
    UpdateMisTakeNumLable(manager->game->mistakeSpend);
}

void GameBoard::OnUIClose()
{
    onTop_ = false;
    PlayHooks::IdleInterTime(false);
    PlayHooks::NoBanner();
    fw::SingleUiBehaviour<GameBoard>::OnUIClose();
}

void GameBoard::OnBackBtnClick()
{
    if (SudokuManager* manager = Board()) {
        // Saved before the stack is touched, so the progress is stored whichever way back is
        // taken, and also when there is no stack.
        manager->SaveGame();
    }
    fw::UIModBase* stack = PlayHooks::GetStack();
    if (!stack) {
        return;
    }
    if (fw::UIGroup* hall = PlayHooks::GetHallGroup()) {
        stack->BackTo(hall, true);
    } else {
        // Until the hall registers its group, back removes the game screen alone.
        stack->Back(true);
    }
}

void GameBoard::OnPauseGameBtnClick()
{
    if (SudokuManager* manager = Board()) {
        manager->PauseGame();
    }
    PlayHooks::PauseDialog();
}

void GameBoard::OnSettingBtnClick()
{
    // The settings screen covers this one: the pause and resume notifications stop and restart
    // the clock, so the settings screen never has to.
    PlayHooks::Settings();
}

void GameBoard::OnUndoBtnClick()
{
    if (SudokuManager* manager = Board()) {
        manager->OnUndoAction();
    }
}

void GameBoard::OnEraserBtnClick()
{
    if (SudokuManager* manager = Board()) {
        manager->EraserClick();
    }
}

void GameBoard::OnPencilBtnClick()
{
    if (SudokuManager* manager = Board()) {
        manager->PencilClick();
    }
}

void GameBoard::OnHintBtnClick()
{
    if (SudokuManager* manager = Board()) {
        manager->GetHint();
    }
    // Called here so the card follows the click directly and does not wait for the next Update.
    UpdateHintPanel();
}

void GameBoard::OnRedoBtnClick()
{
    if (SudokuManager* manager = Board()) {
        manager->OnRedoAction();
    }
}

void GameBoard::OnFillNotesBtnClick()
{
    if (SudokuManager* manager = Board()) {
        manager->FillNotes();
    }
}

void GameBoard::OnNumberBtnClick(int digit)
{
    SudokuManager* manager = Board();
    if (!manager) {
        return;
    }
    // Under digit-first entry the key only picks the digit to hold; otherwise it goes into the
    // current cell. EnterDigit skips this choice.
    if (Setting::DigitFirstEntry()) {
        manager->HoldDigit(digit);
    } else {
        manager->SetNumber(digit);
    }
}

void GameBoard::EnterDigit(int digit)
{
    if (SudokuManager* manager = Board()) {
        manager->SetNumber(digit);
    }
}

bool GameBoard::OnUIBack()
{
    // Back from a game pauses it; the pause dialog offers the way home.
    OnPauseGameBtnClick();
    return true;
}

} // namespace game
