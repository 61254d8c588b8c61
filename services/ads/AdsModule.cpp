/*
 * Passes advert requests on to the host through NativeModule and, in TV mode, runs house adverts
 * through a TavoAds manager. Ready makes that manager; until then the house-advert calls do
 * nothing or answer null or false. ShowTavoAd opens the dialog at once or after a fetch, and both
 * the dialog and the waiting indicator are hooks filled in elsewhere, so each is tested before it
 * is called. For adverts laid over a rectangle, GetCornerInfo turns the layout into the text the
 * host receives.
 */
#include "services/ads/AdsModule.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/json/JObject.hpp"
#include "framework/json/NumberText.hpp"
#include "play/PlayHooks.hpp"
#include "services/ads/AdCamera.hpp"
#include "services/ads/TavoAdInfo.hpp"
#include "services/ads/TavoAds.hpp"
#include "services/native/NativeModule.hpp"
#include "shell/Client.hpp"

namespace game {

// Constructor and destructor are defined here because the header only declares TavoAds, and the
// unique_ptr needs the complete type to delete it.
AdsModule::AdsModule() = default;
AdsModule::~AdsModule() = default;

bool AdsModule::TVMode()
{
    // A missing client or configuration counts as not being in TV mode.
    Client* client = Client::Ins();
    return client && client->Config && client->Config->TVMode;
}

void AdsModule::Ready()
{
    if (!TVMode()) {
        return;
    }
    tavoAds_ = std::make_unique<TavoAds>();
    tavoAds_->Init();
}

AdsModule::TavoAdScreens& AdsModule::Screens() { return engine::Runtime::Current().Get<TavoAdScreens>(); }

std::shared_ptr<TavoAdInfo> AdsModule::TavoAdInfo() const { return tavoAds_ ? tavoAds_->AdInfo : nullptr; }

bool AdsModule::IsTavoAdReady() { return tavoAds_ ? tavoAds_->IsShow() : false; }

void AdsModule::OpenDialog(RewardHandler onReward)
{
    if (Screens().ShowDialog) {
        Screens().ShowDialog(std::move(onReward));
        return;
    }
    // With no dialog registered the handler still gets its answer, false, so a caller waiting for
    // the reward can go on.
    engine::Log::Warning("[AdModule]: no house-advert dialog in this build");
    if (onReward) {
        onReward(false);
    }
}

void AdsModule::ShowTavoAd(RewardHandler onReward)
{
    if (!TVMode() || !tavoAds_) {
        return;
    }
    // Both a claimed advert and no advert at all fall through to the fetch.
    if (tavoAds_->AdInfo && !tavoAds_->AdInfo->IsRewarded) {
        OpenDialog(std::move(onReward));
        return;
    }
    if (Screens().Wait) {
        Screens().Wait(true);
    }
    // The lambda may use `this` because the module owns the manager, and GetAd drops an answer
    // that arrives after the manager is gone. The indicator goes off before the dialog or the tip
    // comes up, on success and on failure alike.
    tavoAds_->GetAd([this, onReward](bool ok, const std::shared_ptr<game::TavoAdInfo>&, const std::string& error) {
        if (Screens().Wait) {
            Screens().Wait(false);
        }
        if (ok) {
            OpenDialog(onReward);
            return;
        }
        PlayHooks::Tip(error);
        if (onReward) {
            onReward(false);
        }
    });
}

void AdsModule::CloseTavoAd()
{
    if (TVMode() && tavoAds_) {
        // A successful answer replaces AdInfo, so if the new advert is unclaimed the next
        // ShowTavoAd opens it without waiting.
        tavoAds_->GetAd(nullptr);
    }
}

void AdsModule::Init(Callback cb)
{
    // The walk goes on inside cb, so "initAds" reaches the host after the later modules.
    if (cb) {
        cb();
    }
    NativeModule::Current().InitAds();
}

void AdsModule::ShowBanner(const std::string& placement, JsonHandler start, JsonHandler finish, bool isTop)
{
    NativeModule::Current().ShowBannerAds(placement, std::move(start), std::move(finish), isTop);
}

void AdsModule::HideBanner()
{
    NativeModule::Current().HideBannerAds();
}

void AdsModule::ShowInter(const std::string& placement, JsonHandler start, JsonHandler finish)
{
    NativeModule::Current().ShowInterAds(placement, std::move(start), std::move(finish));
}

bool AdsModule::IsVideoReady(const std::string& placement)
{
    return NativeModule::Current().IsVideoAdsReady(placement);
}

void AdsModule::ShowVideo(const std::string& placement, JsonHandler start, JsonHandler finish)
{
    NativeModule::Current().ShowVideoAds(placement, std::move(start), std::move(finish));
}

void AdsModule::ShowNative(const engine::RectTransform* rect, const AdCamera* camera, const std::string& placement)
{
    if (!rect) {
        engine::Log::Error("[AdModule]:ShowNative Rect is NULL");
        return;
    }
    NativeModule::Current().ShowNativeAds(placement, GetCornerInfo(*rect, camera));
}

void AdsModule::ShowFloat(const engine::RectTransform* rect, const AdCamera* camera, const std::string& placement)
{
    if (!rect) {
        engine::Log::Error("[AdModule]:ShowFloat Rect is NULL");
        return;
    }
    NativeModule::Current().ShowFloatAds(placement, GetCornerInfo(*rect, camera));
}

void AdsModule::ShowBox(const engine::RectTransform* rect, const AdCamera* camera, const std::string& placement)
{
    if (!rect) {
        engine::Log::Error("[AdModule]:ShowBox Rect is NULL");
        return;
    }
    NativeModule::Current().ShowBoxAds(placement, GetCornerInfo(*rect, camera));
}

std::string AdsModule::GetCornerInfo(const engine::RectTransform& rect, const AdCamera* camera)
{
    // Corner 1 is used as the top left and corner 3 as the bottom right. With no camera on a 1000
    // x 500 screen, corners (250, 250) and (1000, 125) become (0.25, 0.5) and (1, 0.25), which
    // gives left 0.25, top 0.5, width 0.75 and height 0.25.
    const auto corners = rect.GetWorldCorners();
    // World space of an overlay canvas is screen pixels from the bottom left.
    const auto toViewport = [camera](engine::Vector2 world) {
        if (camera) {
            return camera->WorldToViewportPoint(world);
        }
        const float width = static_cast<float>(engine::Screen::width());
        const float height = static_cast<float>(engine::Screen::height());
        // A screen without a size yields 0 instead of a division by zero.
        return engine::Vector2(width > 0 ? world.x / width : 0.0f, height > 0 ? world.y / height : 0.0f);
    };
    const engine::Vector2 topLeft = toViewport(corners[1]);
    const engine::Vector2 bottomRight = toViewport(corners[3]);
    const float left = topLeft.x;
    // Viewport y grows upwards while the host's top is measured downwards, hence the flip. The
    // height needs none, being a difference of two y values.
    const float top = 1.0f - topLeft.y;
    const float width = bottomRight.x - topLeft.x;
    const float height = topLeft.y - bottomRight.y;
    return fw::NumberText::FormatFloat(left) + "|" + fw::NumberText::FormatFloat(top) + "|" +
           fw::NumberText::FormatFloat(width) + "|" + fw::NumberText::FormatFloat(height);
}

void AdsModule::HideNative()
{
    NativeModule::Current().HideNativeAds();
}

void AdsModule::HideFloat()
{
    NativeModule::Current().HideFloatAds();
}

void AdsModule::HideBox()
{
    NativeModule::Current().HideBoxAds();
}

} // namespace game
