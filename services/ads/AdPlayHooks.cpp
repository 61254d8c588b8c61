/*
 * Forwards the play code's hook calls to whichever service is present at that moment. Videos and
 * banners go through the client's advertising module, switches come from the client's
 * configuration, and interstitial timing belongs to the scene's AdController. Client, module and
 * controller are looked up afresh on each call and null-checked, since any of them may be absent.
 */
#include "services/ads/AdPlayHooks.hpp"

#include "engine/core/Log.hpp"
#include "services/ads/AdController.hpp"
#include "services/ads/AdsModule.hpp"
#include "services/analytics/StatEvent.hpp"
#include "shell/Client.hpp"

namespace game {
namespace {

AdsModule* Ads()
{
    Client* client = Client::Ins();
    return client ? client->Ads : nullptr;
}

} // namespace

void AdPlayHooks::ReportEvent(const std::string& name, const fw::JObjectPtr& params)
{
    StatEvent(name).Trigger(params);
}

bool AdPlayHooks::IsVideoReady(const std::string& placement)
{
    AdsModule* ads = Ads();
    return ads && ads->IsVideoReady(placement);
}

void AdPlayHooks::ShowVideo(const std::string& placement, JsonHandler start, JsonHandler finish)
{
    if (AdsModule* ads = Ads()) {
        ads->ShowVideo(placement, std::move(start), std::move(finish));
    } else {
        // The base class takes over without a module, so the handlers are still passed on; only
        // one branch runs, so they are moved once.
        PlayHooks::ShowVideo(placement, std::move(start), std::move(finish));
    }
}

void AdPlayHooks::ShowBanner()
{
    if (AdsModule* ads = Ads()) {
        ads->ShowBanner("", nullptr, nullptr, false);
    }
}

void AdPlayHooks::HideBanner()
{
    if (AdsModule* ads = Ads()) {
        ads->HideBanner();
    }
}

bool AdPlayHooks::QuickFinishGame()
{
    Client* client = Client::Ins();
    // A missing client or configuration reads as switched off, as in the two switches below.
    return client && client->Config && client->Config->quickFinishGame;
}

bool AdPlayHooks::SupportReview()
{
    Client* client = Client::Ins();
    return client && client->Config && client->Config->SupportReview;
}

bool AdPlayHooks::RewardIsBreak()
{
    Client* client = Client::Ins();
    return client && client->Config && client->Config->RewardIsBreak;
}

int AdPlayHooks::ContinueShowInterInterval()
{
    // Without a controller this is 300, the value the controller's own field starts with.
    return AdController::Ins ? AdController::Ins->continueShowInterInterval : AdController::DefaultContinueShowInterInterval;
}

void AdPlayHooks::ShowInterForEnterGame()
{
    if (AdController::Ins) {
        AdController::Ins->ShowInterForEnterGame();
    } else {
        engine::Log::Warning("AdController: no advert policy in this scene; no interstitial on entry");
    }
}

void AdPlayHooks::ResetIdleShowInterTime(bool inGame)
{
    if (AdController::Ins) {
        AdController::Ins->ResetIdleShowInterTime(inGame);
    }
}

} // namespace game
