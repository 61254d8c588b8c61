/*
 * Switches the won cup's parts on and off together and plays its reveal. Awake settles which clip
 * the reveal uses, and ShowFillAnim hands that clip to an animation player on the mask object the
 * first time it is needed.
 */
#include "screens/daily/MonthCup.hpp"

#include "engine/anim/Animation.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "play/PlayHooks.hpp"

namespace game {

std::shared_ptr<const engine::AnimationClip> MonthCup::DefaultReveal()
{
    auto clip = std::make_shared<engine::AnimationClip>(RevealClipName);
    engine::AnimationCurve scale;
    scale.AddKey(0.0f, 0.0f);
    scale.AddKey(0.4f, 1.15f);
    scale.AddKey(0.6f, 1.0f);
    clip->SetScaleCurve("", scale);
    engine::AnimationCurve alpha;
    alpha.AddKey(0.0f, 0.0f);
    alpha.AddKey(0.25f, 1.0f);
    clip->SetCurve("", engine::AnimatedProperty::Alpha, alpha);
    return clip;
}

void MonthCup::Awake()
{
    if (!effectAnim) {
        effectAnim = DefaultReveal();
    }
}

void MonthCup::RemapReferences(const engine::CloneMap& map) { fw::ComponentTypes::RemapFields(*this, map); }

void MonthCup::ShowCup(bool show)
{
    // `cupBg` is left out, so the silhouette stays. A part that is not set enters the list as null
    // and is skipped.
    for (engine::GameObject* object : {cup ? &cup->gameObject() : nullptr,
                                       cupFrame ? &cupFrame->gameObject() : nullptr, effect.Get()}) {
        if (object) {
            object->SetActive(show);
        }
    }
}

void MonthCup::ShowFillAnim()
{
    if (engine::GameObject* mask = maskParent.Get()) {
        auto& player = mask->GetOrAddComponent<engine::Animation>();
        // A player that already has a clip of this name keeps it, so a replay goes straight to
        // Play.
        if (!player.GetClip(RevealClipName) && effectAnim) {
            player.AddClip(effectAnim, RevealClipName);
            player.SetClip(effectAnim);
            player.SetPlayAutomatically(false);
        }
        player.Play(RevealClipName);
    }
    PlayHooks::Sound(UnlockSound);
}

} // namespace game
