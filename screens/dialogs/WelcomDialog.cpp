/*
 * Puts the welcome dialog over a backdrop through the menu module and closes it there too: the OK
 * button, the back action and the main action share one path. Show gives null when there is no
 * menu.
 */
#include "screens/dialogs/WelcomDialog.hpp"

#include "engine/core/Log.hpp"
#include "startup/ModMenu.hpp"

namespace game {

fw::UIGroup* WelcomDialog::Show()
{
    ModMenu* menu = ModMenu::Ins();
    if (!menu) {
        engine::Log::Error("WelcomDialog: no menu module");
        return nullptr;
    }
    return menu->Overlay(std::vector<std::string>{"UI/AlphaBGBlock", TemplateName});
}

void WelcomDialog::OnOkBtnClick()
{
    if (ModMenu* menu = ModMenu::Ins()) {
        menu->Back(true);
    }
}

bool WelcomDialog::OnUIBack()
{
    OnOkBtnClick();
    return true;
}

bool WelcomDialog::OnUIMainAction()
{
    OnOkBtnClick();
    return true;
}

} // namespace game
