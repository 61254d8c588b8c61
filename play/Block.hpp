#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "play/DataBlock.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace game {

class SudokuManager;
struct Theme;

/// What one redraw of the board reads once for all 81 cells (the settings are read from
/// their stores, which is far too slow to do per cell).
struct BlockDrawState
{
    const Theme* theme = nullptr;
    bool paused = false;
    const class Block* current = nullptr;
    bool highlightDuplicate = true;
    bool highlightIdenticalNumbers = true;
    bool highlightDisplayArea = true;

    /// How an explained hint on show marks a cell.
    enum class HintMark : std::uint8_t
    {
        None,
        Unit,    // a cell of a unit the step lives in
        Pattern, // a cell of the pattern (the placed cell of a single)
        Other,   // the second colour of a colouring
        Removal, // a cell that loses candidates
        Wrong,   // the wrong entry pointed out
    };
    bool hintShown = false;
    std::array<HintMark, 81> hintMarks{};
    /// Per cell: the candidates drawn (for a cell without notes), those of the pattern (accent)
    /// and those the step removes (error colour).
    std::array<std::uint16_t, 81> hintCandidates{};
    std::array<std::uint16_t, 81> hintDigits{};
    std::array<std::uint16_t, 81> hintRemoved{};

    /// The board's state and the settings as stored now.
    static BlockDrawState Read(const SudokuManager* board);
};

/// The view of one board cell.
class Block : public engine::Cloneable<Block, engine::Behaviour>
{
public:
    int index = 0;
    engine::Handle<engine::Image> bg;
    engine::Handle<engine::Image> upperBg;
    engine::Handle<engine::Text> lbl;
    engine::Handle<engine::GameObject> hintParent;
    std::vector<engine::Handle<engine::Text>> hintLbl;
    engine::Handle<engine::Button> btn;
    /// A bar under a wrong digit, so a wrong entry is told by shape as well as colour.
    engine::Handle<engine::Image> wrongMark;
    /// A frame round the selected cell when its background is taken by an error, so the
    /// selection still shows (optional).
    engine::Handle<engine::Image> selectRing;
    std::vector<engine::Handle<Block>> boxList;
    std::vector<engine::Handle<Block>> rowList;
    std::vector<engine::Handle<Block>> colList;
    bool selected = false;
    /// The board this cell belongs to (set when the board wires its cells).
    engine::Handle<SudokuManager> board;

    Block() = default;
    Block(const Block&) = default;

    /// The record's cell it shows, looked up through the board's game (none before a game is
    /// loaded). Read only: the board model changes cells, and the board writes its changes
    /// into the record.
    [[nodiscard]] const DataBlock* Data() const;
    void UpdateUI();
    void UpdateUI(const BlockDrawState& state);
    void UpdateHint();
    /// Draws the candidates an explained hint points at in this empty cell.
    void DrawHintCandidates(const BlockDrawState& state, const Theme& theme);
    [[nodiscard]] bool IsWrongInput() const;
    [[nodiscard]] bool IsRightInput() const;
    [[nodiscard]] bool IsListComplete(const std::vector<engine::Handle<Block>>& list) const;
    /// Whether `other` lies in this cell's box, row or column.
    [[nodiscard]] bool SharesUnitWith(const Block& other) const;
    /// The digit shown, 0 when empty.
    [[nodiscard]] int Shown() const
    {
        const DataBlock* data = Data();
        return data ? data->userAnswer : 0;
    }

    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace game
