#include "services/ads/RegisterAdComponents.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "play/PlayHooks.hpp"
#include "services/ads/AdController.hpp"
#include "services/ads/AdsModule.hpp"
#include "shell/Client.hpp"
#include "shell/MenuScene.hpp"

namespace game {
namespace {

AdsModule* Ads()
{
    Client* client = Client::Ins();
    return client ? client->Ads : nullptr;
}

void FillPlayHooks()
{
    PlayHooks::IsVideoReady = [](const std::string& placement) {
        AdsModule* ads = Ads();
        return ads && ads->IsVideoReady(placement);
    };
    PlayHooks::ShowVideo = [](const std::string& placement, JsonHandler start, JsonHandler finish) {
        if (AdsModule* ads = Ads()) {
            ads->ShowVideo(placement, std::move(start), std::move(finish));
            return;
        }
        // No module: the caller still hears that nothing was earned, so it never waits.
        engine::Log::Warning("AdController: no advertising module for the video " + placement);
        if (finish) {
            finish(nullptr);
        }
    };
    PlayHooks::ShowBanner = [] {
        if (AdsModule* ads = Ads()) {
            ads->ShowBanner("", nullptr, nullptr, false);
        }
    };
    PlayHooks::HideBanner = [] {
        if (AdsModule* ads = Ads()) {
            ads->HideBanner();
        }
    };
    PlayHooks::ContinueShowInterInterval = [] {
        return AdController::Ins ? AdController::Ins->continueShowInterInterval : AdController::DefaultContinueShowInterInterval;
    };
    PlayHooks::ShowInterForEnterGame = [] {
        if (AdController::Ins) {
            AdController::Ins->ShowInterForEnterGame();
        } else {
            engine::Log::Warning("AdController: no advert policy in this scene; no interstitial on entry");
        }
    };
    PlayHooks::ResetIdleShowInterTime = [](bool inGame) {
        if (AdController::Ins) {
            AdController::Ins->ResetIdleShowInterTime(inGame);
        }
    };
}

} // namespace

void RegisterAdComponents()
{
    fw::ComponentTypes::Register<AdController>("AdController")
        .Field("gameBoardInterDelay", &AdController::gameBoardInterDelay)
        .Field("normalBoardInterDelay", &AdController::normalBoardInterDelay)
        .Field("continueShowInterInterval", &AdController::continueShowInterInterval)
        .Field("idleShowInterTime", &AdController::idleShowInterTime);
    MenuScene::AddInstaller([](engine::Scene&) {
        auto& object = engine::GameObject::Create("AdController");
        object.AddComponent<AdController>();
    });
    FillPlayHooks();
}

} // namespace game
