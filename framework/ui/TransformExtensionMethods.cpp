/*
 * Gives both axes of a rect the same local scale, replacing the old one.
 */
#include "framework/ui/TransformExtensionMethods.hpp"

#include "engine/ui/RectTransform.hpp"

namespace fw {

void TransformExtensionMethods::SetUniformLocalScale(engine::RectTransform& transform, float s)
{
    transform.SetLocalScale({s, s});
}

} // namespace fw
