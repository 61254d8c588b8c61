#pragma once

#include "framework/ui/stack/UIBehaviour.hpp"

namespace game {

/// A screen carrying it fades in from black when shown (unless `onlyOnResume`) and when it
/// comes back from under a covering screen.
class UIFadeIn : public engine::Cloneable<UIFadeIn, fw::UIBehaviour>
{
public:
    static constexpr float FadeSeconds = 0.5f;

    bool onlyOnResume = false;

    void OnUIShow(const fw::UIArgs& args) override;
    void OnUIResume(bool fromCover) override;
};

} // namespace game
