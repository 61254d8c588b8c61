/*
 * Puts up a modal question or notice and runs the caller's action after it closes. Confirm and
 * Alert only choose labels and actions; both end in Show, which packs six values for the menu's
 * overlay, and OnUIShowArgs unpacks them into labels, button visibility and click listeners.
 * Button clicks, the back key and the main action all end in the same listeners, so CloseThen is
 * the one place where closing and acting are ordered.
 */
#include "screens/dialogs/CommonDialog.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "framework/ui/stack/UIArgs.hpp"
#include "startup/ModMenu.hpp"

namespace game {
namespace {

// Hides the label's object for an empty text and leaves its old string in place, since nobody sees
// it. A missing label is ignored.
void ShowLabel(engine::Text* label, const std::string& text)
{
    if (!label || !label->Owner()) {
        return;
    }
    label->Owner()->SetActive(!text.empty());
    if (!text.empty()) {
        label->SetText(text);
    }
}

// The object that is shown or hidden for a button: its container.
void ShowButton(engine::Button* button, bool shown)
{
    if (!button || !button->Owner()) {
        return;
    }
    // A button without a parent is its own container. Otherwise the parent is switched, together
    // with anything else under it.
    engine::GameObject* container = button->Owner()->Parent() ? button->Owner()->Parent() : button->Owner();
    container->SetActive(shown);
}

void CloseThen(const CommonDialog::Action& action)
{
    // The dialog goes first, so the action may put up another dialog of its own.
    const CommonDialog::Action run = action;
    // `action` refers into the listener that is running, and showing a pooled dialog again removes
    // its listeners. The local copy keeps the function alive whatever closing does.
    if (ModMenu* menu = ModMenu::Ins()) {
        menu->Back(true);
    }
    if (run) {
        run();
    }
}

} // namespace

const std::vector<std::string>& CommonDialog::UINames()
{
    static const std::vector<std::string> names{"UI/AlphaBGBlock", "UI/CommonDialog"};
    return names;
}

fw::UIGroup* CommonDialog::Show(const std::string& title, const std::string& content, const std::string& confirmText,
                                const std::string& cancelText, Action confirmAction, Action cancelAction)
{
    ModMenu* menu = ModMenu::Ins();
    if (!menu) {
        engine::Log::Error("CommonDialog: no menu module to show \"" + title + "\" on");
        return nullptr;
    }
    // The order must match the parameters of OnUIShowArgs: four strings, then the confirm and
    // cancel actions.
    return menu->Overlay(UINames(), fw::MakeArgs(title, content, confirmText, cancelText, std::move(confirmAction),
                                                 std::move(cancelAction)));
}

fw::UIGroup* CommonDialog::Confirm(const std::string& title, const std::string& content, Action confirmAction,
                                   Action cancelAction)
{
    return Show(title, content, fw::LocalizedUtil::T("UI_COMMONDIALOG"), fw::LocalizedUtil::T("UI_COMMONDIALOG_1"),
                std::move(confirmAction), std::move(cancelAction));
}

fw::UIGroup* CommonDialog::Confirm(const std::string& title, const std::string& content, const std::string& confirmText,
                                   const std::string& cancelText, Action confirmAction, Action cancelAction)
{
    return Show(title, content, confirmText, cancelText, std::move(confirmAction), std::move(cancelAction));
}

fw::UIGroup* CommonDialog::Alert(const std::string& title, const std::string& content, Action confirmAction)
{
    return Alert(title, content, fw::LocalizedUtil::T("UI_COMMONDIALOG"), std::move(confirmAction));
}

fw::UIGroup* CommonDialog::Alert(const std::string& title, const std::string& content, const std::string& confirmText,
                                 Action confirmAction)
{
    // The empty cancel label is what makes this a one-button dialog, because OnUIShowArgs hides a
    // button whose label is empty.
    return Show(title, content, confirmText, "", std::move(confirmAction), nullptr);
}

void CommonDialog::OnUIShowArgs(std::string title, std::string content, std::string confirmText, std::string cancelText,
                                Action confirmAction, Action cancelAction)
{
    ShowLabel(TitleText.Get(), title);
    ShowLabel(ContentText.Get(), content);
    if (ConfirmText) {
        ConfirmText->SetText(confirmText);
    }
    if (CancelText) {
        CancelText->SetText(cancelText);
    }
    ShowButton(BtnConfirm.Get(), !confirmText.empty());
    ShowButton(BtnCancel.Get(), !cancelText.empty());
    // A pooled dialog keeps its buttons: the last showing's actions must go.
    if (BtnConfirm) {
        BtnConfirm->onClick.RemoveAllListeners();
        // The action is moved into the listener, so `confirmAction` must not be used after this.
        // An empty action is allowed: the click then just closes the dialog.
        BtnConfirm->onClick.AddListener(*this, [action = std::move(confirmAction)] { CloseThen(action); });
    }
    if (BtnCancel) {
        BtnCancel->onClick.RemoveAllListeners();
        BtnCancel->onClick.AddListener(*this, [action = std::move(cancelAction)] { CloseThen(action); });
    }
}

namespace {

// Presses the button as a click would, but only if it is visible and interactable. The result
// tells whether the input was used.
bool PressIfShown(engine::Button* button)
{
    if (!button || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) {
        return false;
    }
    button->Press();
    return true;
}

} // namespace

bool CommonDialog::OnUIBack()
{
    // Back is the cancel button; an alert has only its confirm button, which acknowledges it.
    return PressIfShown(BtnCancel.Get()) || PressIfShown(BtnConfirm.Get());
}

// False when the confirm button is hidden or disabled, so the input counts as not handled.
bool CommonDialog::OnUIMainAction() { return PressIfShown(BtnConfirm.Get()); }

} // namespace game
