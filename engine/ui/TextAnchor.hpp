#pragma once

namespace engine {

/// Where text sits in its rect, as Unity names it.
enum class TextAnchor
{
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

} // namespace engine
