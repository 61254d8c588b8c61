/*
 * Turns key presses into calls on the game screen and its board. Each frame Update goes through
 * the input events and hands the key-down ones to OnKey, which finds the screen and board, refuses
 * the key unless that screen is on top, and then enters a digit or runs the matching command.
 */
#include "play/GameKeyboard.hpp"

#include "engine/core/Runtime.hpp"
#include "play/GameBoard.hpp"

namespace game {
namespace {

// Gives 1 to 9, or 0 for other keys, the zero keys included. The subtraction relies on the digit
// codes running in order right after Num0 and Keypad0.
int DigitKey(engine::Key key)
{
    const int k = static_cast<int>(key);
    if (k >= static_cast<int>(engine::Key::Num1) && k <= static_cast<int>(engine::Key::Num9)) {
        return k - static_cast<int>(engine::Key::Num0);
    }
    if (k >= static_cast<int>(engine::Key::Keypad1) && k <= static_cast<int>(engine::Key::Keypad9)) {
        return k - static_cast<int>(engine::Key::Keypad0);
    }
    return 0;
}

} // namespace

// True means the key was taken, even if it changed nothing, as with a digit whose button is off.
// Modifiers matter only to Z and Y.
bool GameKeyboard::OnKey(engine::Key key, unsigned modifiers)
{
    GameBoard* screen = gameObject().GetComponent<GameBoard>();
    if (!screen) {
        screen = GameBoard::Ins;
    }
    if (!screen || !screen->IsOnTop()) {
        return false;
    }
    SudokuManager* board = screen->board ? screen->board.Get() : SudokuManager::Ins();
    if (!board) {
        return false;
    }
    // A result of 0 skips this block, so inside it digit - 1 cannot wrap as a size_t.
    if (const int digit = DigitKey(key)) {
        // A digit whose pad button is off (completed digit, mistake limit) is off for its key too.
        if (screen->numberBtns && static_cast<size_t>(digit - 1) < screen->numberBtns->Buttons.size()) {
            engine::Button* button = screen->numberBtns->Buttons[static_cast<size_t>(digit - 1)].Get();
            if (button && !button->IsInteractable()) {
                return true;
            }
        }
        // The board has its own pad buttons; a disabled one in either set blocks the digit.
        if (board->LowerNumbers.size() >= static_cast<size_t>(digit) && board->LowerNumbers[static_cast<size_t>(digit - 1)]) {
            auto* padButton = board->LowerNumbers[static_cast<size_t>(digit - 1)]->gameObject().GetComponent<engine::Button>();
            if (padButton && !padButton->IsInteractable()) {
                return true;
            }
        }
        screen->EnterDigit(digit);
        return true;
    }
    switch (key) {
    case engine::Key::Up: board->MoveSelection(-1, 0); return true;
    case engine::Key::Down: board->MoveSelection(1, 0); return true;
    case engine::Key::Left: board->MoveSelection(0, -1); return true;
    case engine::Key::Right: board->MoveSelection(0, 1); return true;
    case engine::Key::Backspace:
    case engine::Key::Delete: screen->OnEraserBtnClick(); return true;
    case engine::Key::N: screen->OnPencilBtnClick(); return true;
    case engine::Key::Z:
        if ((modifiers & engine::ModCtrl) == 0) {
            return false;
        }
        if ((modifiers & engine::ModShift) != 0) {
            screen->OnRedoBtnClick();
        } else {
            screen->OnUndoBtnClick();
        }
        return true;
    case engine::Key::Y:
        if ((modifiers & engine::ModCtrl) != 0) {
            screen->OnRedoBtnClick();
            return true;
        }
        return false;
    case engine::Key::H: screen->OnHintBtnClick(); return true;
    default: return false;
    }
}

void GameKeyboard::Update()
{
    // A copy: a key may change the screen stack and with it this frame's listeners.
    const auto events = engine::Runtime::Current().InputState().Events();
    // OnKey tests IsOnTop for each event, so once a key has put another screen on top, later
    // presses in the same frame are refused.
    for (const auto& e : events) {
        if (e.type == engine::InputEvent::Type::KeyDown) {
            OnKey(e.key, e.modifiers);
        }
    }
}

} // namespace game
