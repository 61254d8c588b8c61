/*
 * Lays out the play area, the edge bars and the safe area from the screen's pixel size. Update
 * retries Check every frame until it passes, does the first Resize and sets fited; from then on a
 * change of the owner's size leads to another Resize. Resize works in canvas units, where the
 * reference resolution always fits whole, and asks GetSafeAreaRect for the safe part. Check has to
 * pass first, because Resize uses the edges without testing them when it sizes the bars.
 */
#include "screens/effects/ScreenFit.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {
namespace {

void SetEdgeShown(engine::RectTransform* edge, bool shown)
{
    if (edge && edge->Owner()) {
        edge->Owner()->SetActive(shown);
    }
}

std::string RectText(const engine::Rect& r)
{
    char text[128];
    std::snprintf(text, sizeof text, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", r.x, r.y, r.width, r.height);
    return text;
}

} // namespace

void ScreenFit::Awake() { ClaimIns(); }

void ScreenFit::OnDestroy() { ReleaseIns(); }

ScreenFit::~ScreenFit() = default;

void ScreenFit::RemapReferences(const engine::CloneMap& map)
{
    fw::ComponentTypes::RemapFields(*this, map);
}

void ScreenFit::OnEnable()
{
    // The canvas has its final size only once the frame has run.
    engine::Handle<ScreenFit> self(this);
    // Before the first successful Check this call does nothing, as fited is still false; it
    // matters when the object is enabled again later.
    Delay(0, [self] {
        if (ScreenFit* fit = self.Get()) {
            fit->OnRectTransformDimensionsChange();
        }
    });
}

void ScreenFit::Update()
{
    if (!fited) {
        if (Check()) {
            Resize();
            fited = true;
        }
        return;
    }
    if (engine::GameObject* owner = Owner()) {
        const engine::Vector2 size = engine::RectTransform::Of(*owner).size();
        // The remembered size starts at zero, so the first pass after the initial fit also lands
        // here; Resize then returns early because the screen size is the same.
        if (std::abs(size.x - seenRectSize_.x) > 1e-3f || std::abs(size.y - seenRectSize_.y) > 1e-3f) {
            seenRectSize_ = size;
            OnRectTransformDimensionsChange();
        }
    }
}

void ScreenFit::OnRectTransformDimensionsChange()
{
    if (fited) {
        Resize();
    }
}

bool ScreenFit::Check() const
{
    if (!Canvas || !GameArea || !LeftEdge || !RightEdge || !TopEdge || !BottomEdge) {
        return false;
    }
    // Compared crosswise so that equal ratios (3 x 4 against 1536 x 2048) stay equal.
    if (static_cast<double>(Wide.y) * Tall.x > static_cast<double>(Tall.y) * Wide.x) {
        engine::Log::Error("ScreenFit: Tall rate < Wide rate!");
        return false;
    }
    // A width that is not a number means the safe area is not known yet, so the caller tries again
    // next frame.
    return !std::isnan(engine::Screen::safeArea().width);
}

void ScreenFit::Resize()
{
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (w <= 0 || h <= 0 || !Canvas || !GameArea) {
        return;
    }
    // Only the screen size is compared. After changing Tall, Wide or BottomMargin at run time, set
    // lastSize back to zero or the new values are not applied.
    if (lastSize.x == w && lastSize.y == h) {
        return;
    }
    lastSize = {w, h};
    engine::Log::Info("ScreenFit: " + std::to_string(static_cast<int>(w)) + " x " + std::to_string(static_cast<int>(h)));

    engine::Vector2 reference{1080, 1920};
    if (engine::GameObject* canvasObject = Canvas->Owner()) {
        if (auto* scaler = canvasObject->GetComponent<engine::CanvasScaler>()) {
            reference = scaler->referenceResolution();
        }
    }
    const float rw = reference.x;
    const float rh = reference.y;
    // The bars start hidden on every layout, so those of an earlier screen shape do not stay
    // behind; the branches below show just the pair they need.
    for (engine::RectTransform* edge : {LeftEdge.Get(), RightEdge.Get(), TopEdge.Get(), BottomEdge.Get()}) {
        SetEdgeShown(edge, false);
    }

    // Ratios compared crosswise in double: a screen exactly at a bound is inside it.
    const double H = h;
    const double W = w;
    engine::Vector2 area;
    float scale = 1;
    // A screen steeper than the reference keeps the reference width and gains height. With a 1080
    // x 1920 reference and the default Tall, a 1080 x 2640 screen gets an area about 2338.6 high
    // and two bars of 151.
    if (H * rw > static_cast<double>(rh) * W) {
        const engine::Vector2 canvas{rw, h * rw / w};
        scale = rw / w;
        if (H * Tall.x >= static_cast<double>(Tall.y) * W) {
            area = {rw, rw * Tall.y / Tall.x};
            // Rounded up so that no gap of less than a unit opens between the bar and the area.
            const float bar = std::ceil((canvas.y - area.y) / 2);
            for (engine::RectTransform* edge : {TopEdge.Get(), BottomEdge.Get()}) {
                edge->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, bar);
                SetEdgeShown(edge, true);
            }
        } else {
            area = canvas;
        }
    } else {
        // Otherwise the reference height is kept and the width grows. A 1920 x 1080 screen gives a
        // canvas about 3413.3 wide with scale 1.78; the 3 x 4 limit makes the area 1440 wide, with
        // side bars of 987.
        const engine::Vector2 canvas{w * rh / h, rh};
        scale = rh / h;
        if (H * Wide.x < static_cast<double>(Wide.y) * W) {
            area = {rh * Wide.x / Wide.y, rh};
            const float bar = std::ceil((canvas.x - area.x) / 2);
            for (engine::RectTransform* edge : {LeftEdge.Get(), RightEdge.Get()}) {
                edge->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, bar);
                SetEdgeShown(edge, true);
            }
        } else {
            area = canvas;
        }
    }
    GameArea->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, area.x);
    GameArea->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, area.y);

    if (engine::RectTransform* safe = SafeArea.Get()) {
        // The game area is taken as centred on the canvas, the same origin GetSafeAreaRect uses.
        const engine::Rect gameRect{-area.x / 2, -area.y / 2, area.x, area.y};
        const engine::Rect r = GetSafeAreaRect(scale, gameRect);
        safe->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        safe->SetPivot({0.5f, 0.5f});
        safe->SetAnchoredPosition({r.x + r.width / 2, r.y + r.height / 2});
        // The smaller ratio becomes the scale and the other side is enlarged to make up for it. A
        // safe part of 1080 x 1800 gives scale 0.9375 and size 1152 x 1920, which covers 1080 x
        // 1800 again once scaled, while the content still has its full reference size.
        if (r.width < rw || r.height < rh) {
            const float sx = r.width / rw;
            const float sy = r.height / rh;
            if (sx <= 0 || sy <= 0) {
                // No safe part at all: keep the reference size rather than divide by zero.
                safe->SetLocalScale(1.0f);
                safe->SetSizeDelta({rw, rh});
            } else if (sx < sy) {
                safe->SetLocalScale(sx);
                safe->SetSizeDelta({rw, r.height / sx});
            } else {
                safe->SetLocalScale(sy);
                safe->SetSizeDelta({r.width / sy, rh});
            }
        } else {
            safe->SetLocalScale(1.0f);
            safe->SetSizeDelta({r.width, r.height});
        }
    }
}

