/*
 * Drives the scene's waiting indicator through static calls. Begin turns the object on while it is
 * still transparent and starts a delayed fade-in; End turns it off, and OnDisable drops whatever
 * is pending. The field reveal_ holds the id of the waiting delay, 0 when none waits.
 */
#include "screens/dialogs/WaitTip.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Tweener.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"

namespace game {

void WaitTip::Show()
{
    if (!Ins) {
        engine::Log::Warning("WaitTip: no waiting indicator in the scene");
        return;
    }
    Ins->Begin();
}

void WaitTip::Hide()
{
    if (Ins) {
        Ins->End();
    }
}

void WaitTip::Awake()
{
    Singleton::Awake();
    if (CanvasGroup) {
        CanvasGroup->SetAlpha(0);
    }
    gameObject().SetActive(false);
}

void WaitTip::Begin()
{
    gameObject().SetActive(true);
    // A repeated Show starts the delay over, so two reveals never wait side by side.
    StopReveal();
    engine::Handle<WaitTip> self(this);
    reveal_ = Delay(
        RevealDelaySeconds,
        [self] {
            WaitTip* tip = self.Get();
            if (!tip) {
                return;
            }
            tip->reveal_ = 0;
            tip->gameObject().SetActive(true);
            if (tip->CanvasGroup) {
                engine::DOFade(*tip->CanvasGroup, 1, FadeSeconds).SetUpdate(true);
            }
        },
        true);
}

void WaitTip::End()
{
    gameObject().SetActive(false);
    StopReveal();
    if (CanvasGroup) {
        engine::DOKill(*CanvasGroup);
    }
}

void WaitTip::StopReveal()
{
    if (reveal_ != 0) {
        StopRoutine(reveal_);
        reveal_ = 0;
    }
}

void WaitTip::OnDisable()
{
    StopReveal();
    if (CanvasGroup) {
        engine::DOKill(*CanvasGroup);
        // Back to transparent, or the next Show would be visible at once instead of after the
        // delay.
        CanvasGroup->SetAlpha(0);
    }
}

void WaitTip::RemapReferences(const engine::CloneMap& map)
{
    fw::ComponentTypes::RemapFields(*this, map);
    // The copied id belongs to the original's delay, not to this clone.
    reveal_ = 0;
}

} // namespace game
