/*
 * Computes a target rectangle from the registered ScreenFit and gives it to this element, whatever
 * parent the element has. The rectangle starts as the game area or the whole canvas, is cut back
 * to the safe area on the sides that ask for it, and is then converted into the parent's space.
 * Fit runs on enable and on every frame, so it compares before it writes.
 */
#include "screens/effects/FullScreen.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "screens/effects/ScreenFit.hpp"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Matrix products leave small rounding differences; without a tolerance they would count as
// changes and cause writes every frame.
bool Near(engine::Vector2 a, engine::Vector2 b)
{
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
}

} // namespace

bool FullScreen::Fit()
{
    ScreenFit* fit = ScreenFit::Ins;
    engine::GameObject* owner = Owner();
    if (!fit || !owner || !owner->Parent()) {
        return false;
    }
    // With a whole-window canvas the safe area is skipped below, so the four side flags have no
    // effect.
    engine::Canvas* window = WholeWindow ? fit->Canvas.Get() : nullptr;
    engine::RectTransform* area = window ? &engine::RectTransform::Of(window->gameObject()) : fit->GameArea.Get();
    engine::RectTransform& self = engine::RectTransform::Of(*owner);
    engine::RectTransform* parent = self.parent();
    if (!area || !parent) {
        return false;
    }
    engine::Rect r = area->rect();
    float left = r.x;
    float bottom = r.y;
    float right = r.x + r.width;
    float top = r.y + r.height;
    if (engine::RectTransform* safe = fit->SafeArea.Get();
        !window && safe && !(ExtendToTop && ExtendToBottom && ExtendToLeft && ExtendToRight)) {
        // The safe area's corners in the game area's space.
        const engine::Affine2D toArea = area->WorldToLocal() * safe->LocalToWorld();
        const engine::Rect sr = safe->rect();
        const engine::Vector2 a = toArea.Apply({sr.x, sr.y});
        const engine::Vector2 b = toArea.Apply({sr.x + sr.width, sr.y + sr.height});
        // With a game area from -960 to 960 in height and a safe top at 900, turning off only
        // ExtendToTop gives a height of 1860 centred at -30.
        if (!ExtendToLeft) {
            left = std::min(a.x, b.x);
        }
        if (!ExtendToRight) {
            right = std::max(a.x, b.x);
        }
        if (!ExtendToBottom) {
            bottom = std::min(a.y, b.y);
        }
        if (!ExtendToTop) {
            top = std::max(a.y, b.y);
        }
    }
    const engine::Affine2D toParent = parent->WorldToLocal() * area->LocalToWorld();
    // Two opposite corners describe the rectangle only while the element's parent and the area are
    // not rotated against each other.
    const engine::Vector2 p0 = toParent.Apply({left, bottom});
    const engine::Vector2 p1 = toParent.Apply({right, top});
    const engine::Vector2 centre{(p0.x + p1.x) / 2, (p0.y + p1.y) / 2};
    const engine::Vector2 size{std::abs(p1.x - p0.x), std::abs(p1.y - p0.y)};

    // Anchored at the parent's pivot, so the anchored position is the centre in the
    // parent's space.
    const engine::Vector2 anchor = parent->pivot();
    if (!Near(self.anchorMin(), anchor) || !Near(self.anchorMax(), anchor)) {
        self.SetAnchors(anchor, anchor);
    }
    if (!Near(self.pivot(), {0.5f, 0.5f})) {
        self.SetPivot({0.5f, 0.5f});
    }
    if (!Near(self.anchoredPosition(), centre)) {
        self.SetAnchoredPosition(centre);
    }
    if (!Near(self.sizeDelta(), size)) {
        self.SetSizeDelta(size);
    }
    return true;
}

void FullScreen::OnEnable() { Fit(); }

void FullScreen::Update() { Fit(); }

} // namespace game
