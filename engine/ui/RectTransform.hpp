#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Affine2D.hpp"
#include "engine/ui/Vector2.hpp"

#include <array>
#include <cstdint>
#include <optional>

namespace engine {

class Canvas;
class GameObject;

/// The placement of a UI element inside its parent's rectangle, as in Unity:
/// anchors (normalised points of the parent rect), a pivot (normalised point of this
/// rect), a size delta (size beyond the anchor span), an anchored position (pivot
/// relative to the anchor reference point), and a local scale and z rotation.
///
/// Spaces: local space has its origin at this element's pivot, y up, in canvas units.
/// World space is screen pixels with the origin at the bottom left, y up (the root
/// canvas maps its units to pixels with its scale factor). "Screen points" are the
/// input's pixels: origin top left, y down; the conversions are below.
class RectTransform : public Cloneable<RectTransform>
{
public:
    enum class Axis { Horizontal, Vertical };

    /// The object's RectTransform, added when missing.
    static RectTransform& Of(GameObject& object);

    [[nodiscard]] Vector2 anchorMin() const { return anchorMin_; }
    [[nodiscard]] Vector2 anchorMax() const { return anchorMax_; }
    [[nodiscard]] Vector2 pivot() const { return pivot_; }
    [[nodiscard]] Vector2 sizeDelta() const { return sizeDelta_; }
    [[nodiscard]] Vector2 anchoredPosition() const { return anchoredPosition_; }
    [[nodiscard]] Vector2 localScale() const { return localScale_; }
    /// Degrees about z, counter-clockwise on screen.
    [[nodiscard]] float localRotation() const { return localRotation_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    /// Changes the pivot keeping the anchored position (the rect moves), as Unity's field does.
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetLocalScale(Vector2 v);
    void SetLocalScale(float uniform) { SetLocalScale({uniform, uniform}); }
    void SetLocalRotation(float degrees);

    /// The pivot in the parent's local space (parent pivot at the origin).
    [[nodiscard]] Vector2 localPosition() const;
    void SetLocalPosition(Vector2 v);
    /// Lower-left corner relative to the lower-left anchor, and upper-right to the upper-right anchor.
    [[nodiscard]] Vector2 offsetMin() const;
    [[nodiscard]] Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    /// Anchors 0..1 and the given insets from the parent's edges (left, bottom) and (right, top).
    void StretchToParent(Vector2 insetMin = {}, Vector2 insetMax = {});
    /// Sets the rect's size along an axis keeping anchors (sizeDelta follows the parent's size).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The rectangle in local space: x, y is the lower-left corner relative to the pivot.
    [[nodiscard]] Rect rect() const;
    [[nodiscard]] Vector2 size() const;

    [[nodiscard]] Affine2D LocalToParent() const;
    [[nodiscard]] Affine2D LocalToWorld() const;
    [[nodiscard]] Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    /// The world position of the pivot; setting it moves the element (anchoredPosition changes).
    [[nodiscard]] Vector2 position() const;
    void SetPosition(Vector2 world);
    /// Corners in world space, in Unity's order: bottom left, top left, top right, bottom right.
    [[nodiscard]] std::array<Vector2, 4> GetWorldCorners() const;
    /// The same corners as screen points (origin top left).
    [[nodiscard]] std::array<Vector2, 4> GetScreenCorners() const;
    /// Axis-aligned bounds on screen of the (possibly rotated) rect.
    [[nodiscard]] Rect ScreenBounds() const;

    /// A screen point in this element's local space; nullopt when the transform is degenerate
    /// (zero scale).
    [[nodiscard]] std::optional<Vector2> ScreenPointToLocal(Vector2 screenPoint) const;
    /// Whether a screen point is inside the rect (rotation and scale honoured).
    [[nodiscard]] bool Contains(Vector2 screenPoint) const;

    [[nodiscard]] static Vector2 ScreenToWorld(Vector2 screenPoint);
    [[nodiscard]] static Vector2 WorldToScreen(Vector2 world);

    /// The parent's RectTransform, or null.
    [[nodiscard]] RectTransform* parent() const;

    // Used by a root Canvas, which sizes and places its own RectTransform from the screen.
    void SetDrivingCanvas(Canvas* canvas);
    [[nodiscard]] Canvas* DrivingCanvas() const;

    void RemapReferences(const CloneMap& map) override;
    void OnBeforeReparent(bool keepWorld) override;
    void OnAfterReparent(bool keepWorld) override;
    void OnHierarchyActiveChanged(bool active) override;

    /// Marks every cached rect and world transform stale (the screen's scale or the set of
    /// root canvases changed).
    static void InvalidateAll();
    /// Changes whenever any transform moves or resizes (for caches of screen positions).
    [[nodiscard]] static std::uint64_t ChangeCount();
    /// Called with this transform after any change that moves or resizes it (its graphics
    /// and those below it need redrawing); one listener, set by the UI's redraw tracking.
    using ChangeListener = void (*)(RectTransform&);
    static void SetChangeListener(ChangeListener listener);

private:
    [[nodiscard]] Rect ParentRect() const;
    void Changed();
    /// Drops this transform's cache and its descendants'. `force` walks the subtree even when
    /// this one is already stale (a new parent transform: the children never saw it).
    void InvalidateSubtree(bool force = false);
    void EnsureCache() const;
    [[nodiscard]] Rect ComputeRect() const;
    [[nodiscard]] Affine2D ComputeLocalToParent() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchoredPosition_{};
    Vector2 localScale_{1, 1};
    float localRotation_ = 0;
    Handle<Canvas> drivingCanvas_;
    std::optional<Affine2D> worldBeforeReparent_;

    // Rect and world transform, computed on first use after a change. A stale transform has
    // only stale descendants (computing one computes its ancestors first), so invalidation
    // stops at the first stale one.
    mutable bool cacheValid_ = false;
    mutable unsigned cacheEpoch_ = 0;
    mutable Rect rect_;
    mutable Affine2D world_;
    mutable Affine2D worldInverse_;
    mutable bool invertible_ = false;
};

} // namespace engine
