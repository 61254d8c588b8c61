/*
 * Restarts the tweens after the base class has handled the show event, whether or not they have
 * `autoPlay` set.
 */
#include "screens/effects/TweenOnUIShow.hpp"

#include "engine/core/GameObject.hpp"
#include "screens/effects/TweenScript.hpp"

namespace game {

void TweenOnUIShow::OnUIShow(const fw::UIArgs& args)
{
    UIBehaviour::OnUIShow(args);
    for (TweenScript* script : gameObject().GetComponents<TweenScript>()) {
        script->Restart();
    }
}

} // namespace game
