/*
 * Builds ready-made Tweeners for UI properties. Each shortcut hands Tweener::To a getter, a setter
 * and the component as target, and To gives the tween to the current TweenRunner. The returned
 * reference is for chaining settings right away. With a duration of zero or less the property
 * already has its end value when the shortcut returns.
 */
#include "engine/tween/TweenShortcuts.hpp"

#include "engine/tween/TweenRunner.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

// The lambdas capture raw pointers: the tween's target check stops it before they could
// outlive what they point at.

Tweener& DOAnchorPos(RectTransform& rect, Vector2 end, float duration)
{
    // The pointer is copied into the lambdas, which outlive this call. The value type is spelled
    // out in To because a lambda's type cannot be deduced as a std::function.
    RectTransform* r = &rect;
    return Tweener::To<Vector2>(rect, [r] { return r->anchoredPosition(); },
        [r](const Vector2& v) { r->SetAnchoredPosition(v); }, end, duration);
}

Tweener& DOAnchorPosX(RectTransform& rect, float end, float duration)
{
    RectTransform* r = &rect;
    // The setter reads y afresh on every step instead of remembering it, so an X tween and a Y
    // tween can run on the same rect without undoing each other.
    return Tweener::To<float>(rect, [r] { return r->anchoredPosition().x; },
        [r](const float& v) { r->SetAnchoredPosition({v, r->anchoredPosition().y}); }, end, duration);
}

Tweener& DOAnchorPosY(RectTransform& rect, float end, float duration)
{
    RectTransform* r = &rect;
    return Tweener::To<float>(rect, [r] { return r->anchoredPosition().y; },
        [r](const float& v) { r->SetAnchoredPosition({r->anchoredPosition().x, v}); }, end, duration);
}

Tweener& DOLocalMove(RectTransform& rect, Vector2 end, float duration)
{
    RectTransform* r = &rect;
    return Tweener::To<Vector2>(rect, [r] { return r->localPosition(); },
        [r](const Vector2& v) { r->SetLocalPosition(v); }, end, duration);
}

Tweener& DOMove(RectTransform& rect, Vector2 end, float duration)
{
    RectTransform* r = &rect;
    // Start and end are both world positions, so the path stays put when the parent moves;
    // DOLocalMove works in the parent's space and travels with it.
    return Tweener::To<Vector2>(rect, [r] { return r->position(); },
        [r](const Vector2& v) { r->SetPosition(v); }, end, duration);
}

Tweener& DOScale(RectTransform& rect, Vector2 end, float duration)
{
    RectTransform* r = &rect;
    return Tweener::To<Vector2>(rect, [r] { return r->localScale(); },
        [r](const Vector2& v) { r->SetLocalScale(v); }, end, duration);
}

Tweener& DOScale(RectTransform& rect, float end, float duration) { return DOScale(rect, Vector2{end, end}, duration); }

Tweener& DOLocalRotate(RectTransform& rect, float degrees, float duration)
{
    RectTransform* r = &rect;
    // Angles are interpolated as plain numbers, with no shortest way round: from 350 to 10 the
    // rect turns back through 340 degrees, not forward through 20.
    return Tweener::To<float>(rect, [r] { return r->localRotation(); },
        [r](const float& v) { r->SetLocalRotation(v); }, degrees, duration);
}

Tweener& DOSizeDelta(RectTransform& rect, Vector2 end, float duration)
{
    RectTransform* r = &rect;
    return Tweener::To<Vector2>(rect, [r] { return r->sizeDelta(); },
        [r](const Vector2& v) { r->SetSizeDelta(v); }, end, duration);
}

Tweener& DOFade(Graphic& graphic, float end, float duration)
{
    Graphic* g = &graphic;
    return Tweener::To<float>(graphic, [g] { return g->color().a; }, [g](const float& v) { g->SetAlpha(v); }, end,
        duration);
}

Tweener& DOFade(CanvasGroup& group, float end, float duration)
{
    CanvasGroup* g = &group;
    return Tweener::To<float>(group, [g] { return g->alpha(); }, [g](const float& v) { g->SetAlpha(v); }, end,
        duration);
}

Tweener& DOColor(Graphic& graphic, Color end, float duration)
{
    Graphic* g = &graphic;
    // The colour's alpha is animated as well, so a DOFade running on the same graphic competes
    // with this tween for it.
    return Tweener::To<Color>(graphic, [g] { return g->color(); }, [g](const Color& v) { g->SetColor(v); }, end,
        duration);
}

Tweener& DOFillAmount(Image& image, float end, float duration)
{
    Image* i = &image;
    return Tweener::To<float>(image, [i] { return i->fillAmount(); }, [i](const float& v) { i->SetFillAmount(v); },
        end, duration);
}

// Targets match by address, so pass the very component that was tweened: passing a Graphic does
// not stop a DOMove on the RectTransform beside it.
int DOKill(const Tracked& target, bool complete) { return TweenRunner::Current().Kill(target, complete); }

} // namespace engine
