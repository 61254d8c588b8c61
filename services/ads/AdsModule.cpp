#include "services/ads/AdsModule.hpp"

#include "services/native/NativeModule.hpp"

namespace game {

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
