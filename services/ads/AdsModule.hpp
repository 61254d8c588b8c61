#pragma once

#include "framework/json/fwd.hpp"
#include "services/native/NativeDelegate.hpp"
#include "shell/BaseModule.hpp"

#include <string>

namespace engine {
class RectTransform;
}

namespace game {

class AdCamera;

/// Asks the host to show or hide adverts at named placements and relays the start and end
/// of each showing.
///
/// FIXME: the house adverts of TV mode (started in `Ready`) arrive with the house-advert
/// manager; until then `Ready` does nothing in TV mode either.
class AdsModule : public BaseModule
{
public:
    /// Lets the next module start first, then asks the host to initialise advertising.
    void Init(Callback cb) override;
    void Ready() override {}
    void Destroy() override {}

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
};

} // namespace game
