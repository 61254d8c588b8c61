#pragma once

#include "engine/core/Behaviour.hpp"
#include "framework/ui/Vector3.hpp"

namespace fw {

/// Moves its object every frame by `speed` units per second of scaled time, in its own
/// axes (x, y on the flat UI; z has no effect).
class Move : public engine::Cloneable<Move, engine::Behaviour>
{
public:
    Vector3 speed{0, 0, 10};

    void Update() override;
};

} // namespace fw
