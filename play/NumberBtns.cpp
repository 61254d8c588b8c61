/*
 * Keeps the number pad's labels in step with SudokuManager's remaining counts and switches its
 * buttons together, skipping empty handles.
 */
#include "play/NumberBtns.hpp"

#include "framework/ui/templates/ComponentTypes.hpp"
#include "play/SudokuManager.hpp"

namespace game {

void NumberBtns::RemapReferences(const engine::CloneMap& map)
{
    fw::ComponentTypes::RemapFields(*this, map);
}

void NumberBtns::UpdateTexts()
{
    SudokuManager* manager = SudokuManager::Ins();
    for (size_t i = 0; i < Texts.size(); ++i) {
        if (Texts[i]) {
            // Position 0 stands for digit 1. Without a manager the label shows 9, a digit's full
            // count.
            Texts[i]->SetText(std::to_string(manager ? manager->GetCurNumLeftNum(static_cast<int>(i) + 1) : 9));
        }
    }
}

void NumberBtns::DisableAllBtns()
{
    for (auto& b : Buttons) {
        if (b) {
            b->SetEnabled(false);
        }
    }
}

void NumberBtns::EnableAllBtns()
{
    for (auto& b : Buttons) {
        if (b) {
            b->SetEnabled(true);
        }
    }
}

} // namespace game
