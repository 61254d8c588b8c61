#pragma once

#include "framework/json/fwd.hpp"

#include <functional>
#include <memory>
#include <string>

namespace engine::render {
class Picture;
}

namespace fw {
class Fetch;
}

namespace game {

enum class TavoAdType
{
    Install = 1,
    View = 2,
};

/// One house advert: a picture and a link, offered as a QR code, and a reward the player can
/// claim once.
class TavoAdInfo : public std::enable_shared_from_this<TavoAdInfo>
{
public:
    using RewardCallback = std::function<void(bool rewarded)>;

    int ID = 0;
    TavoAdType ADType = TavoAdType::Install;
    std::string ADUrl;
    std::string ImageUrl;
    /// The reward has been claimed.
    bool IsRewarded = false;
    std::shared_ptr<engine::render::Picture> ADTexture;
    std::shared_ptr<engine::render::Picture> QRCodeTexture;
    /// "<data folder>/ADImages/<ID>"; the picture's cache file is this followed by a hash of ImageUrl.
    std::string texturePath;

    /// The advert of an answer's "data" object; null when `data` is not an object.
    [[nodiscard]] static std::shared_ptr<TavoAdInfo> FromJson(const fw::JTokenPtr& data);
    /// "id", "type", "url", "img", "rewarded".
    [[nodiscard]] fw::JObjectPtr ToJson() const;

    /// Claims the reward. Already claimed: the tip "奖励已经领取过啦" and nothing else. Otherwise
    /// `onDone` hears the answer's "reward" flag (false on failure, with the error as a tip);
    /// only a granted reward marks the advert claimed.
    void GetReward(RewardCallback onDone);

    /// Loads the picture through the picture cache without blocking, then makes the QR code;
    /// `onDone` runs when that has ended, also after a failure.
    void LoadADTextureAysnc(std::function<void()> onDone);
    /// The same, blocking.
    void LoadADTexture();
    /// Takes the picture of a finished fetch; false when it gave none (logged).
    bool SetPic(const fw::Fetch& download);
    /// The QR code of ADUrl, black on white, once the picture is there; none for a link that
    /// is not an http(s) address.
    void MergeQRCode();

private:
    [[nodiscard]] std::string CacheFile() const;
    void LoadFromCacheOrNet(bool retried, std::function<void()> onDone);
    // A cached file that no longer decodes is removed so that the next load fetches it again.
    bool DropUnreadableCache(const fw::Fetch& download);
};

} // namespace game
