#pragma once

#include "engine/core/Behaviour.hpp"

namespace engine {

/// Clips the graphics below it to its rect's screen bounds (axis aligned: a pager viewport).
class RectMask2D : public Cloneable<RectMask2D, Behaviour>
{
public:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
