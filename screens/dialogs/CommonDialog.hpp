#pragma once

#include "engine/core/Handle.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "framework/ui/stack/UIBehaviour.hpp"

#include <functional>
#include <string>
#include <vector>

namespace fw {
class UIGroup;
}

namespace game {

/// The confirm and alert dialog: a title, a text and one or two buttons, over the dimming
/// backdrop. Either button closes the dialog first, then runs its action.
class CommonDialog : public engine::Cloneable<CommonDialog, fw::UIBehaviour>
{
public:
    using Action = std::function<void()>;

    /// The backdrop and the dialog, put up together.
    static const std::vector<std::string>& UINames();

    engine::Handle<engine::Text> TitleText;
    engine::Handle<engine::Text> ContentText;
    engine::Handle<engine::Text> ConfirmText;
    engine::Handle<engine::Text> CancelText;
    engine::Handle<engine::Button> BtnConfirm;
    engine::Handle<engine::Button> BtnCancel;

    CommonDialog() = default;
    CommonDialog(const CommonDialog&) = default;

    /// An empty label hides its button; an empty title or content hides its element.
    static fw::UIGroup* Show(const std::string& title, const std::string& content, const std::string& confirmText,
                             const std::string& cancelText, Action confirmAction, Action cancelAction);
    /// With the localized OK and Cancel labels.
    static fw::UIGroup* Confirm(const std::string& title, const std::string& content, Action confirmAction,
                                Action cancelAction);
    static fw::UIGroup* Confirm(const std::string& title, const std::string& content, const std::string& confirmText,
                                const std::string& cancelText, Action confirmAction, Action cancelAction);
    /// One button, with the localized OK label.
    static fw::UIGroup* Alert(const std::string& title, const std::string& content, Action confirmAction);
    static fw::UIGroup* Alert(const std::string& title, const std::string& content, const std::string& confirmText,
                              Action confirmAction);

    void OnUIShowArgs(std::string title, std::string content, std::string confirmText, std::string cancelText,
                      Action confirmAction, Action cancelAction);
    bool OnUIBack() override;
    bool OnUIMainAction() override;
};

} // namespace game
