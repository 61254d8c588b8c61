#pragma once

#include "play/PlayHooks.hpp"

namespace game {

/// The play hooks' services part: game events go out as `StatEvent`s, the advert policy
/// calls to the scene's `AdController`; the screens' hooks build on it. Without a policy in
/// the scene each call says so and goes on.
class AdPlayHooks : public PlayHooks
{
public:
    void ReportEvent(const std::string& name, const fw::JObjectPtr& params) override;
    int ContinueShowInterInterval() override;
    void ShowInterForEnterGame() override;
    void ResetIdleShowInterTime(bool inGame) override;
};

} // namespace game
