/*
 * Fills nine box containers with 81 copies of a cell template and dresses them as a fixed sudoku
 * picture. Start builds the cells first and picks the page afterwards, because dressing and
 * painting both work on the list that building fills. Dressing resets every background, so
 * highlights have to be painted after it, and where areas overlap the later paint wins. Highlight
 * colours are chosen for the light palette and converted to the current theme just before they
 * reach a cell.
 */
#include "screens/tutorial/SudokuManagerForTutorial.hpp"

#include "engine/core/Log.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "play/ThemeManager.hpp"
#include "play/ThemePainter.hpp"

#include <cstdio>

namespace game {
namespace {

// A highlight of the light palette in the current theme: a palette colour by its role, any
// other hue mixed into a dark cell so that light digits stay legible on it.
engine::Color Tint(engine::Color color, const Theme& theme)
{
    if (ThemePainter::RoleOf(color, false)) {
        return ThemePainter::Translate(color, false, theme);
    }
    const engine::Color cell = theme.boxNormalColor;
    // A weighted brightness whose weights add up to 1, so a grey cell of 0.1 gives 0.1. That is
    // below 0.3, and a highlight channel of 0.9 is then mixed to 0.1 + 0.22 * 0.8 = 0.276.
    const float lightness = 0.2126f * cell.r + 0.7152f * cell.g + 0.0722f * cell.b;
    return lightness < 0.3f ? engine::Color::Lerp(cell, color, 0.22f) : color;
}

} // namespace

void SudokuManagerForTutorial::RemapReferences(const engine::CloneMap& map)
{
    fw::ComponentTypes::RemapFields(*this, map);
}

void SudokuManagerForTutorial::Start()
{
    SetUpFromTemplate();
    switch (page) {
    case 1: setPage1(); break;
    case 2: setPage2(); break;
    case 3: setPage3(); break;
    default: break;
    }
}

void SudokuManagerForTutorial::SetUpFromTemplate()
{
    // Emptied before the checks, so that after a failed build Dress and Paint find no cells and do
    // nothing.
    blocks.clear();
    if (!blockTemplate || boxPrents.size() < 9) {
        engine::Log::Error("SudokuManagerForTutorial: the board needs a cell template and nine box containers");
        return;
    }
    for (auto& box : boxPrents) {
        while (box && box->ChildCount() > 0) {
            // The loop ends only when ChildCount drops, so the child has to go at once and not at
            // some later point.
            engine::GameObject::DestroyImmediate(&box->Child(box->ChildCount() - 1));
        }
    }
    for (int k = 0; k < 81; ++k) {
        // Turns a row-by-row cell index into a box index. Cell 41 is row 4, column 5: 41 / 27 = 1
        // gives 3, 5 / 3 = 1 is added, so it lands in box 4.
        engine::GameObject* box = boxPrents[static_cast<std::size_t>((k / 27) * 3 + (k % 9) / 3)].Get();
        if (!box) {
            engine::Log::Error("SudokuManagerForTutorial: a box container is missing");
            blocks.clear();
            return;
        }
        engine::GameObject& cell = engine::GameObject::Instantiate(blockTemplate->gameObject(), box);
        cell.SetActive(true);
        // Room for two digits and the terminator, enough for 00 to 80.
        char name[3];
        std::snprintf(name, sizeof name, "%02d", k);
        cell.SetName(name);
        // Three cells to a box row, 2 px apart, as on the game screen.
        const engine::Rect boxRect = engine::RectTransform::Of(*box).rect();
        constexpr float kGap = 2;
        // A box 100 wide leaves 96 after two gaps, so cells are 32 wide and start at 0, 34 and 68.
        const float size = (boxRect.width - 2 * kGap) / 3;
        auto& rt = engine::RectTransform::Of(cell);
        rt.SetAnchors({0, 1}, {0, 1});
        rt.SetPivot({0, 1});
        rt.SetSizeDelta({size, size});
        // Anchor and pivot sit in the top left corner, so rows go down with negative y. In a box
        // 100 wide, cell 41 (column 2, row 1 of its box) is placed at 68, -34.
        rt.SetAnchoredPosition({static_cast<float>(k % 3) * (size + kGap), -static_cast<float>((k / 9) % 3) * (size + kGap)});
        Block* block = cell.GetComponent<Block>();
        if (block) {
            block->index = k;
        }
        // Added even when the copy has no Block, so that position k in the list remains cell k.
        blocks.emplace_back(block);
    }
}

void SudokuManagerForTutorial::Paint(int index, engine::Color color)
{
    // Indices outside the list and empty entries are skipped, so the page methods can paint
    // without checking the build.
    if (index < 0 || static_cast<std::size_t>(index) >= blocks.size() || !blocks[static_cast<std::size_t>(index)]) {
        return;
    }
    // The cell's own background takes the highlight (its upper layer would cover the digit).
    Block& block = *blocks[static_cast<std::size_t>(index)];
    if (block.bg) {
        block.bg->SetColor(Tint(color, ThemeManager::Current()));
    }
}

void SudokuManagerForTutorial::Dress(std::string_view digits, bool notesOn34)
{
    const Theme& theme = ThemeManager::Current();
    for (std::size_t k = 0; k < blocks.size() && k < digits.size(); ++k) {
        Block* block = blocks[k].Get();
        if (!block) {
            continue;
        }
        if (block->bg) {
            block->bg->SetColor(theme.boxNormalColor);
        }
        if (block->upperBg) {
            block->upperBg->gameObject().SetActive(false);
        }
        if (block->wrongMark) {
            block->wrongMark->gameObject().SetActive(false);
        }
        if (block->lbl) {
            const char digit = digits[k];
            // A '0' stands for an empty cell: its text is cleared and its label hidden.
            block->lbl->SetText(digit == '0' ? std::string() : std::string(1, digit));
            block->lbl->SetColor(theme.defultNumColor);
            block->lbl->gameObject().SetActive(digit != '0');
        }
        // Cell 34 is row 3, column 7, which is empty in BoardB, so the notes share the cell with
        // no digit.
        const bool notes = notesOn34 && k == 34;
        if (block->hintParent) {
            block->hintParent->SetActive(notes);
        }
        if (notes) {
            for (std::size_t n = 0; n < block->hintLbl.size() && n < 9; ++n) {
                if (block->hintLbl[n]) {
                    block->hintLbl[n]->SetText(std::to_string(n + 1));
                    block->hintLbl[n]->SetColor(theme.mutedColor);
                    block->hintLbl[n]->gameObject().SetActive(true);
                }
            }
        }
    }
}

void SudokuManagerForTutorial::setPage1()
{
    Dress(BoardA, false);
    for (int k = 27; k <= 35; ++k) {
        Paint(k, yellow);
    }
    // Cell 32 lies in both the yellow row and this column and ends up red because the column is
    // painted later.
    for (int k : ColumnSet) {
        Paint(k, red);
    }
    for (int k : BottomLeftBox) {
        Paint(k, blue);
    }
}

void SudokuManagerForTutorial::PaintRelatedArea(int selected)
{
    for (int k : ColumnSet) {
        Paint(k, green);
    }
    for (int k : CentreBox) {
        Paint(k, green);
    }
    for (int k = 36; k <= 44; ++k) {
        Paint(k, green);
    }
    // Painted last, since a cell such as 41 lies in all three green areas and would otherwise turn
    // green again.
    Paint(selected, blue);
}

void SudokuManagerForTutorial::setPage2()
{
    Dress(BoardB, false);
    PaintRelatedArea(41);
}

void SudokuManagerForTutorial::setPage3()
{
    Dress(BoardB, true);
    PaintRelatedArea(34);
}

} // namespace game