engine::Rect ScreenFit::GetSafeAreaRect(float scale, const engine::Rect& gameRect) const
{
    engine::Rect safe = engine::Screen::safeArea();
    engine::Log::Info("SafeArea: " + RectText(safe));
    // Moves the lower edge to 0 and keeps the top in place: y 60 with height 1760 becomes y 0 with
    // height 1820.
    if (!BottomMargin && safe.y > 0) {
        safe.height += safe.y;
        safe.y = 0;
    }
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // Turns pixels counted from the bottom left corner into canvas units from the centre. At scale
    // 1 on a 1080 x 1920 screen, a safe area from 0 to 1800 in height has its centre at -60 and
    // reaches from -960 to 840.
    const float cx = (safe.x + safe.width / 2 - w / 2) * scale;
    const float cy = (safe.y + safe.height / 2 - h / 2) * scale;
    const float sw = safe.width * scale;
    const float sh = safe.height * scale;
    const float x0 = std::max(cx - sw / 2, gameRect.x);
    const float y0 = std::max(cy - sh / 2, gameRect.y);
    const float x1 = std::min(cx + sw / 2, gameRect.x + gameRect.width);
    const float y1 = std::min(cy + sh / 2, gameRect.y + gameRect.height);
    // The empty result has zero width and height, which sends Resize to its branch that keeps the
    // reference size.
    if (x1 <= x0 || y1 <= y0) {
        return {};
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace game
