#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/ui/EventHandlers.hpp"

#include <string>

namespace game {

/// A click sound for the button it sits on, played on the effects player.
class AutoAudioBtn : public engine::Cloneable<AutoAudioBtn, engine::Behaviour>, public engine::IPointerClickHandler
{
public:
    std::string AudioClipPath = "Audio/button";

    void OnPointerClick(engine::PointerEventData& eventData) override;
};

} // namespace game
