#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/RawImage.hpp"
#include "framework/ui/stack/UIBehaviour.hpp"
#include "services/ads/AdsModule.hpp"

#include <memory>

namespace game {

class TavoAdInfo;

/// The house advert of TV mode: its picture, a QR code of its link to scan with a phone, the
/// install or view panel, and the reward button. The back button appears after a few seconds
/// so the advert is seen; closing the dialog fetches the next advert.
class TavoAdDialog : public engine::Cloneable<TavoAdDialog, fw::UIBehaviour>
{
public:
    static constexpr const char* TemplateName = "UI/TavoAdDialog";
    static constexpr const char* BackdropName = "UI/AlphaBGBlock";
    static constexpr float BackButtonDelaySeconds = 3.0f;

    engine::Handle<engine::RawImage> img;
    engine::Handle<engine::RawImage> QRCode;
    engine::Handle<engine::GameObject> btnBack;
    engine::Handle<engine::GameObject> goInstall;
    engine::Handle<engine::GameObject> goView;
    std::shared_ptr<game::TavoAdInfo> info;
    AdsModule::RewardHandler onReward;

    TavoAdDialog() = default;
    TavoAdDialog(const TavoAdDialog&) = default;

    /// Puts the dialog up over a backdrop when there is a current advert; otherwise nothing.
    static void Show(AdsModule::RewardHandler onReward);

    void OnUIShowArgs(AdsModule::RewardHandler handler);
    void OnUIClose() override;

    void GetReward();
    void OnCloseClick();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowPictures();
};

} // namespace game
