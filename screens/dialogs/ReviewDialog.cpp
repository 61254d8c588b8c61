/*
 * Asks for a rating and records the answer in Setting. Show overlays the dialog, Start presets the
 * stars, and OnCommentBtnClick reads them back: 4 or more go to the native review, 3 or fewer to
 * the feedback page. The back button and the back action both count as a refusal, and each answer
 * ends by taking the dialog off the menu stack.
 */
#include "screens/dialogs/ReviewDialog.hpp"

#include "common/Saturating.hpp"
#include "engine/core/Log.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "play/Setting.hpp"
#include "services/analytics/KelGameCenter.hpp"
#include "services/native/NativeModule.hpp"
#include "shell/Client.hpp"
#include "startup/ModMenu.hpp"

namespace game {
namespace {

NativeModule* Native()
{
    Client* client = Client::Ins();
    return client ? client->Native : nullptr;
}

} // namespace

fw::UIGroup* ReviewDialog::Show()
{
    ModMenu* menu = ModMenu::Ins();
    if (!menu) {
        engine::Log::Error("ReviewDialog: no menu module");
        return nullptr;
    }
    return menu->Overlay(std::vector<std::string>{"UI/AlphaBGBlock", TemplateName});
}

void ReviewDialog::Start()
{
    // With five stars preset, confirming without touching them takes the review branch.
    if (StarGroup) {
        StarGroup->SetValue(5);
    }
}

void ReviewDialog::OnBackClick()
{
    // The saturating add holds the counter at its maximum instead of letting it overflow.
    Setting::SetCommentRefuseNum(SaturatingAdd(Setting::CommentRefuseNum(), 1));
    if (ModMenu* menu = ModMenu::Ins()) {
        menu->Back(true);
    }
}

void ReviewDialog::OnCommentBtnClick()
{
    // Without a star group the value is 0, which leads to the refusal branch.
    const int stars = StarGroup ? StarGroup->Value() : 0;
    NativeModule* native = Native();
    if (stars > 3) {
        if (native) {
            native->Review();
        } else {
            engine::Log::Warning("ReviewDialog: no native bridge for the store rating");
        }
        Setting::SetAlreadyComment(true);
    } else {
        Setting::SetCommentRefuseNum(SaturatingAdd(Setting::CommentRefuseNum(), 1));
        Setting::SetAlreadyComment(false);
        Setting::SetCompleteGameNumAfterRefuseComment(0);
        // The refusal is already stored here, so it counts even when no feedback page can be
        // opened.
        const std::string feedback = KelGameCenter::FeedBackURL();
        if (feedback.empty()) {
            engine::Log::Info("ReviewDialog: no back-end address, so no feedback page");
        } else if (native) {
            native->OpenNativeView(feedback);
        } else {
            engine::Log::Warning("ReviewDialog: no native bridge for the feedback page");
        }
    }
    if (ModMenu* menu = ModMenu::Ins()) {
        menu->Back(true);
    }
}

void ReviewDialog::RemapReferences(const engine::CloneMap& map) { fw::ComponentTypes::RemapFields(*this, map); }

bool ReviewDialog::OnUIBack()
{
    OnBackClick();
    return true;
}

bool ReviewDialog::OnUIMainAction()
{
    OnCommentBtnClick();
    return true;
}

} // namespace game
