#include "screens/dialogs/HotUpdateDialog.hpp"

#include "engine/core/Log.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "shell/Client.hpp"
#include "shell/ModMenu.hpp"

namespace game {

fw::UIGroup* HotUpdateDialog::Show()
{
    ModMenu* menu = ModMenu::Ins();
    if (!menu) {
        engine::Log::Error("HotUpdateDialog: no menu module");
        return nullptr;
    }
    return menu->Overlay(std::vector<std::string>{BackdropName, TemplateName});
}

void HotUpdateDialog::OnOKBtnClick() { Client::RestartGame(); }

void HotUpdateDialog::RemapReferences(const engine::CloneMap& map) { fw::ComponentTypes::RemapFields(*this, map); }

} // namespace game
