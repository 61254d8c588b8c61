#pragma once

#include "framework/ui/stack/UIBehaviour.hpp"

namespace fw {
class UIGroup;
}

namespace game {

/// The daily challenge's welcome: what the daily puzzles and the monthly cups are.
class WelcomDialog : public engine::Cloneable<WelcomDialog, fw::UIBehaviour>
{
public:
    static constexpr const char* TemplateName = "UI/WelcomDialog";

    static fw::UIGroup* Show();
    void OnOkBtnClick();
    bool OnUIBack() override;
    bool OnUIMainAction() override;
};

} // namespace game
