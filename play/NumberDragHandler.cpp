/*
 * Turns pointer positions on a nine-column strip into digits for SudokuManager. Press and drag
 * share one path, and currentNumber holds the last digit sent until release, so a finger resting
 * in a column enters it once.
 */
#include "play/NumberDragHandler.hpp"

#include "engine/ui/PointerEventData.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "play/SudokuManager.hpp"

#include <cmath>

namespace game {

void NumberDragHandler::Awake()
{
    if (!rt) {
        rt = &engine::RectTransform::Of(gameObject());
    }
}

void NumberDragHandler::RemapReferences(const engine::CloneMap& map) { fw::ComponentTypes::RemapFields(*this, map); }

int NumberDragHandler::DigitAt(engine::Vector2 screenPoint) const
{
    if (!rt) {
        return 0;
    }
    auto local = rt->ScreenPointToLocal(screenPoint);
    if (!local) {
        return 0;
    }
    // Count from the strip's lower-left corner whatever its pivot.
    const engine::Rect r = rt->rect();
    const float x = local->x - r.x;
    const float y = local->y - r.y;
    if (r.width <= 0 || r.height <= 0) {
        return 0;
    }
    // With a width of 900, x = 250 gives 2.5, column 2, digit 3. Rounding down rather than toward
    // zero turns x = -10 into column -1, so a point just left of the strip is rejected.
    const int column = static_cast<int>(std::floor(x / (r.width / 9.0f)));
    const int row = static_cast<int>(std::floor(y / r.height));
    if (column < 0 || column > 8 || row != 0) {
        return 0;
    }
    return column + 1;
}

void NumberDragHandler::Touch(engine::Vector2 screenPoint)
{
    const int digit = DigitAt(screenPoint);
    // Leaving the strip keeps currentNumber, so sliding back into the same column enters nothing
    // new.
    if (digit == 0 || digit == currentNumber) {
        return;
    }
    if (SudokuManager* manager = SudokuManager::Ins()) {
        manager->SetNumber(digit);
    }
    currentNumber = digit;
}

void NumberDragHandler::OnPointerDown(engine::PointerEventData& eventData) { Touch(eventData.position); }

void NumberDragHandler::OnDrag(engine::PointerEventData& eventData) { Touch(eventData.position); }

// -1 matches no digit, so the next press can repeat the last one.
void NumberDragHandler::OnPointerUp(engine::PointerEventData& /*eventData*/) { currentNumber = -1; }

} // namespace game
