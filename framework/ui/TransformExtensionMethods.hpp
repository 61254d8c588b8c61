#pragma once

namespace engine {
class RectTransform;
}

namespace fw {

class TransformExtensionMethods
{
public:
    /// Local scale (s, s) (the UI is flat; z would be s too).
    static void SetUniformLocalScale(engine::RectTransform& transform, float s);
};

} // namespace fw
