/*
 * Shows an advert and reports whether a reward was earned. Show opens the dialog only when there
 * is an advert and a menu, passing the handler as a show argument; OnUIShowArgs keeps it, fills in
 * the pictures and delays the back button. GetReward delivers the result, and OnUIClose lets go of
 * the advert and the handler. The callbacks hold a handle to the dialog and test it, since they
 * may run after it is gone.
 */
#include "screens/dialogs/TavoAdDialog.hpp"

#include "engine/core/Log.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "play/Timer.hpp"
#include "services/ads/TavoAdInfo.hpp"
#include "shell/Client.hpp"
#include "startup/ModMenu.hpp"

namespace game {
namespace {

AdsModule* Ads()
{
    Client* client = Client::Ins();
    return client ? client->Ads : nullptr;
}

} // namespace

void TavoAdDialog::Show(AdsModule::RewardHandler onReward)
{
    AdsModule* ads = Ads();
    ModMenu* menu = ModMenu::Ins();
    if (!ads || !ads->TavoAdInfo() || !menu) {
        return;
    }
    menu->Overlay(std::vector<std::string>{BackdropName, TemplateName}, fw::MakeArgs(std::move(onReward)));
}

void TavoAdDialog::OnUIShowArgs(AdsModule::RewardHandler handler)
{
    onReward = std::move(handler);
    AdsModule* ads = Ads();
    info = ads ? ads->TavoAdInfo() : nullptr;
    if (!info) {
        engine::Log::Error("TavoAdDialog: shown without an advert");
        return;
    }
    // Pictures already loaded appear at once; the callback below repeats the call when loading
    // ends.
    ShowPictures();
    engine::Handle<TavoAdDialog> self = this;
    info->LoadADTextureAysnc([self] {
        if (self) {
            self->ShowPictures();
        }
    });
    if (goInstall) {
        // An advert of neither type leaves both objects hidden.
        goInstall->SetActive(info->ADType == TavoAdType::Install);
    }
    if (goView) {
        goView->SetActive(info->ADType == TavoAdType::View);
    }
    if (btnBack) {
        // The way back stays hidden until BackButtonDelaySeconds have passed.
        btnBack->SetActive(false);
        Timer::WaitToDo(*this, BackButtonDelaySeconds, [self] {
            if (self && self->btnBack) {
                self->btnBack->SetActive(true);
            }
        });
    }
}

void TavoAdDialog::ShowPictures()
{
    // A picture that is not there (yet, or after a failed download) leaves its place empty.
    const auto put = [](engine::Handle<engine::RawImage>& target, const std::shared_ptr<engine::render::Picture>& picture) {
        if (target) {
            target->SetTexture(picture);
            target->gameObject().SetActive(picture != nullptr);
        }
    };
    put(img, info ? info->ADTexture : nullptr);
    put(QRCode, info ? info->QRCodeTexture : nullptr);
}

void TavoAdDialog::OnUIClose()
{
    // With `info` cleared, a later GetReward returns at once.
    info.reset();
    onReward = nullptr;
    if (AdsModule* ads = Ads()) {
        ads->CloseTavoAd();
    }
    fw::UIBehaviour::OnUIClose();
}

void TavoAdDialog::GetReward()
{
    if (!info) {
        return;
    }
    engine::Handle<TavoAdDialog> self = this;
    info->GetReward([self](bool rewarded) {
        if (!self) {
            return;
        }
        // The handler outlives the dialog, which a granted reward closes.
        AdsModule::RewardHandler handler = self->onReward;
        // Closing runs OnUIClose, which clears `onReward`, so the local copy is called afterwards.
        // Without a reward the dialog stays open.
        if (rewarded) {
            if (ModMenu* menu = ModMenu::Ins()) {
                menu->Back(true);
            }
        }
        if (handler) {
            handler(rewarded);
        }
    });
}

void TavoAdDialog::OnCloseClick()
{
    if (ModMenu* menu = ModMenu::Ins()) {
        menu->Back(true);
    }
}

void TavoAdDialog::RemapReferences(const engine::CloneMap& map) { fw::ComponentTypes::RemapFields(*this, map); }

} // namespace game
