#pragma once

#include "framework/ui/stack/UIBehaviour.hpp"

namespace game {

/// The difficulty picker ("UI/DifficultySelectDialog") over a dimming backdrop; each of its
/// four buttons starts a new game of that difficulty.
class DifficultySelectDialog : public engine::Cloneable<DifficultySelectDialog, fw::UIBehaviour>
{
public:
    static constexpr const char* TemplateName = "UI/DifficultySelectDialog";
    static constexpr const char* BackdropName = "UI/AlphaBGBlock";

    DifficultySelectDialog() = default;
    DifficultySelectDialog(const DifficultySelectDialog&) = default;

    /// `isShowRestartBtn` is passed through to the dialog, which does not read it.
    static void Show(bool isShowRestartBtn);
    void OnUIShowArgs(bool isShowRestartBtn);

    /// A new game of difficulty `type` (0 Easy .. 3 Expert). The dialog stays: the game screen
    /// covers its page, and the way back to the hall removes it.
    void OnDifficultyClick(int type);
    /// The backdrop's tap and the close button: the picker goes away without a game.
    void OnCloseBtnClick();
};

} // namespace game
