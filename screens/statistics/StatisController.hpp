#pragma once

#include "engine/core/Behaviour.hpp"

namespace game {

/// Removes its object after `waitMinute` minutes of real time (game pauses do not stop it).
class StatisController : public engine::Cloneable<StatisController, engine::Behaviour>
{
public:
    float waitMinute = 10.0f;

    void Start() override;
};

} // namespace game
