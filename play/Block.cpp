/*
 * Draws one board cell from the model's data and from a snapshot of the board-wide state: theme,
 * pause, selection, settings and any explained hint. BlockDrawState::Read takes the snapshot, and
 * UpdateUI applies it in layers, with later colour choices overriding earlier ones. The cell holds
 * no digit of its own; it looks its data up through the board and its index each time. Its
 * neighbour lists serve both the highlighting and the test for a completed unit.
 */
#include "play/Block.hpp"

#include "framework/ui/templates/ComponentTypes.hpp"
#include "play/HintText.hpp"
#include "play/Setting.hpp"
#include "sudoku/Geometry.hpp"
#include "play/SudokuManager.hpp"
#include "play/ThemeManager.hpp"

namespace game {
namespace {

// Empty handles are skipped, and an empty list counts as having no selection.
bool AnySelected(const std::vector<engine::Handle<Block>>& list)
{
    for (const auto& b : list) {
        if (b && b->selected) {
            return true;
        }
    }
    return false;
}

bool Holds(const std::vector<engine::Handle<Block>>& list, const Block& cell)
{
    for (const auto& b : list) {
        if (b.Get() == &cell) {
            return true;
        }
    }
    return false;
}

} // namespace

void Block::RemapReferences(const engine::CloneMap& map)
{
    // The copy keeps its remapped component references but has no board afterwards, so Data()
    // gives null until the cell is wired to a game.
    fw::ComponentTypes::RemapFields(*this, map);
    // Neighbour lists and the board are wired per game, not copied.
    boxList.clear();
    rowList.clear();
    colList.clear();
    board = nullptr;
}

// Null without a board, without a game, or with an index outside the game's blocks; callers must
// check. The pointer leads into the game's own storage, so fetch it again rather than keep it.
const DataBlock* Block::Data() const
{
    const SudokuManager* owner = board.Get();
    if (!owner || !owner->game || index < 0 || static_cast<size_t>(index) >= owner->game->blocks.size()) {
        return nullptr;
    }
    return &owner->game->blocks[static_cast<size_t>(index)];
}

bool Block::IsWrongInput() const
{
    const DataBlock* data = Data();
    return data && data->ToCell().IsWrong();
}

bool Block::IsRightInput() const
{
    const DataBlock* data = Data();
    return data && data->ToCell().IsRight();
}

bool Block::IsListComplete(const std::vector<engine::Handle<Block>>& list) const
{
    // The model's rule for a completed unit: this cell and every other one right.
    if (!IsRightInput()) {
        return false;
    }
    for (const auto& b : list) {
        // An empty handle makes the unit incomplete. With an empty list the result rests on this
        // cell alone.
        if (!b || !b->IsRightInput()) {
            return false;
        }
    }
    return true;
}

bool Block::SharesUnitWith(const Block& other) const
{
    return Holds(boxList, other) || Holds(rowList, other) || Holds(colList, other);
}

void Block::UpdateHint()
{
    const DataBlock* data = Data();
    for (size_t k = 0; k < hintLbl.size(); ++k) {
        if (!hintLbl[k]) {
            continue;
        }
        // Without data every digit counts as off, so old notes are cleared rather than left on
        // screen.
        const bool on = data && k < data->hintNum.size() && data->hintNum[k];
        hintLbl[k]->SetText(on ? std::to_string(k + 1) : std::string());
    }
}

// Gathers what is the same for every cell, so one snapshot can serve a whole redraw. It holds
// plain pointers to the theme and the selected cell and owns neither, so it should be used at
// once, not stored.
BlockDrawState BlockDrawState::Read(const SudokuManager* board)
{
    BlockDrawState s;
    s.theme = &ThemeManager::Current();
    s.paused = board && board->isGamePause;
    s.current = board ? board->CurrentSelected() : nullptr;
    s.highlightDuplicate = Setting::HighlightDuplicate();
    s.highlightIdenticalNumbers = Setting::HighlightIdenticalNumbers();
    s.highlightDisplayArea = Setting::HighlightDisplayArea();
    if (board && board->explainedHint) {
        const sudoku::ExplainedHint& hint = *board->explainedHint;
        s.hintShown = true;
        using Mark = HintMark;
        // A mark replaces only a lower one, so the order of the HintMark values, not the order of
        // the calls below, decides what a cell with several roles shows.
        auto mark = [&s](int cell, Mark m) {
            if (cell >= 0 && cell < 81 && s.hintMarks[static_cast<size_t>(cell)] < m) {
                s.hintMarks[static_cast<size_t>(cell)] = m;
            }
        };
        if (hint.kind == sudoku::ExplainedHint::Kind::WrongEntry) {
            mark(hint.cell, Mark::Wrong);
        } else {
            const sudoku::StepDetail& step = hint.step;
            if (HintText::StyleOf(step.technique).units) {
                for (const int unit : step.units) {
                    for (const auto c : sudoku::Geometry::Units()[static_cast<size_t>(unit)]) {
                        mark(c, Mark::Unit);
                    }
                }
            }
            s.hintCandidates = hint.candidates;
            for (const int c : step.cells) {
                mark(c, Mark::Pattern);
                // Keeps the candidates of this cell that the step is about. Bit k is digit k + 1:
                // candidates 2, 5, 7 (82) and step digits 5, 7 (80) leave 80, that is 5 and 7.
                s.hintDigits[static_cast<size_t>(c)] = static_cast<std::uint16_t>(hint.candidates[static_cast<size_t>(c)] & step.digits);
            }
            for (const int c : step.otherCells) {
                mark(c, Mark::Other);
                s.hintDigits[static_cast<size_t>(c)] = static_cast<std::uint16_t>(hint.candidates[static_cast<size_t>(c)] & step.digits);
            }
            if (!board->explainedResult) {
                for (const auto& [c, digits] : step.removals) {
                    mark(c, Mark::Removal);
                    s.hintRemoved[static_cast<size_t>(c)] = digits;
                }
            } else {
                // Once the result is shown the cells stay marked, but the removed digits are not
                // recorded, so DrawHintCandidates does not add them back to the notes.
                for (const auto& [c, digits] : step.removals) {
                    mark(c, Mark::Removal);
                }
            }
        }
    }
    return s;
}

void Block::UpdateUI() { UpdateUI(BlockDrawState::Read(board.Get())); }

void Block::UpdateUI(const BlockDrawState& state)
{
    const Theme& theme = *state.theme;
    // A paused cell is only covered; nothing beneath is refreshed, so it needs another UpdateUI
    // after the pause ends.
    if (state.paused) {
        if (upperBg) {
            upperBg->SetColor(theme.boxNormalColor);
            upperBg->gameObject().SetActive(true);
        }
        return;
    }
    if (upperBg) {
        upperBg->gameObject().SetActive(false);
    }
    // Hidden up front and shown again only by the last step, so a ring from an earlier draw cannot
    // linger.
    if (selectRing) {
        selectRing->gameObject().SetActive(false);
    }
    const DataBlock* data = Data();
    if (!data) {
        return;
    }

    const bool wrong = IsWrongInput();
    if (data->userAnswer != 0) {
        if (hintParent) {
            hintParent->SetActive(false);
        }
        if (lbl) {
            lbl->SetText(std::to_string(data->userAnswer));
            if (!data->trap) {
                lbl->SetColor(theme.defultNumColor);
            } else {
                lbl->SetColor(wrong ? theme.wroungNumColor : theme.rightNumColor);
            }
        }
    } else {
        if (hintParent) {
            hintParent->SetActive(true);
        }
        // The order matters: the notes are written first, then every label loses the colours of an
        // earlier hint, and only then may the hint change texts and colours.
        UpdateHint();
        for (auto& h : hintLbl) {
            if (h) {
                h->SetColor(theme.mutedColor);
            }
        }
        if (state.hintShown && index >= 0 && index < 81) {
            DrawHintCandidates(state, theme);
        }
        if (lbl) {
            lbl->SetText("");
        }
    }
    if (wrongMark) {
        wrongMark->SetColor(theme.wroungNumColor);
        wrongMark->gameObject().SetActive(wrong);
    }

    const Block* current = state.current;
    engine::Color color = theme.boxNormalColor;
    // The first matching case wins: error tint, then selection, then identical digits, then the
    // selection's box, row and column.
    if (wrong && state.highlightDuplicate) {
        color = theme.boxWithWorngNum;
    } else if (selected) {
        color = theme.boxSelectedColor;
    } else if (state.highlightIdenticalNumbers && data->userAnswer != 0 && current && current->Shown() == data->answer) {
        color = theme.boxHighlight;
    } else if (state.highlightDisplayArea && (AnySelected(boxList) || AnySelected(rowList) || AnySelected(colList))) {
        color = theme.boxHighlight;
    }
    // Shows which cells clash with a wrong selected entry: if it is a 7, a 7 in the same box, row
    // or column takes the error tint too, over whatever was chosen above.
    if (state.highlightDuplicate && current && current != this && current->IsWrongInput() &&
        current->Shown() == data->userAnswer && SharesUnitWith(*current)) {
        color = theme.boxWithWorngNum;
    }
    if (state.hintShown && index >= 0 && index < 81) {
        // While a step is explained only its marks colour the board: the selection's area and
        // identical digits would read as part of the step.
        color = wrong && state.highlightDuplicate ? theme.boxWithWorngNum : theme.boxNormalColor;
        using Mark = BlockDrawState::HintMark;
        switch (state.hintMarks[static_cast<size_t>(index)]) {
        case Mark::None: break;
        case Mark::Unit: color = theme.boxHighlight; break;
        case Mark::Pattern: color = engine::Color::Lerp(theme.boxNormalColor, theme.accentColor, 0.3f); break;
        case Mark::Other: color = engine::Color::Lerp(theme.boxNormalColor, theme.textColor, 0.16f); break;
        case Mark::Removal:
        case Mark::Wrong: color = theme.boxWithWorngNum; break;
        }
    }
    if (bg) {
        bg->SetColor(color);
    }
    // The error tint outranks the selection's fill; the frame keeps the selection in sight.
    if (selectRing && selected && !(color == theme.boxSelectedColor)) {
        selectRing->SetColor(theme.accentTextColor);
        selectRing->gameObject().SetActive(true);
    }
}

// Expects an index of 0 to 80, which the caller checks, and labels already reset to the muted
// colour, since digits with no part in the step keep the colour they have.
void Block::DrawHintCandidates(const BlockDrawState& state, const Theme& theme)
{
    const size_t i = static_cast<size_t>(index);
    if (state.hintMarks[i] == BlockDrawState::HintMark::None || state.hintMarks[i] == BlockDrawState::HintMark::Unit) {
        return;
    }
    // A cell without notes shows the candidates the step saw, so its pattern can be read.
    const DataBlock* data = Data();
    const bool hasNotes = data && DataBlock::BitsOf(data->hintNum) != 0;
    // Removed digits are added so that they can be seen being struck out: notes 1 and 4 (9) with
    // removals 4 and 6 (40) give 41, showing 1, 4 and 6.
    const std::uint16_t shown = hasNotes ? static_cast<std::uint16_t>(DataBlock::BitsOf(data->hintNum) | state.hintRemoved[i])
                                         : static_cast<std::uint16_t>(state.hintCandidates[i] | state.hintRemoved[i]);
    for (size_t k = 0; k < hintLbl.size() && k < 9; ++k) {
        engine::Text* label = hintLbl[k].Get();
        if (!label) {
            continue;
        }
        const bool on = (shown >> k) & 1U;
        label->SetText(on ? std::to_string(k + 1) : std::string());
        // Removal is tested first, so a digit that is both removed and part of the pattern takes
        // the error colour.
        if ((state.hintRemoved[i] >> k) & 1U) {
            label->SetColor(theme.wroungNumColor);
        } else if ((state.hintDigits[i] >> k) & 1U) {
            label->SetColor(theme.accentColor);
        }
    }
}

} // namespace game
