#pragma once

#include "engine/core/Behaviour.hpp"
#include "framework/ui/Vector3.hpp"

namespace fw {

/// Turns its object every frame by `eulerAngle` degrees per second (z on the flat UI), on
/// scaled time when `timeScale`, else on real time.
class Rotate : public engine::Cloneable<Rotate, engine::Behaviour>
{
public:
    Vector3 eulerAngle{};
    bool timeScale = true;

    void Update() override;
};

} // namespace fw
