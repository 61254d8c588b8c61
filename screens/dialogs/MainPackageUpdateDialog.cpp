/*
 * Offers a new main package at most once per calendar day. Show checks the config switch and the
 * stored date before it overlays the dialog with the version number, which OnUIShowArgs turns into
 * a label.
 */
#include "screens/dialogs/MainPackageUpdateDialog.hpp"

#include "common/Date.hpp"
#include "engine/core/Log.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "play/Setting.hpp"
#include "services/update/UpdateManager.hpp"
#include "shell/Client.hpp"
#include "startup/ModMenu.hpp"

namespace game {

std::string MainPackageUpdateDialog::VersionLabel(int newVersion)
{
    // Two decimal digits per part: 10203 gives " v1.2.3". The remainder also limits the major
    // part, so 1234567 gives " v23.45.67".
    const int major = (newVersion / 10000) % 100;
    const int minor = (newVersion / 100) % 100;
    const int patch = newVersion % 100;
    return " v" + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

fw::UIGroup* MainPackageUpdateDialog::Show(int newVersion)
{
    Client* client = Client::Ins();
    // Without a client or its config the dialog counts as enabled.
    const bool open = client && client->Config ? client->Config->is_open_main_package_age : true;
    if (!open) {
        return nullptr;
    }
    const Date today = Date::Today();
    if (!(today > Setting::LastMainUpdateTime())) {
        return nullptr;
    }
    // Stored before the overlay, so later calls on the same day stop at the check above.
    Setting::SetLastMainUpdateTime(today);
    ModMenu* menu = ModMenu::Ins();
    if (!menu) {
        engine::Log::Error("MainPackageUpdateDialog: no menu module");
        return nullptr;
    }
    return menu->Overlay(std::vector<std::string>{BackdropName, TemplateName}, fw::MakeArgs(newVersion));
}

void MainPackageUpdateDialog::OnUIShowArgs(int newVersion)
{
    if (versionText) {
        versionText->SetText(VersionLabel(newVersion));
    }
}

void MainPackageUpdateDialog::OnUpdateClicked() { UpdateManager::Ins().GoToMainUpdate(); }

void MainPackageUpdateDialog::OnCloseClcked()
{
    if (ModMenu* menu = ModMenu::Ins()) {
        menu->Back(true);
    }
}

void MainPackageUpdateDialog::RemapReferences(const engine::CloneMap& map) { fw::ComponentTypes::RemapFields(*this, map); }

} // namespace game
