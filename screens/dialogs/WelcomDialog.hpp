#pragma once

#include "engine/core/Behaviour.hpp"

namespace fw {
class UIGroup;
}

namespace game {

/// The daily challenge's welcome: what the daily puzzles and the monthly cups are.
class WelcomDialog : public engine::Cloneable<WelcomDialog, engine::Behaviour>
{
public:
    static constexpr const char* TemplateName = "UI/WelcomDialog";

    static fw::UIGroup* Show();
    void OnOkBtnClick();
};

} // namespace game
