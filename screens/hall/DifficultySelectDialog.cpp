/*
 * Shows the difficulty picker as an overlay and turns a tap into a new game: the number is
 * checked, a random puzzle is fetched and the game screen is shown with it. A failure at any of
 * these checks is logged and leaves the picker open for another try.
 */
#include "screens/hall/DifficultySelectDialog.hpp"

#include "common/GameDifficulty.hpp"
#include "engine/core/Log.hpp"
#include "framework/ui/stack/UIGroup.hpp"
#include "framework/ui/stack/UIModBase.hpp"
#include "play/GameBoard.hpp"
#include "play/LvUtil.hpp"
#include "play/PlayHooks.hpp"
#include "screens/hall/HallBoard.hpp"
#include "startup/ModMenu.hpp"

#include <exception>
#include <memory>

namespace game {

void DifficultySelectDialog::Show(bool isShowRestartBtn)
{
    ModMenu* stack = ModMenu::Ins();
    if (!stack) {
        engine::Log::Error("DifficultySelectDialog: no menu module to put the picker on");
        return;
    }
    stack->Overlay(std::vector<std::string>{BackdropName, TemplateName}, fw::MakeArgs(isShowRestartBtn));
}

void DifficultySelectDialog::OnUIShowArgs(bool /*isShowRestartBtn*/)
{
}

void DifficultySelectDialog::OnDifficultyClick(int type)
{
    // Checked before the cast below, so that no number outside the four ordinary difficulties
    // reaches the puzzle lookup.
    if (type < 0 || type > static_cast<int>(GameDifficulty::Expert)) {
        engine::Log::Error("DifficultySelectDialog: no difficulty " + std::to_string(type));
        return;
    }
    std::shared_ptr<DataGame> game;
    try {
        // The lookup may throw; nothing has been shown by then, so returning leaves the screen as
        // it was.
        game = std::make_shared<DataGame>(LvUtil::RandomInDifficulty(static_cast<GameDifficulty>(type)));
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("DifficultySelectDialog: no puzzle to start: ") + error.what());
        return;
    }
    GameBoard::Show(game);
}

void DifficultySelectDialog::OnCloseBtnClick()
{
    ModMenu* stack = ModMenu::Ins();
    // Only when the picker is the top group: a late tap must not pop a screen above it.
    if (stack && stack->TopGroup()) {
        for (const fw::UIItem& item : stack->TopGroup()->Items) {
            // Compared by object identity, which recognises this very picker and not another one
            // built from the same template.
            if (item.Instance.Get() == &gameObject()) {
                stack->Back(true);
                return;
            }
        }
    }
}

} // namespace game
