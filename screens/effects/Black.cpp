/*
 * Runs the screen fades on the one curtain in the scene, which stays inactive between them. A
 * static call goes through Begin, which stops the previous fade and sets the starting alpha, then
 * builds a sequence of tweens and callbacks. Finish ends it by hiding the curtain and reporting
 * back.
 */
#include "screens/effects/Black.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"

namespace game {

void Black::Awake()
{
    Singleton::Awake();
    gameObject().SetActive(false);
}

void Black::Begin(float alpha)
{
    if (s) {
        s->Kill();
    }
    gameObject().SetActive(true);
    if (CanvasGroup) {
        CanvasGroup->SetAlpha(alpha);
    }
}

// Hides first and calls back second: a callback that starts another fade turns the curtain on
// again, and hiding afterwards would switch that new fade off.
void Black::Finish(const Callback& onFadeIn)
{
    gameObject().SetActive(false);
    if (onFadeIn) {
        onFadeIn();
    }
}

void Black::FadeOutIn(float duration, Callback onFadeOut, Callback onFadeIn)
{
    Black* black = Ins;
    if (!black || !black->CanvasGroup) {
        // Without a curtain the steps still happen, only unseen.
        engine::Log::Warning("Black: no curtain in the scene");
        // Both callbacks run here, before the call returns, so a caller that swaps screens in
        // onFadeOut still gets its swap.
        if (onFadeOut) {
            onFadeOut();
        }
        if (onFadeIn) {
            onFadeIn();
        }
        return;
    }
    black->Begin(0);
    engine::Handle<Black> self(black);
    // With a duration of 0.6 the screen is black after 0.3, onFadeOut runs there, and onFadeIn
    // follows at 0.6.
    auto& sequence = engine::Sequence::Create();
    sequence.Append(engine::DOFade(*black->CanvasGroup, 1, duration / 2))
        .AppendCallback([onFadeOut] {
            if (onFadeOut) {
                onFadeOut();
            }
        })
        .Append(engine::DOFade(*black->CanvasGroup, 0, duration / 2))
        .AppendCallback([self, onFadeIn] {
            // The curtain may be destroyed during the fade; onFadeIn is then not called.
            if (Black* b = self.Get()) {
                b->Finish(onFadeIn);
            }
        })
        .SetTarget(*black->CanvasGroup);
    black->s = &sequence;
}

void Black::FadeIn(float duration, Callback onFadeIn)
{
    Black* black = Ins;
    if (!black || !black->CanvasGroup) {
        engine::Log::Warning("Black: no curtain in the scene");
        if (onFadeIn) {
            onFadeIn();
        }
        return;
    }
    black->Begin(1);
    engine::Handle<Black> self(black);
    auto& sequence = engine::Sequence::Create();
    sequence.Append(engine::DOFade(*black->CanvasGroup, 0, duration))
        .AppendCallback([self, onFadeIn] {
            if (Black* b = self.Get()) {
                b->Finish(onFadeIn);
            }
        })
        .SetTarget(*black->CanvasGroup);
    black->s = &sequence;
}

void Black::RemapReferences(const engine::CloneMap& map)
{
    fw::ComponentTypes::RemapFields(*this, map);
    // A clone must not hold the original's fade, or its first Begin would kill it.
    s = nullptr;
}

} // namespace game
