#pragma once

#include "engine/core/Behaviour.hpp"

namespace engine {

class RectTransform;

/// The root of UI drawing. A root canvas covers the screen (its RectTransform is driven:
/// size = screen / scaleFactor). A nested canvas draws with its parent unless it overrides
/// sorting. Canvases draw by (sortingLayer, sortingOrder), then hierarchy order.
class Canvas : public Cloneable<Canvas, Behaviour>
{
public:
    [[nodiscard]] int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    /// Layers draw in ascending order before sortingOrder is compared.
    [[nodiscard]] int sortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int layer);
    [[nodiscard]] bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value);

    /// Canvas units to screen pixels: from a CanvasScaler on the root when there is one,
    /// else the root's own factor (default 1).
    [[nodiscard]] float scaleFactor() const;
    void SetScaleFactor(float factor);

    [[nodiscard]] bool isRootCanvas() const;
    [[nodiscard]] Canvas* rootCanvas() const;
    /// The nearest enclosing canvas that draws on its own (root or overriding), i.e. whose
    /// sorting applies to this canvas.
    [[nodiscard]] const Canvas& SortingCanvas() const;
    /// Sorting actually used: own when root or overriding, else the enclosing canvas's.
    [[nodiscard]] int EffectiveSortingOrder() const { return SortingCanvas().sortingOrder_; }
    [[nodiscard]] int EffectiveSortingLayer() const { return SortingCanvas().sortingLayer_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
    int sortingLayer_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1;
};

} // namespace engine
