#pragma once

#include "services/native/NativeDelegate.hpp"
#include "shell/BaseModule.hpp"

#include <string>

namespace game {

/// Asks the host to show or hide adverts at named placements and relays the start and end
/// of each showing.
///
/// FIXME: the house adverts of TV mode (started in `Ready`) and the native, float and box
/// adverts over a layout rectangle arrive with the play issue.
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
    void HideNative();
    void HideFloat();
    void HideBox();
};

} // namespace game
