#pragma once

#include "engine/core/Behaviour.hpp"

#include <string>

namespace game {

/// Plays a sound effect each time its object is switched on.
class PlaySfx : public engine::Cloneable<PlaySfx, engine::Behaviour>
{
public:
    std::string clip;

    void OnEnable() override;
};

} // namespace game
