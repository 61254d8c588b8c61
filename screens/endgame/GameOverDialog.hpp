#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Text.hpp"
#include "framework/ui/stack/UIBehaviour.hpp"

#include <memory>
#include <string>
#include <vector>

namespace game {

class DataGame;

/// The dialog after the last allowed mistake: a second chance for a rewarded video, a restart
/// of the same puzzle, or a new game.
class GameOverDialog : public engine::Cloneable<GameOverDialog, fw::UIBehaviour>
{
public:
    static constexpr const char* TemplateName = "UI/GameOverDialog";
    static constexpr const char* BackdropName = "UI/AlphaBGBlock";
    static constexpr const char* RelivePlacement = "relive";

    /// Hidden for a daily game.
    engine::Handle<engine::GameObject> newGameBtn;

    GameOverDialog() = default;
    GameOverDialog(const GameOverDialog&) = default;

    /// Called by the game screen once the mistake limit is reached and the board is paused.
    static void Show(std::shared_ptr<DataGame> data);

    void OnUIShow(const fw::UIArgs& args) override;
    void OnUIShowArgs(std::shared_ptr<DataGame> data);
    void OnUIClose() override;
    bool OnUIBack() override;
    bool OnUIMainAction() override;

    void OnSecondChanceBtnClick();
    void OnRestartBtnClick();
    void OnNewGameBtnClick();

private:
    /// The game the dialog was shown for; the board's current game when it was not given.
    [[nodiscard]] std::shared_ptr<DataGame> Game() const;
    /// The lost game is given up: kept in the history and its winning run ended.
    static void GiveUp(const DataGame& game);
    std::shared_ptr<DataGame> data_;
};

} // namespace game
