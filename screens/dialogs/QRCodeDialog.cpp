/*
 * Puts a link on screen as a QR code. Show returns null for an empty link or a missing menu;
 * otherwise it overlays the backdrop and the template and passes the link as a show argument.
 * OnUIShowArgs receives that link, keeps it and turns it into the picture.
 */
#include "screens/dialogs/QRCodeDialog.hpp"

#include "engine/core/Log.hpp"
#include "framework/ui/stack/UIArgs.hpp"
#include "framework/ui/widgets/QRGenerator.hpp"
#include "startup/ModMenu.hpp"

namespace game {

fw::UIGroup* QRCodeDialog::Show(const std::string& link)
{
    if (link.empty()) {
        engine::Log::Warning("QRCodeDialog: no link to show");
        return nullptr;
    }
    ModMenu* menu = ModMenu::Ins();
    if (!menu) {
        engine::Log::Error("QRCodeDialog: no menu module");
        return nullptr;
    }
    return menu->Overlay(std::vector<std::string>{"UI/AlphaBGBlock", TemplateName}, fw::MakeArgs(link));
}

void QRCodeDialog::OnUIShowArgs(std::string link)
{
    url = std::move(link);
    engine::RawImage* image = imgQRCode.Get();
    if (!image) {
        engine::Log::Error("QRCodeDialog: the template has no QR picture");
        return;
    }
    // Black on white whatever the theme: scanners read dark modules on a light ground best.
    auto picture = fw::QRGenerator::EncodeString(url);
    // Nearest filtering keeps the edges of the modules sharp when the picture is scaled.
    image->SetNearestFilter(true);
    image->SetTexture(picture);
    image->SetEnabled(picture != nullptr);
}

void QRCodeDialog::OnCloseBtnClick()
{
    if (ModMenu* menu = ModMenu::Ins()) {
        menu->Back(true);
    }
}

} // namespace game
