/*
 * Tracks when a UI element must be drawn again: colour changes, enabling and disabling go through
 * Redraw, while canvas and hit queries are answered on demand from the owner's hierarchy and rect.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void Graphic::Redraw()
{
    contentChanged_ = true;
    // The flag above is set either way; only the request needs a live runtime.
    if (Runtime::Exists()) {
        Runtime::Current().RequestRedraw();
    }
}

void Graphic::SetColor(Color color)
{
    if (!(color_ == color)) {
        color_ = color;
        Redraw();
    }
}

void Graphic::SetTintColor(Color tint)
{
    if (!(tintColor_ == tint)) {
        tintColor_ = tint;
        Redraw();
    }
}

void Graphic::SetAlpha(float alpha)
{
    Color c = color_;
    c.a = alpha;
    SetColor(c);
}

RectTransform& Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Canvas* Graphic::canvas() const
{
    for (GameObject* o = Owner(); o; o = o->Parent()) {
        // A disabled canvas is passed over and the search goes on upward.
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) {
            return c;
        }
    }
    return nullptr;
}

bool Graphic::Raycast(Vector2 screenPoint) const { return rectTransform().Contains(screenPoint); }

void Graphic::Awake() { RectTransform::Of(gameObject()); }

void Graphic::OnEnable() { Redraw(); }

void Graphic::OnDisable() { Redraw(); }

} // namespace engine
