#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/ui/Color.hpp"
#include "engine/ui/Vector2.hpp"

namespace engine {

class Canvas;
class RectTransform;
class UiDrawContext;

/// Base of everything the UI draws: a colour, whether it catches pointer hits, and a
/// RectTransform (added on Awake when missing). No materials.
class Graphic : public Behaviour
{
public:
    [[nodiscard]] Color color() const { return color_; }
    void SetColor(Color color);
    /// Sets only the alpha of the colour (tween helpers).
    void SetAlpha(float alpha);
    /// A multiplier applied to the colour when drawing only (state tints of selectables), so
    /// color() stays what the game set. White leaves the colour as it is.
    [[nodiscard]] Color tintColor() const { return tintColor_; }
    void SetTintColor(Color tint);
    /// Hit tests (event system) consider only graphics with raycastTarget.
    [[nodiscard]] bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    [[nodiscard]] RectTransform& rectTransform() const;
    /// The nearest enclosing canvas, or null (then it is never drawn).
    [[nodiscard]] Canvas* canvas() const;

    /// Whether a screen point hits this graphic (its rect, rotation and scale honoured).
    [[nodiscard]] virtual bool Raycast(Vector2 screenPoint) const;
    /// Emits the graphic's geometry. `ctx` knows the transform, alpha and renderer.
    virtual void Draw(UiDrawContext& ctx) const = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Whether what it draws changed since the UI last drew it (set by every visible setter,
    /// and for a new graphic); the redraw tracking reads and clears it.
    [[nodiscard]] bool contentChanged() const { return contentChanged_; }
    void ClearContentChanged() { contentChanged_ = false; }

protected:
    Graphic() = default;
    // A copy is a new graphic: it has never been drawn.
    Graphic(const Graphic& other)
        : Behaviour(other)
        , color_(other.color_)
        , tintColor_(other.tintColor_)
        , raycastTarget_(other.raycastTarget_)
    {
    }
    /// Marks this graphic for redraw (every visible setter calls this).
    void Redraw();

private:
    Color color_ = Color::white();
    Color tintColor_ = Color::white();
    bool raycastTarget_ = true;
    bool contentChanged_ = true;
};

} // namespace engine
