#pragma once

#include "engine/anim/AnimationClip.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Image.hpp"

#include <memory>

namespace game {

/// One month's cup on the daily panel: the plain silhouette always, the won cup with its
/// frame and glow once the month is complete, and the reveal played when it is won.
class MonthCup : public engine::Cloneable<MonthCup, engine::Behaviour>
{
public:
    static constexpr const char* RevealClipName = "CupShowAnim";
    static constexpr const char* UnlockSound = "Audio/sound_dc_unlock_cup";

    engine::Handle<engine::Image> cupBg;
    engine::Handle<engine::Image> cup;
    engine::Handle<engine::Image> cupFrame;
    engine::Handle<engine::GameObject> effect;
    /// The reveal; a pop-in of `maskParent` when none is given.
    std::shared_ptr<const engine::AnimationClip> effectAnim;
    engine::Handle<engine::GameObject> maskParent;

    /// Shows or hides the won cup, its frame and its glow together.
    void ShowCup(bool show);
    /// Plays the reveal ("CupShowAnim" on `maskParent`) and the unlock sound. The cup itself
    /// was counted when its month became complete.
    void ShowFillAnim();

    /// The default reveal: scale 0 to 1.15 to 1 and a fade in, 0.6 s.
    [[nodiscard]] static std::shared_ptr<const engine::AnimationClip> DefaultReveal();

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace game
