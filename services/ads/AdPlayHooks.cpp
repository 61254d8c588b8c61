#include "services/ads/AdPlayHooks.hpp"

#include "engine/core/Log.hpp"
#include "services/ads/AdController.hpp"
#include "services/analytics/StatEvent.hpp"

namespace game {

void AdPlayHooks::ReportEvent(const std::string& name, const fw::JObjectPtr& params)
{
    StatEvent(name).Trigger(params);
}

int AdPlayHooks::ContinueShowInterInterval()
{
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
