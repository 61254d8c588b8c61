/*
 * Keeps a coloured strip on the screen fit's canvas behind a bar, as wide as the canvas and as
 * high as the bar. Fit creates the strip on its first success and afterwards only corrects its
 * colour and placement, every frame. The strip is not a child of the bar, so the enable, disable
 * and destroy handlers pass the bar's state on to it by hand.
 */
#include "screens/effects/ReachScreenSides.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "play/ThemeColor.hpp"
#include "play/ThemePainter.hpp"
#include "screens/effects/ScreenFit.hpp"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

bool Near(float a, float b) { return std::abs(a - b) < 1e-3f; }

} // namespace

bool ReachScreenSides::Fit()
{
    ScreenFit* fit = ScreenFit::Ins;
    engine::GameObject* owner = Owner();
    engine::GameObject* root = fit && fit->Canvas ? fit->Canvas->Owner() : nullptr;
    auto* bar = owner ? owner->GetComponent<engine::Image>() : nullptr;
    if (!root || !bar) {
        return false;
    }
    // Created once and kept; later calls reuse the strip through its handle.
    if (!backing_) {
        engine::GameObject& strip = engine::GameObject::Create(owner->Name() + "Backing", root);
        // Drawn right after the screen fit's bars, below every screen's own canvas.
        auto& image = strip.AddComponent<engine::Image>();
        // The strip is only paint and must not take touches.
        image.SetRaycastTarget(false);
        image.SetColor(bar->color());
        backing_ = &strip;
        backingImage_ = &image;
        // The role is looked up from the template's colour, since the bar may already wear a
        // theme's colour by now. The bar's current colour serves only when Awake recorded none.
        if (const auto role = ThemePainter::RoleOf(authored_.value_or(bar->color()), false)) {
            auto& paint = strip.AddComponent<ThemeColor>();
            paint.role = *role;
            paint.Apply(); // it painted its default role as it was added
            themed_ = true;
        }
    }
    // A strip with a role is left alone here, because copying the bar's colour would compete with
    // its ThemeColor.
    if (!themed_ && backingImage_ && backingImage_->color() != bar->color()) {
        backingImage_->SetColor(bar->color());
    }
    engine::RectTransform& self = engine::RectTransform::Of(*owner);
    engine::RectTransform& screen = engine::RectTransform::Of(*root);
    // Takes the bar's corners into the canvas's space, where the strip is placed; only their
    // heights are used, as the width comes from the canvas.
    const engine::Affine2D toScreen = screen.WorldToLocal() * self.LocalToWorld();
    const engine::Rect r = self.rect();
    const engine::Vector2 a = toScreen.Apply({r.x, r.y});
    const engine::Vector2 b = toScreen.Apply({r.x + r.width, r.y + r.height});
    const engine::Rect s = screen.rect();
    float low = std::min(a.y, b.y);
    float high = std::max(a.y, b.y);
    // A bar standing on the play area's bottom (or top) edge runs on into the bar the fit
    // leaves below (above) a screen taller than the play area, down to the window's edge.
    if (engine::RectTransform* area = fit->GameArea.Get()) {
        const engine::Affine2D areaToScreen = screen.WorldToLocal() * area->LocalToWorld();
        const engine::Rect ar = area->rect();
        const float areaBottom = areaToScreen.Apply({ar.x, ar.y}).y;
        const float areaTop = areaToScreen.Apply({ar.x, ar.y + ar.height}).y;
        constexpr float touching = 1.0f;
        // On a canvas from -1200 to 1200 with a play area from -1150 to 1150, a bar from -1150 to
        // -1000 touches the bottom. Its low edge moves to -1200, so the strip is 200 high and
        // centred at -1100. A bar ending at -1100 is 50 away and keeps its height.
        if (std::abs(low - std::min(areaBottom, areaTop)) < touching) {
            low = std::min(low, s.y);
        }
        if (std::abs(high - std::max(areaBottom, areaTop)) < touching) {
            high = std::max(high, s.y + s.height);
        }
    }
    const engine::Vector2 centre{s.x + s.width / 2, (low + high) / 2};
    const engine::Vector2 size{s.width, high - low};
    auto& strip = engine::RectTransform::Of(*backing_);
    const engine::Vector2 pivot = screen.pivot();
    // Anchored at the canvas's pivot, the origin of its local space, so the centre computed above
    // can be used directly as the anchored position.
    if (!Near(strip.anchorMin().x, pivot.x) || !Near(strip.anchorMin().y, pivot.y) ||
        !Near(strip.anchorMax().x, pivot.x) || !Near(strip.anchorMax().y, pivot.y)) {
        strip.SetAnchors(pivot, pivot);
    }
    if (!Near(strip.anchoredPosition().x, centre.x) || !Near(strip.anchoredPosition().y, centre.y)) {
        strip.SetAnchoredPosition(centre);
    }
    if (!Near(strip.sizeDelta().x, size.x) || !Near(strip.sizeDelta().y, size.y)) {
        strip.SetSizeDelta(size);
    }
    return true;
}

void ReachScreenSides::Awake()
{
    if (auto* bar = gameObject().GetComponent<engine::Image>()) {
        authored_ = bar->color();
    }
}

void ReachScreenSides::OnEnable()
{
    // On the first enable there is no strip yet and Fit creates it; later the old one is shown
    // again and brought up to date.
    if (backing_) {
        backing_->SetActive(true);
    }
    Fit();
}

void ReachScreenSides::OnDisable()
{
    // The bar's screen is covered or parked: its colour leaves the sides with it.
    if (backing_) {
        backing_->SetActive(false);
    }
}

void ReachScreenSides::OnDestroy()
{
    // The strip hangs under the canvas and would outlive the bar if it were not destroyed here.
    if (backing_) {
        engine::GameObject::Destroy(backing_.Get());
    }
}

void ReachScreenSides::Update() { Fit(); }

} // namespace game
