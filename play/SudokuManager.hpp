#pragma once

#include "engine/anim/AnimationClip.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Color.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiEvent.hpp"
#include "play/BatchModify.hpp"
#include "play/Block.hpp"
#include "play/DataGame.hpp"
#include "play/NumberBtns.hpp"
#include "sudoku/Board.hpp"
#include "sudoku/HintFinder.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// The board controller of the game screen: binds the 81 cells to the game record, keeps
/// the selection, carries out the player's actions (digits, notes, erasing, undo, hints),
/// redraws, runs the clock with its once-a-second save, pauses and detects a solved board.
class SudokuManager : public engine::Cloneable<SudokuManager, engine::Behaviour>
{
public:
    engine::Handle<engine::Graphic> pencilImage; // the note-mode icon (a glyph of the icon font)
    engine::Handle<engine::Text> PencilOnOrOFF;
    engine::Handle<engine::Text> pencilText;
    engine::Handle<engine::Text> hintCount;
    engine::Color pencilOnColor = engine::Color::FromHex("#2F6FDE");
    engine::Color pencilOffColor = engine::Color::FromHex("#1B2232");
    engine::Color primaryColor = engine::Color::FromHex("#2F6FDE");
    engine::Color lowerNumDisableColor = engine::Color::FromHex("#C9D1DE");
    bool PencilOn = false;
    bool isGamePause = false;
    /// The game screen lies under another screen (its own pause notification until its resume):
    /// the clock stands whatever `isGamePause` says, so no dialog can run it behind itself.
    bool isScreenPaused = false;
    std::shared_ptr<DataGame> game;
    std::vector<engine::Handle<engine::Text>> LowerNumbers;
    engine::Handle<NumberBtns> _NumberBtns;
    engine::Handle<engine::GameObject> hintCountObj;
    engine::Handle<engine::GameObject> hintAdIconObj;
    engine::Handle<Block> blockTemplate;
    /// Raised with the new mistake count.
    engine::UiEvent<int> MisTakeNumChanged;
    std::shared_ptr<const engine::AnimationClip> wrongNumShakeAnim;
    std::vector<engine::Handle<engine::GameObject>> boxPrents;
    std::vector<engine::Handle<Block>> blocks;
    std::vector<BatchModify> _batchModifies; // back() is the top
    /// Steps undone since the last change, each as the cells were before it was undone; back()
    /// is the next to redo. Any new change clears it.
    std::vector<BatchModify> _redoModifies;
    /// Digit-first entry: the pad digit held (0 for none); a tapped cell takes it.
    int heldDigit = 0;
    /// Explained hints: the hint on show (its cells marked on the board, its words in the
    /// game screen's panel) until the board changes; `explainedResult` once it was placed.
    std::optional<sudoku::ExplainedHint> explainedHint;
    bool explainedResult = false;
    /// Raised whenever the explained hint appears, is placed or goes.
    int explainedVersion = 0;
    float _timer = 0;
    /// Take the pad and tool colours from the current theme at every redraw (so a dark theme
    /// gets light digits); off keeps the colours the screen was authored with.
    bool themeColors = true;

    SudokuManager();
    SudokuManager(const SudokuManager&) = default;
    ~SudokuManager() override;

    /// The board of the shown game screen (set when it wakes, cleared when it is destroyed).
    [[nodiscard]] static SudokuManager* Ins();

    [[nodiscard]] Block* CurrentSelected() const { return currentSelected_.Get(); }
    void SetCurrentSelected(Block* block) { currentSelected_ = block; }

    // [SECTION] Board
    /// Builds the 81 cells from `blockTemplate` into the nine box containers.
    void SetUpFromTemplate();
    void LoadGame(std::shared_ptr<DataGame> data);
    void OnBlockClick(Block* b);
    void UpdateAllBlockUI(bool fromInput);
    void UpdateUI();
    void PauseGame();
    void SaveGame();
    void ClearSavedGame();
    /// The store key `game` is saved under: its day's for a daily game, else the non-daily one.
    [[nodiscard]] static std::string SavedGameKey(const DataGame& game);
    /// The game saved under `key`; null when there is none or it cannot be read (logged, and the
    /// damaged text left for the next save to overwrite).
    [[nodiscard]] static std::shared_ptr<DataGame> LoadSavedGame(const std::string& key);
    /// "mm:ss", or "hh:mm:ss" from an hour on.
    [[nodiscard]] static std::string GetTimeString(float seconds);

    // [SECTION] Actions
    void SetNumber(int i);
    void PencilClick();
    void EraserClick();
    void OnUndoAction();
    /// Puts back the last undone step; after undo only, until the next change.
    void OnRedoAction();
    /// Notes every empty player's cell with the digits its row, column and box leave (one step).
    void FillNotes();
    /// The pad's digit under digit-first entry: holds it, or lets go when it is held already.
    void HoldDigit(int digit);
    /// Pushes the undo step of the model's changes.
    BatchModify& RecordModify(const sudoku::Changes& changes);
    [[nodiscard]] int GetCurNumLeftNum(int i) const;
    /// The hint button. With explained hints on, the first press shows the next step and its
    /// reason (free); the second places its result under the hint rules (counter, reward break,
    /// analytics). Off, or with nothing to explain, the current cell gets its solution.
    void GetHint();
    /// Drops the explained hint on show (the panel closes, the cells are drawn plain).
    void ClearExplainedHint();
    void DebugCompleteGame();
    /// Moves the selection by whole cells (keyboard), wrapping at the edges; with nothing
    /// selected it starts at the centre.
    void MoveSelection(int dRow, int dColumn);

    /// Whether the mistake limit is reached: no action may change the board until the game-over
    /// dialog gives a second chance or a new game.
    [[nodiscard]] bool InputLocked() const;
    /// Whether the completion sequence has started for the game on the board.
    [[nodiscard]] bool CompletionStarted() const { return completionStarted_; }
    /// What a screen reader says for the cell at `index` ("row 3, column 5, 7, given").
    [[nodiscard]] std::string AccessibleLabel(int index) const;
    /// Whether every cell is a right input.
    [[nodiscard]] bool IsSolved() const;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void WireBlocks();
    /// The record's cells as the board model; every action runs the model's rule on it and
    /// writes the cells it changed back into the record (the saved form).
    [[nodiscard]] sudoku::Board Model() const;
    void Commit(const sudoku::Board& model, const sudoku::Changes& changes);
    /// The record cell a view stands for, -1 when none.
    [[nodiscard]] int TargetIndex(const Block* block) const;
    void ShakeDigit(Block& cell);
    void Reveal();
    /// Flashes the cells from the current cell outwards; returns the longest delay.
    float Ripple(const std::vector<Block*>& cells);
    void StartCompletion();
    void ApplyThemeColors();
    /// The hint on the current cell (the classic rule), with the reward break when none is left.
    void ClassicHint();
    void OfferHintVideo();
    /// Places the explained hint's result and spends one hint.
    void ApplyExplainedHint();
    void ReportHintEvent();
    /// Shows which pad key is held (digit-first entry) and lets go of a digit that is done.
    void UpdateHeldDigit(const int (&rightCounts)[9]);
    /// Opens the undo step of a fresh change (the redo steps go).
    BatchModify& RecordChange(const sudoku::Changes& changes);
    /// After an undo or redo: the step's cell becomes current, and the board is drawn and saved.
    void SelectAfterStep(const BatchModify& step);

    engine::Handle<Block> currentSelected_;
    bool completionStarted_ = false;
};

} // namespace game
