#pragma once

#include "play/PlayHooks.hpp"

namespace game {

/// The play hooks' services part: game events go out as `StatEvent`s, videos and banners to
/// the client's advertising module, the configuration's switches are read from the client,
/// the advert policy calls to the scene's `AdController`; the screens' hooks build on it.
/// Without a client or a policy in the scene each call says so (or does nothing) and goes on.
class AdPlayHooks : public PlayHooks
{
public:
    void ReportEvent(const std::string& name, const fw::JObjectPtr& params) override;
    bool IsVideoReady(const std::string& placement) override;
    void ShowVideo(const std::string& placement, JsonHandler start, JsonHandler finish) override;
    void ShowBanner() override;
    void HideBanner() override;
    bool QuickFinishGame() override;
    bool SupportReview() override;
    bool RewardIsBreak() override;
    int ContinueShowInterInterval() override;
    void ShowInterForEnterGame() override;
    void ResetIdleShowInterTime(bool inGame) override;
};

} // namespace game
