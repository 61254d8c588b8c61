#include "play/Block.hpp"

#include "framework/ui/templates/ComponentTypes.hpp"
#include "play/Setting.hpp"
#include "play/SudokuManager.hpp"
#include "play/ThemeManager.hpp"

namespace game {
namespace {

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
    fw::ComponentTypes::RemapFields(*this, map);
    // Neighbour lists and the board are wired per game, not copied.
    boxList.clear();
    rowList.clear();
    colList.clear();
    board = nullptr;
}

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
        const bool on = data && k < data->hintNum.size() && data->hintNum[k];
        hintLbl[k]->SetText(on ? std::to_string(k + 1) : std::string());
    }
}

BlockDrawState BlockDrawState::Read(const SudokuManager* board)
{
    BlockDrawState s;
    s.theme = &ThemeManager::Current();
    s.paused = board && board->isGamePause;
    s.current = board ? board->CurrentSelected() : nullptr;
    s.highlightDuplicate = Setting::HighlightDuplicate();
    s.highlightIdenticalNumbers = Setting::HighlightIdenticalNumbers();
    s.highlightDisplayArea = Setting::HighlightDisplayArea();
    return s;
}

void Block::UpdateUI() { UpdateUI(BlockDrawState::Read(board.Get())); }

void Block::UpdateUI(const BlockDrawState& state)
{
    const Theme& theme = *state.theme;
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
        UpdateHint();
        for (auto& h : hintLbl) {
            if (h) {
                h->SetColor(theme.mutedColor);
            }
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
    if (wrong && state.highlightDuplicate) {
        color = theme.boxWithWorngNum;
    } else if (selected) {
        color = theme.boxSelectedColor;
    } else if (state.highlightIdenticalNumbers && data->userAnswer != 0 && current && current->Shown() == data->answer) {
        color = theme.boxHighlight;
    } else if (state.highlightDisplayArea && (AnySelected(boxList) || AnySelected(rowList) || AnySelected(colList))) {
        color = theme.boxHighlight;
    }
    if (state.highlightDuplicate && current && current != this && current->IsWrongInput() &&
        current->Shown() == data->userAnswer && SharesUnitWith(*current)) {
        color = theme.boxWithWorngNum;
    }
    if (bg) {
        bg->SetColor(color);
    }
}

} // namespace game
