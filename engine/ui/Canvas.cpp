/*
 * Answers which canvas governs scale and sorting by walking up the object hierarchy on each query,
 * so nothing needs updating when objects are reparented. Disabled ancestors are passed over as if
 * they had no canvas. Sorting changes ask for a redraw, while changes to scale or to the set of
 * canvases invalidate the rect transforms.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
namespace {

void Redraw()
{
    if (Runtime::Exists()) {
        Runtime::Current().SceneChanged();
    }
}

Canvas* EnabledCanvasAbove(const GameObject* object)
{
    // Starts at the parent, so a canvas never finds itself; a null object gives null.
    for (GameObject* o = object ? object->Parent() : nullptr; o; o = o->Parent()) {
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) {
            return c;
        }
    }
    return nullptr;
}

} // namespace

void Canvas::SetSortingOrder(int order)
{
    sortingOrder_ = order;
    Redraw();
}

void Canvas::SetSortingLayer(int layer)
{
    sortingLayer_ = layer;
    Redraw();
}

void Canvas::SetOverrideSorting(bool value)
{
    overrideSorting_ = value;
    Redraw();
}

void Canvas::SetScaleFactor(float factor)
{
    // Zero and negative factors fall back to 1. On a nested canvas the value is stored but not
    // used, since scaleFactor() asks the root.
    scaleFactor_ = factor > 0 ? factor : 1;
    RectTransform::InvalidateAll();
}

bool Canvas::isRootCanvas() const { return EnabledCanvasAbove(Owner()) == nullptr; }

Canvas* Canvas::rootCanvas() const
{
    const Canvas* c = this;
    while (Canvas* up = EnabledCanvasAbove(c->Owner())) {
        c = up;
    }
    return const_cast<Canvas*>(c);
}

float Canvas::scaleFactor() const
{
    const Canvas* root = rootCanvas();
    if (root->Owner()) {
        // An enabled scaler on the root takes precedence over the factor set by SetScaleFactor.
        if (auto* scaler = root->Owner()->GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
            return scaler->CurrentScaleFactor();
        }
    }
    return root->scaleFactor_;
}

const Canvas& Canvas::SortingCanvas() const
{
    const Canvas* c = this;
    // Stops at the first canvas that overrides sorting, this one included, or at the root: an
    // overriding canvas two levels up wins over the root above it.
    while (!c->overrideSorting_) {
        Canvas* up = EnabledCanvasAbove(c->Owner());
        if (!up) {
            break;
        }
        c = up;
    }
    return *c;
}

// A canvas coming or going can make nested canvases roots (or not), which moves everything
// under them.
void Canvas::Awake()
{
    RectTransform::Of(gameObject()).SetDrivingCanvas(this);
    RectTransform::InvalidateAll();
    // Only what sits under a canvas can be hit, so a canvas is what needs pointer dispatch.
    (void)Runtime::Current().Get<EventSystem>();
}

void Canvas::OnEnable() { RectTransform::InvalidateAll(); }

void Canvas::OnDisable() { RectTransform::InvalidateAll(); }

} // namespace engine
