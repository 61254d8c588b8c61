/*
 * Carries one house advert from its JSON to its picture, QR code and reward claim. Pictures load
 * through UResources with texturePath and ImageUrl as the pair that names the cache file; SetPic
 * decodes the result, makes the QR code and saves the file if there is none yet. A cached file
 * that does not decode is removed and the load is repeated once. The asynchronous callbacks hold a
 * weak pointer to the advert, so it must be owned by a shared_ptr, as FromJson makes it.
 */
#include "services/ads/TavoAdInfo.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Picture.hpp"
#include "engine/render/PictureAsset.hpp"
#include "framework/json/Json.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "framework/resources/Fetch.hpp"
#include "framework/resources/ResManager.hpp"
#include "framework/resources/UResources.hpp"
#include "framework/ui/widgets/QRGenerator.hpp"
#include "play/PlayHooks.hpp"
#include "services/ads/TavoAds.hpp"

#include <filesystem>

namespace game {
namespace {

constexpr const char* Tag = "[TavoAds] ";

// Null when the fetch has no texture or its texture is not a PictureAsset; SetPic treats both as
// bytes that are no picture.
std::shared_ptr<engine::render::Picture> PictureOf(const fw::Fetch& fetch)
{
    engine::render::PictureAsset::RegisterLoader();
    auto asset = std::dynamic_pointer_cast<engine::render::PictureAsset>(fetch.texture());
    return asset ? asset->picture() : nullptr;
}

} // namespace

std::shared_ptr<TavoAdInfo> TavoAdInfo::FromJson(const fw::JTokenPtr& data)
{
    fw::JObjectPtr object = data ? data->GetObject() : nullptr;
    if (!object) {
        return nullptr;
    }
    auto info = std::make_shared<TavoAdInfo>();
    // Each field has a fallback, so an object that lacks them all still makes an unclaimed Install
    // advert with ID 0.
    info->ID = object->Item("id")->OptInt(0);
    info->ADType = object->Item("type")->OptEnum(TavoAdType::Install);
    info->ADUrl = object->Item("url")->OptString("");
    info->ImageUrl = object->Item("img")->OptString("");
    info->IsRewarded = object->Item("rewarded")->OptBool(false);
    // Advert 12 gets the path "ADImages/12" under the data folder. The ID is part of the path, so
    // a change to ID has to be followed by a new texturePath.
    info->texturePath = (engine::Application::PersistentDataPath() / "ADImages" / std::to_string(info->ID)).string();
    return info;
}

fw::JObjectPtr TavoAdInfo::ToJson() const
{
    auto json = fw::JObject::New();
    json->Add("id", ID);
    json->Add("type", static_cast<int>(ADType));
    json->Add("url", ADUrl);
    json->Add("img", ImageUrl);
    json->Add("rewarded", IsRewarded);
    return json;
}

void TavoAdInfo::GetReward(RewardCallback onDone)
{
    if (IsRewarded) {
        PlayHooks::Tip(fw::LocalizedUtil::T("TavoAd_RewardClaimed"));
        return;
    }
    engine::HttpPairs form = TavoAds::BaseForm();
    form.emplace_back("adv_id", std::to_string(ID));
    // If the advert is released before the answer arrives, only the marking as claimed is skipped;
    // onDone still hears the result.
    std::weak_ptr<TavoAdInfo> weak = weak_from_this();
    TavoAds::RequestAPI(form, "/api/Adv/get_adv_reward",
                        [weak, onDone](bool ok, const fw::JTokenPtr& data, const std::string& error) {
                            // A failed request and a successful one whose data is no object both
                            // end as no answer; the tip below tells them apart.
                            fw::JObjectPtr answer = ok && data ? data->GetObject() : nullptr;
                            if (!answer) {
                                PlayHooks::Tip(ok ? std::string(TavoAds::EmptyAnswer) : error);
                                if (onDone) {
                                    onDone(false);
                                }
                                return;
                            }
                            const fw::JTokenPtr reward = answer->Item("reward");
                            // The type test comes first so that a number or a text in "reward" is
                            // not converted into a grant.
                            const bool granted = reward->IsBool() && reward->OptBool(false);
                            // A refused claim leaves the advert claimable: only a granted one counts.
                            if (auto self = weak.lock(); self && granted) {
                                self->IsRewarded = true;
                            }
                            if (onDone) {
                                onDone(granted);
                            }
                        });
}

std::string TavoAdInfo::CacheFile() const { return fw::ResManager::CacheFilePath(texturePath, ImageUrl); }

// True tells the caller that loading again makes sense. That holds only for a picture read from a
// file whose cache file was there to remove; bad bytes straight from the network are not fetched a
// second time.
bool TavoAdInfo::DropUnreadableCache(const fw::Fetch& download)
{
    if (!fw::Fetch::IsFileUrl(download.url())) {
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(CacheFile(), ec)) {
        return false;
    }
    engine::Log::Warning(std::string(Tag) + "the cached picture of advert " + std::to_string(ID) +
                         " does not decode; fetching it again");
    fw::UResources::RemoveAsset(texturePath, ImageUrl);
    return true;
}

void TavoAdInfo::LoadADTextureAysnc(std::function<void()> onDone)
{
    // On this early exit, as on the one for a refused address, onDone runs before the call
    // returns, so the caller's state must be ready by then.
    if (ADTexture || ImageUrl.empty()) {
        if (onDone) {
            onDone();
        }
        return;
    }
    if (!TavoAds::IsAllowedAddress(ImageUrl)) {
        engine::Log::Warning(std::string(Tag) + "Download Texture Fail! Error: the picture address is neither https nor http on this machine");
        if (onDone) {
            onDone();
        }
        return;
    }
    LoadFromCacheOrNet(false, std::move(onDone));
}

// `retried` is true on the second load and limits the repetition to one. If the advert is gone
// when the load ends, onDone is not called.
void TavoAdInfo::LoadFromCacheOrNet(bool retried, std::function<void()> onDone)
{
    std::weak_ptr<TavoAdInfo> weak = weak_from_this();
    fw::UResources::LoadAssetAsync(texturePath, ImageUrl, [weak, retried, onDone](std::shared_ptr<fw::Fetch> download) {
        auto info = weak.lock();
        if (!info) {
            return;
        }
        // The order of the tests matters: SetPic must run on the second load too, while
        // DropUnreadableCache deletes a file and so comes last, after a failed decode on the first
        // load.
        if (download && !info->SetPic(*download) && !retried && info->DropUnreadableCache(*download)) {
            info->LoadFromCacheOrNet(true, onDone);
            return;
        }
        if (onDone) {
            onDone();
        }
    });
}

void TavoAdInfo::LoadADTexture()
{
    if (ADTexture || ImageUrl.empty() || !TavoAds::IsAllowedAddress(ImageUrl)) {
        return;
    }
    // The same single retry as in LoadFromCacheOrNet, written out: the result of the second load
    // is taken as it is.
    auto download = fw::UResources::LoadAsset(texturePath, ImageUrl);
    if (download && !SetPic(*download) && DropUnreadableCache(*download)) {
        download = fw::UResources::LoadAsset(texturePath, ImageUrl);
        if (download) {
            SetPic(*download);
        }
    }
}

bool TavoAdInfo::SetPic(const fw::Fetch& download)
{
    if (!download.error().empty()) {
        engine::Log::Warning(std::string(Tag) + "Download Texture Fail! Error:" + download.error());
        return false;
    }
    auto picture = PictureOf(download);
    if (!picture) {
        engine::Log::Warning(std::string(Tag) + "Download Texture Fail! Error:the bytes are not a picture");
        return false;
    }
    ADTexture = std::move(picture);
    MergeQRCode();
    std::error_code ec;
    // A picture that was just read from the cache is not written back. When the check itself
    // fails, exists answers false and the save is tried.
    if (!std::filesystem::exists(CacheFile(), ec)) {
        try {
            fw::UResources::SaveAsset(texturePath, ImageUrl, download);
        } catch (const std::exception& e) {
            // The picture is shown all the same; it is fetched again next time.
            engine::Log::Warning(std::string(Tag) + "cannot keep the picture of advert " + std::to_string(ID) + ": " + e.what());
        }
    }
    return true;
}

void TavoAdInfo::MergeQRCode()
{
    // An empty link leaves QRCodeTexture as it was, whereas a link of another scheme clears it
    // below.
    if (ADUrl.empty() || !ADTexture) {
        return;
    }
    if (!ADUrl.starts_with("https://") && !ADUrl.starts_with("http://")) {
        engine::Log::Warning(std::string(Tag) + "advert " + std::to_string(ID) + " has a link that is not a web address; no QR code");
        QRCodeTexture = nullptr;
        return;
    }
    QRCodeTexture = fw::QRGenerator::EncodeString(ADUrl);
}

} // namespace game
