/*
 * Combines the enabled canvas groups on an object and its ancestors into one alpha and two flags,
 * walking the parents afresh on each call, while the setters store a value and report a scene
 * change.
 */
#include "engine/ui/CanvasGroup.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"

#include <algorithm>

namespace engine {

void CanvasGroup::SetAlpha(float alpha)
{
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    // Compared after clamping: setting 1.5 on a group already at 1 reports nothing.
    if (alpha_ != alpha) {
        alpha_ = alpha;
        Runtime::Current().SceneChanged();
    }
}

// Hit testing reads the collected UI list, so a change must be collected again.
void CanvasGroup::SetBlocksRaycasts(bool value)
{
    if (blocksRaycasts_ != value) {
        blocksRaycasts_ = value;
        Runtime::Current().SceneChanged();
    }
}

void CanvasGroup::SetInteractable(bool value)
{
    interactable_ = value;
    Runtime::Current().SceneChanged();
}

void CanvasGroup::SetIgnoreParentGroups(bool value)
{
    ignoreParentGroups_ = value;
    Runtime::Current().SceneChanged();
}

CanvasGroup::Effect CanvasGroup::EffectAt(const GameObject& object)
{
    Effect effect;
    for (const GameObject* o = &object; o; o = o->Parent()) {
        bool stop = false;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) {
                continue;
            }
            // Nested fades multiply: 0.5 inside 0.5 gives 0.25.
            effect.alpha *= g->alpha_;
            effect.blocksRaycasts = effect.blocksRaycasts && g->blocksRaycasts_;
            effect.interactable = effect.interactable && g->interactable_;
            // Noted rather than acted on, so the other groups on this object still count before
            // the walk ends.
            stop = stop || g->ignoreParentGroups_;
        }
        if (stop) {
            break;
        }
    }
    return effect;
}

} // namespace engine
