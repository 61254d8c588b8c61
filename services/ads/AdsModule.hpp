#pragma once

#include "framework/json/fwd.hpp"
#include "services/native/NativeDelegate.hpp"
#include "shell/BaseModule.hpp"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class RectTransform;
}

namespace game {

class AdCamera;
class TavoAds;
class TavoAdInfo;

/// Asks the host to show or hide adverts at named placements and relays the start and end
/// of each showing.
/// In TV mode it also holds the house-advert manager.
class AdsModule : public BaseModule
{
public:
    using RewardHandler = std::function<void(bool rewarded)>;
    /// The house-advert screens sit a layer above; their registration fills these in (per
    /// runtime).
    struct TavoAdScreens
    {
        /// Opens the advert dialog for the current advert.
        std::function<void(RewardHandler onReward)> ShowDialog;
        /// Shows (true) or hides the waiting indicator.
        std::function<void(bool shown)> Wait;
    };
    [[nodiscard]] static TavoAdScreens& Screens();

    AdsModule();
    ~AdsModule() override;

    /// Lets the next module start first, then asks the host to initialise advertising.
    void Init(Callback cb) override;
    /// In TV mode: makes the house-advert manager and fetches the first advert.
    void Ready() override;
    void Destroy() override {}

    // [SECTION] House adverts (TV mode only)
    /// The current house advert, or null.
    [[nodiscard]] std::shared_ptr<game::TavoAdInfo> TavoAdInfo() const;
    /// The hide window only: whether one may be shown now, fetched or not.
    [[nodiscard]] bool IsTavoAdReady();
    /// Shows the held advert when its reward is unclaimed, else fetches one first (with the
    /// waiting indicator); a failed fetch is a tip and `onReward(false)`. Outside TV mode:
    /// nothing, and `onReward` is not called.
    void ShowTavoAd(RewardHandler onReward);
    /// In TV mode, fetches the next advert in the background.
    void CloseTavoAd();
    /// The manager, made in TV mode by Ready; null otherwise.
    [[nodiscard]] TavoAds* Tavo() const { return tavoAds_.get(); }

    void ShowBanner(const std::string& placement, JsonHandler start, JsonHandler finish, bool isTop = false);
    void HideBanner();
    void ShowInter(const std::string& placement, JsonHandler start, JsonHandler finish);
    [[nodiscard]] bool IsVideoReady(const std::string& placement);
    void ShowVideo(const std::string& placement, JsonHandler start, JsonHandler finish);

    /// Native, float and box adverts are drawn by the host over a rectangle of our layout;
    /// `camera` is the camera that draws `rect` (null for screen overlays). A null `rect` sends
    /// nothing and logs an error.
    void ShowNative(const engine::RectTransform* rect, const AdCamera* camera, const std::string& placement);
    void ShowFloat(const engine::RectTransform* rect, const AdCamera* camera, const std::string& placement);
    void ShowBox(const engine::RectTransform* rect, const AdCamera* camera, const std::string& placement);
    void HideNative();
    void HideFloat();
    void HideBox();

    /// "left|top|width|height" of the rectangle as fractions of the screen, top measured down
    /// from the top edge.
    [[nodiscard]] static std::string GetCornerInfo(const engine::RectTransform& rect, const AdCamera* camera);

private:
    [[nodiscard]] static bool TVMode();
    void OpenDialog(RewardHandler onReward);

    std::unique_ptr<TavoAds> tavoAds_;
};

} // namespace game
