/*
 * Gives the object a RectTransform if it has none when enabled, and reports a scene change on
 * enabling and disabling.
 */
#include "engine/ui/RectMask2D.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void RectMask2D::OnEnable()
{
    RectTransform::Of(gameObject());
    Runtime::Current().SceneChanged();
}

void RectMask2D::OnDisable() { Runtime::Current().SceneChanged(); }

} // namespace engine
