/*
 * Puts the backdrop and the dialog on the menu, fills the label from the locally installed index
 * each time it is shown, and restarts the game on OK.
 */
#include "screens/dialogs/HotUpdateDialog.hpp"

#include "engine/core/Log.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "services/update/UpdateManager.hpp"
#include "shell/Client.hpp"
#include "startup/ModMenu.hpp"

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

void HotUpdateDialog::OnUIShow(const fw::UIArgs& /*args*/)
{
    if (!versionText) {
        return;
    }
    const auto& installed = UpdateManager::Ins().LocalIndex();
    // Empty text is written too, so a notice from an earlier showing cannot remain.
    versionText->SetText(installed ? installed->Notice : std::string());
}

void HotUpdateDialog::OnOKBtnClick() { Client::RestartGame(); }

void HotUpdateDialog::RemapReferences(const engine::CloneMap& map) { fw::ComponentTypes::RemapFields(*this, map); }

} // namespace game
