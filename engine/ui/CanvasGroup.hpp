#pragma once

#include "engine/core/Behaviour.hpp"

namespace engine {

/// Fades and blocks a subtree: alpha multiplies every graphic below; blocksRaycasts false
/// lets pointers through; interactable false turns off the widgets below.
class CanvasGroup : public Cloneable<CanvasGroup, Behaviour>
{
public:
    [[nodiscard]] float alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    [[nodiscard]] bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value);
    [[nodiscard]] bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    /// Stops the groups above from affecting this subtree.
    [[nodiscard]] bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value);

    /// The product of the enabled groups on `object` and above (stopping at ignoreParentGroups).
    struct Effect
    {
        float alpha = 1;
        bool blocksRaycasts = true;
        bool interactable = true;
    };
    [[nodiscard]] static Effect EffectAt(const GameObject& object);

private:
    float alpha_ = 1;
    bool blocksRaycasts_ = true;
    bool interactable_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace engine
