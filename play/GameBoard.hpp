#pragma once

#include "engine/core/Handle.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Text.hpp"
#include "framework/ui/stack/SingleUiBehaviour.hpp"
#include "play/DataGame.hpp"
#include "play/NumberBtns.hpp"
#include "play/SudokuManager.hpp"

#include <memory>
#include <vector>

namespace game {

/// The game screen ("UI/GameBoard"): the board, the number pad and its drag strip, the clock,
/// the mode and mistake labels, and the way to the pause dialog, the settings and the hall.
class GameBoard : public engine::Cloneable<GameBoard, fw::SingleUiBehaviour<GameBoard>>
{
public:
    static constexpr const char* TemplateName = "UI/GameBoard";

    engine::Handle<engine::Text> timeLable;
    engine::Handle<engine::Text> gameMode;
    engine::Handle<engine::Text> mistakeNum;
    engine::Handle<SudokuManager> board;
    engine::Handle<NumberBtns> numberBtns;
    /// The explained hint's card over the pad: the technique, the reason, then the result.
    engine::Handle<engine::GameObject> hintPanel;
    engine::Handle<engine::Text> hintTitle;
    engine::Handle<engine::Text> hintReason;
    engine::Handle<engine::Text> hintMore;
    /// The puzzle's rating card, opened from the difficulty label.
    engine::Handle<engine::GameObject> ratingCard;
    engine::Handle<engine::Text> ratingTitle;
    engine::Handle<engine::Text> ratingHardest;
    engine::Handle<engine::Text> ratingCounts;

    // Surfaces the theme colours (the cells colour themselves).
    std::vector<engine::Handle<engine::Graphic>> pageGraphics;    // page background
    std::vector<engine::Handle<engine::Graphic>> surfaceGraphics; // cards and pad keys
    std::vector<engine::Handle<engine::Graphic>> boxLineGraphics; // board frame, box lines
    std::vector<engine::Handle<engine::Graphic>> lineGraphics;    // thin lines, dividers
    std::vector<engine::Handle<engine::Graphic>> darkGraphics;    // icons, labels
    std::vector<engine::Handle<engine::Graphic>> mutedGraphics;   // secondary labels
    std::vector<engine::Handle<engine::Graphic>> accentGraphics;  // accent marks

    GameBoard() = default;
    GameBoard(const GameBoard&) = default;

    /// Opens a game: the entry interstitial rule, then the screen covers the current page.
    static void Show(std::shared_ptr<DataGame> data);
    /// Puts a game on the screen (also the restart of the pause and game-over dialogs).
    void OnUIShowArgs(std::shared_ptr<DataGame> data);
    void UpdateMisTakeNumLable(int mistake);
    void UpdateTimeUI();
    void ControlTimeShow(bool isShow);
    /// Colours the screen's own surfaces from the current theme.
    void ApplyTheme();

    void OnBackBtnClick();
    void OnPauseGameBtnClick();
    void OnSettingBtnClick();
    // The tool row, bound in the template (each calls the board's operation).
    void OnUndoBtnClick();
    void OnEraserBtnClick();
    void OnPencilBtnClick();
    void OnHintBtnClick();
    void OnRedoBtnClick();
    /// A tap on the explained hint's card puts it away.
    void OnHintPanelClick();
    /// The difficulty label: opens (or closes) the rating card of the puzzle on the board.
    void OnModeClick();
    void OnRatingCardClick();
    /// Shows, fills or hides the hint card as the board's explained hint stands.
    void UpdateHintPanel();
    void OnFillNotesBtnClick();
    /// A pad key: enters the digit into the current cell, or under digit-first entry holds it.
    void OnNumberBtnClick(int digit);
    /// A digit typed on the keyboard: always into the current cell.
    void EnterDigit(int digit);
    /// Takes up a switch of the mistake limit made while the game was open: switched off, the
    /// game is played without a limit from then on.
    void ApplyMistakeLimitSetting();

    /// Whether the screen is the top one (nothing laid over or covering it).
    [[nodiscard]] bool IsOnTop() const { return onTop_; }

    void Start() override;
    void OnUIShow(const fw::UIArgs& args) override;
    void Update() override;
    void OnUIPause(bool cover) override;
    void OnUIResume(bool fromCover) override;
    void OnUIClose() override;
    bool OnUIBack() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    [[nodiscard]] SudokuManager* Board() const;
    void Subscribe();
    bool gameOverPending_ = false;
    bool onTop_ = false;
    bool subscribed_ = false;
    int hintPanelVersion_ = -1;
};

} // namespace game
