/*
 * Turns anchors, pivot, size delta, position, rotation and scale into a rect and a world matrix,
 * computed on demand and cached. Setters store a value and call Changed(), which drops the caches
 * of the subtree and tells the listener; the next read goes through EnsureCache(), which pulls the
 * parent's values first. An epoch number makes all caches stale at once without walking the tree.
 * Under a root canvas that drives it, an element takes its rect and matrix from the screen instead
 * of its anchors. Reparenting captures the world matrix before the move and solves for local
 * values after it.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/Canvas.hpp"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Rotation (degrees) and scale of a transform without shear.
struct Decomposed
{
    Vector2 translation;
    float rotation = 0;
    Vector2 scale{1, 1};
};

Decomposed Decompose(const Affine2D& m)
{
    Decomposed d;
    d.translation = {m.tx, m.ty};
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    d.rotation = std::atan2(m.b, m.a) * 180.0f / std::numbers::pi_v<float>;
    // Dividing the determinant by sx keeps its sign, so mirroring ends up in the y scale. A flip
    // in x (a = -1, d = 1) gives sx 1, rotation 180 and sy -1, which is the same matrix.
    float sy = sx != 0 ? m.Determinant() / sx : std::sqrt(m.c * m.c + m.d * m.d);
    d.scale = {sx, sy};
    return d;
}

// Bumped when something every transform depends on changes (canvas scale, root canvases).
unsigned layoutEpoch = 0;
std::uint64_t changeCount = 0;
RectTransform::ChangeListener changeListener = nullptr;

// Caches store this sum and compare it for equality, so a step in either counter makes them stale.
unsigned CurrentEpoch() { return layoutEpoch + Screen::Version(); }

// Sets a field; true when that changed it.
bool Assign(Vector2& field, Vector2 value)
{
    if (field == value) {
        return false;
    }
    field = value;
    return true;
}

} // namespace

RectTransform& RectTransform::Of(GameObject& object) { return object.GetOrAddComponent<RectTransform>(); }

// Includes the screen version, so a screen change alters the count even when no setter ran.
std::uint64_t RectTransform::ChangeCount() { return changeCount + Screen::Version(); }

void RectTransform::InvalidateAll()
{
    ++layoutEpoch;
    ++changeCount;
    if (Runtime::Exists()) {
        Runtime::Current().RequestRedraw();
    }
}

void RectTransform::SetChangeListener(ChangeListener listener) { changeListener = listener; }

// A listener takes over the redraw request; the whole-runtime request is only the fallback while
// none is set.
void RectTransform::Changed()
{
    ++changeCount;
    InvalidateSubtree();
    if (changeListener) {
        changeListener(*this);
    } else if (Runtime::Exists()) {
        Runtime::Current().RequestRedraw();
    }
}

void RectTransform::InvalidateSubtree(bool force)
{
    if (!cacheValid_ && !force) {
        return;
    }
    cacheValid_ = false;
    GameObject* owner = Owner();
    if (!owner) {
        return;
    }
    for (std::size_t i = 0; i < owner->ChildCount(); ++i) {
        // A child object without a RectTransform ends the walk on its branch. That agrees with
        // parent(), which looks just one object up, so nothing below such a child depends on this
        // transform.
        if (auto* child = owner->Child(i).GetComponent<RectTransform>()) {
            child->InvalidateSubtree();
        }
    }
}

void RectTransform::EnsureCache() const
{
    unsigned epoch = CurrentEpoch();
    if (cacheValid_ && cacheEpoch_ == epoch) {
        return;
    }
    // Computing the rect and the local matrix reads the parent's rect but never this element's own
    // cache, so filling the cache cannot re-enter itself.
    rect_ = ComputeRect();
    Affine2D m = ComputeLocalToParent();
    // A driving canvas already maps straight to screen pixels, so no parent matrix is applied on
    // top.
    if (!DrivingCanvas()) {
        if (const RectTransform* p = parent()) {
            m = p->LocalToWorld() * m;
        }
    }
    world_ = m;
    // A scale of 0 on either axis gives determinant 0. The inverse is then just a placeholder, and
    // ScreenPointToLocal() checks this flag before using it.
    invertible_ = std::abs(m.Determinant()) >= 1e-12f;
    worldInverse_ = invertible_ ? m.Inverse() : Affine2D{};
    cacheValid_ = true;
    cacheEpoch_ = epoch;
}

// Drops caches only; the change count and the redraw request are not touched here.
void RectTransform::OnHierarchyActiveChanged(bool) { InvalidateSubtree(true); }

// Layout code re-applies values every frame; an unchanged value costs no redraw.
void RectTransform::SetAnchorMin(Vector2 v)
{
    if (anchorMin_ == v) {
        return;
    }
    anchorMin_ = v;
    Changed();
}

void RectTransform::SetAnchorMax(Vector2 v)
{
    if (anchorMax_ == v) {
        return;
    }
    anchorMax_ = v;
    Changed();
}

// Sets both anchors under one Changed(), where the two single setters would each invalidate and
// notify.
void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    if (anchorMin_ == min && anchorMax_ == max) {
        return;
    }
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}

void RectTransform::SetPivot(Vector2 v)
{
    if (pivot_ == v) {
        return;
    }
    pivot_ = v;
    Changed();
}

void RectTransform::SetSizeDelta(Vector2 v)
{
    if (sizeDelta_ == v) {
        return;
    }
    sizeDelta_ = v;
    Changed();
}

void RectTransform::SetAnchoredPosition(Vector2 v)
{
    if (anchoredPosition_ == v) {
        return;
    }
    anchoredPosition_ = v;
    Changed();
}

void RectTransform::SetLocalScale(Vector2 v)
{
    if (localScale_ == v) {
        return;
    }
    localScale_ = v;
    Changed();
}

void RectTransform::SetLocalRotation(float degrees)
{
    if (localRotation_ == degrees) {
        return;
    }
    localRotation_ = degrees;
    Changed();
}

RectTransform* RectTransform::parent() const
{
    GameObject* owner = Owner();
    if (!owner || !owner->Parent()) {
        return nullptr;
    }
    return owner->Parent()->GetComponent<RectTransform>();
}

void RectTransform::SetDrivingCanvas(Canvas* canvas)
{
    drivingCanvas_ = canvas;
    InvalidateSubtree(true);
}

// Checked on every call: a canvas that sits on another object or is no longer a root canvas is
// ignored, and the element is then placed by its anchors.
Canvas* RectTransform::DrivingCanvas() const
{
    Canvas* canvas = drivingCanvas_.Get();
    if (canvas && canvas->Owner() == Owner() && canvas->isRootCanvas()) {
        return canvas;
    }
    return nullptr;
}

Rect RectTransform::ParentRect() const
{
    if (const RectTransform* p = parent()) {
        return p->rect();
    }
    return {};
}

Rect RectTransform::rect() const
{
    EnsureCache();
    return rect_;
}

// A driven rect is the screen in canvas units, centred on the origin whatever pivot_ says: 1920
// pixels at scale 2 give x -480 and width 960. Otherwise the size is the anchor span plus
// sizeDelta_: parent width 400, anchors 0.25 to 0.75 and sizeDelta 20 give 220, and pivot 0.5 puts
// x at -110.
Rect RectTransform::ComputeRect() const
{
    if (const Canvas* canvas = DrivingCanvas()) {
        float s = canvas->scaleFactor();
        float w = static_cast<float>(Screen::width()) / s;
        float h = static_cast<float>(Screen::height()) / s;
        return {-0.5f * w, -0.5f * h, w, h};
    }
    Rect parentRect = ParentRect();
    Vector2 size{parentRect.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                 parentRect.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::size() const
{
    Rect r = rect();
    return {r.width, r.height};
}

// The reference point lies between the anchors at the pivot's fraction. With a parent from x -200
// to 200, anchors 0.25 to 0.75 and pivot 0 it is -100, so an anchored x of 10 gives -90.
Vector2 RectTransform::localPosition() const
{
    Rect p = ParentRect();
    Vector2 anchorRef{p.x + p.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
                      p.y + p.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
    return anchorRef + anchoredPosition_;
}

void RectTransform::SetLocalPosition(Vector2 v)
{
    // The anchor reference is the same in the old and new position and cancels out, so shifting
    // the anchored position by the difference is enough.
    SetAnchoredPosition(anchoredPosition_ + (v - localPosition()));
}

// With anchored position 30, sizeDelta 100 and pivot 0.5, the offsets are -20 and 80.
Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }

Vector2 RectTransform::offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vector2::one() - pivot_); }

// Layout code calls these every frame; only a real change moves anything.
void RectTransform::SetOffsetMin(Vector2 v)
{
    // Moves one corner and keeps the other. From offsets -20 and 80 with pivot 0.5, setting the
    // minimum to 0 gives delta 20, sizeDelta 80 and anchored position 40, so the maximum stays 80.
    Vector2 delta = v - offsetMin();
    bool changed = Assign(sizeDelta_, sizeDelta_ - delta);
    // Assign() must stand left of the ||; the other way round, a changed size would short-circuit
    // it and the position would never be stored.
    changed = Assign(anchoredPosition_, anchoredPosition_ + delta * (Vector2::one() - pivot_)) || changed;
    if (changed) {
        Changed();
    }
}

void RectTransform::SetOffsetMax(Vector2 v)
{
    Vector2 delta = v - offsetMax();
    bool changed = Assign(sizeDelta_, sizeDelta_ + delta);
    changed = Assign(anchoredPosition_, anchoredPosition_ + delta * pivot_) || changed;
    if (changed) {
        Changed();
    }
}

void RectTransform::StretchToParent(Vector2 insetMin, Vector2 insetMax)
{
    // offsetMin = insetMin, offsetMax = -insetMax.
    Vector2 sizeDelta = -(insetMin + insetMax);
    bool changed = Assign(anchorMin_, {0, 0});
    changed = Assign(anchorMax_, {1, 1}) || changed;
    changed = Assign(sizeDelta_, sizeDelta) || changed;
    // Solves offsetMin() for the anchored position, leaving the pivot alone. Insets 10 and 30 with
    // pivot 0.5 give sizeDelta -40 and position -10, hence offsets 10 and -30.
    changed = Assign(anchoredPosition_, insetMin + sizeDelta * pivot_) || changed;
    if (changed) {
        Changed();
    }
}

// The size holds for the parent's present size only. With anchors 0 to 1 in a parent 400 wide,
// asking for 300 stores -100; if the parent grows to 500, the element becomes 400.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value)
{
    Rect p = ParentRect();
    Vector2 sizeDelta = sizeDelta_;
    if (axis == Axis::Horizontal) {
        sizeDelta.x = value - p.width * (anchorMax_.x - anchorMin_.x);
    } else {
        sizeDelta.y = value - p.height * (anchorMax_.y - anchorMin_.y);
    }
    if (Assign(sizeDelta_, sizeDelta)) {
        Changed();
    }
}

Affine2D RectTransform::LocalToParent() const { return ComputeLocalToParent(); }

Affine2D RectTransform::ComputeLocalToParent() const
{
    if (const Canvas* canvas = DrivingCanvas()) {
        // Puts the canvas origin at the screen centre. On 1920 by 1080 at scale 2, the local
        // corner (480, 270) lands on (1920, 1080).
        float s = canvas->scaleFactor();
        return Affine2D::TRS({0.5f * static_cast<float>(Screen::width()), 0.5f * static_cast<float>(Screen::height())},
                             0, {s, s});
    }
    return Affine2D::TRS(localPosition(), localRotation_, localScale_);
}

Affine2D RectTransform::LocalToWorld() const
{
    EnsureCache();
    return world_;
}

Vector2 RectTransform::position() const { return LocalToWorld().Apply({0, 0}); }

void RectTransform::SetPosition(Vector2 world)
{
    const RectTransform* p = parent();
    Vector2 inParent = p ? p->WorldToLocal().Apply(world) : world;
    SetLocalPosition(inParent);
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const
{
    Rect r = rect();
    Affine2D m = LocalToWorld();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height}),
            m.Apply({r.x + r.width, r.y})};
}

std::array<Vector2, 4> RectTransform::GetScreenCorners() const
{
    auto corners = GetWorldCorners();
    for (auto& c : corners) {
        c = WorldToScreen(c);
    }
    return corners;
}

Rect RectTransform::ScreenBounds() const
{
    auto corners = GetScreenCorners();
    float minX = corners[0].x;
    float maxX = corners[0].x;
    float minY = corners[0].y;
    float maxY = corners[0].y;
    for (const auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

std::optional<Vector2> RectTransform::ScreenPointToLocal(Vector2 screenPoint) const
{
    // Brings invertible_ and worldInverse_ up to date before they are read directly below.
    EnsureCache();
    if (!invertible_) {
        return std::nullopt;
    }
    return worldInverse_.Apply(ScreenToWorld(screenPoint));
}

bool RectTransform::Contains(Vector2 screenPoint) const
{
    auto local = ScreenPointToLocal(screenPoint);
    if (!local) {
        return false;
    }
    Rect r = rect();
    // All four edges count as inside, so a point on the shared edge of two neighbours hits both. A
    // negative width or height contains no point.
    return local->x >= r.x && local->x <= r.x + r.width && local->y >= r.y && local->y <= r.y + r.height;
}

// Flips y: on a screen 1080 high, 100 becomes 980. The flip is its own inverse, so WorldToScreen()
// uses the same formula.
Vector2 RectTransform::ScreenToWorld(Vector2 screenPoint)
{
    return {screenPoint.x, static_cast<float>(Screen::height()) - screenPoint.y};
}

Vector2 RectTransform::WorldToScreen(Vector2 world) { return {world.x, static_cast<float>(Screen::height()) - world.y}; }

// DrivingCanvas() accepts only a canvas on the same object, so a clone needs the handle to its own
// canvas.
void RectTransform::RemapReferences(const CloneMap& map) { drivingCanvas_ = map.Map(drivingCanvas_); }

void RectTransform::OnBeforeReparent(bool keepWorld)
{
    worldBeforeReparent_.reset();
    if (keepWorld) {
        // Must be read while the old parent is still in place; OnAfterReparent() can no longer
        // derive it.
        worldBeforeReparent_ = LocalToWorld();
    }
}

void RectTransform::OnAfterReparent(bool keepWorld)
{
    if (!keepWorld || !worldBeforeReparent_ || DrivingCanvas()) {
        worldBeforeReparent_.reset();
        Changed();
        return;
    }
    const RectTransform* p = parent();
    // parent() is the new parent by now, so this is the local matrix that would reproduce the old
    // world placement.
    Affine2D local = p ? p->WorldToLocal() * *worldBeforeReparent_ : *worldBeforeReparent_;
    worldBeforeReparent_.reset();
    // Shear cannot be stored in rotation and scale, so a rotated element moved under an unevenly
    // scaled parent may not keep its exact shape.
    Decomposed d = Decompose(local);
    localRotation_ = d.rotation;
    localScale_ = d.scale;
    // Anchors and sizeDelta_ stay as they were and are measured against the new parent's rect, so
    // a stretched element can still change size.
    SetLocalPosition(d.translation);
}

} // namespace engine
