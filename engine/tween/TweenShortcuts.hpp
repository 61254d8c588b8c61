#pragma once

#include "engine/tween/Tweener.hpp"
#include "engine/ui/Color.hpp"
#include "engine/ui/Vector2.hpp"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Tracked;

// Tweens of UI properties, each targeted at the component it changes (so DOKill on that
// component stops it, and it ends quietly once the component is gone). They start from
// the value the property has when the tween starts.

Tweener& DOAnchorPos(RectTransform& rect, Vector2 end, float duration);
Tweener& DOAnchorPosX(RectTransform& rect, float end, float duration);
Tweener& DOAnchorPosY(RectTransform& rect, float end, float duration);
/// The pivot's position in the parent's space.
Tweener& DOLocalMove(RectTransform& rect, Vector2 end, float duration);
/// The pivot's world position (screen pixels, y up).
Tweener& DOMove(RectTransform& rect, Vector2 end, float duration);
Tweener& DOScale(RectTransform& rect, Vector2 end, float duration);
Tweener& DOScale(RectTransform& rect, float end, float duration);
/// Degrees about z, counter-clockwise.
Tweener& DOLocalRotate(RectTransform& rect, float degrees, float duration);
Tweener& DOSizeDelta(RectTransform& rect, Vector2 end, float duration);
/// Alpha of a graphic's colour (images, texts) or of a canvas group.
Tweener& DOFade(Graphic& graphic, float end, float duration);
Tweener& DOFade(CanvasGroup& group, float end, float duration);
Tweener& DOColor(Graphic& graphic, Color end, float duration);
Tweener& DOFillAmount(Image& image, float end, float duration);

/// Kills the tweens targeted at `target`; returns how many.
int DOKill(const Tracked& target, bool complete = false);

} // namespace engine
