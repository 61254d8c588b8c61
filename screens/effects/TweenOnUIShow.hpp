#pragma once

#include "framework/ui/stack/UIBehaviour.hpp"

namespace game {

/// Replays every TweenScript on its object each time its screen is shown.
class TweenOnUIShow : public engine::Cloneable<TweenOnUIShow, fw::UIBehaviour>
{
public:
    void OnUIShow(const fw::UIArgs& args) override;
};

} // namespace game
