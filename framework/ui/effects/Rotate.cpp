/*
 * Adds eulerAngle.z times the frame's seconds to the local rotation, so 90 at 0.5 s turns it 45
 * degrees.
 */
#include "framework/ui/effects/Rotate.hpp"

#include "engine/core/Time.hpp"
#include "engine/ui/RectTransform.hpp"

namespace fw {

void Rotate::Update()
{
    const float dt = timeScale ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime();
    auto& rt = engine::RectTransform::Of(gameObject());
    rt.SetLocalRotation(rt.localRotation() + eulerAngle.z * dt);
}

} // namespace fw
