#pragma once

#include "engine/core/Handle.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/Text.hpp"
#include "framework/ui/stack/UIBehaviour.hpp"

#include <string>

namespace fw {
class UIGroup;
}

namespace game {

/// A link offered as a QR code to scan with another device (TV mode has no browser of its
/// own): the code, a short "scan me" line and a close button, over the dimming backdrop.
class QRCodeDialog : public engine::Cloneable<QRCodeDialog, fw::UIBehaviour>
{
public:
    static constexpr const char* TemplateName = "UI/QRCodeDialog";

    engine::Handle<engine::RawImage> imgQRCode;
    /// The link shown, as given to Show.
    std::string url;

    QRCodeDialog() = default;
    QRCodeDialog(const QRCodeDialog&) = default;

    /// Puts the backdrop and the dialog up for `link`; null (and a warning) for an empty link.
    static fw::UIGroup* Show(const std::string& link);

    void OnUIShowArgs(std::string link);
    void OnCloseBtnClick();
};

} // namespace game
