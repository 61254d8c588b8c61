/*
 * Keeps the shared count of visible backdrops in step with this object. The flag counted_ pairs
 * each decrement with an earlier increment, so a repeated enable or a lone disable changes
 * nothing.
 */
#include "screens/effects/DialogBackdrop.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/ui/DialogLook.hpp"

namespace game {

void DialogBackdrop::OnEnable()
{
    if (!counted_ && engine::Runtime::Exists()) {
        ++engine::Runtime::Current().Get<engine::DialogLook>().backdropsShown;
        counted_ = true;
    }
}

void DialogBackdrop::OnDisable()
{
    if (counted_ && engine::Runtime::Exists()) {
        if (auto* look = engine::Runtime::Current().Find<engine::DialogLook>(); look && look->backdropsShown > 0) {
            --look->backdropsShown;
        }
    }
    counted_ = false;
}

} // namespace game
