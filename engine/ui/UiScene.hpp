#pragma once

#include "engine/core/Screen.hpp"
#include "engine/render/Renderer.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

class Canvas;
class Graphic;

/// One graphic as the UI will draw it this frame, with what its canvas and groups say.
struct UiElement
{
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;        // the sorting canvas (root or overriding) it draws with
    float alpha = 1;                 // product of the canvas groups above
    bool blocksRaycasts = true;      // all groups above block
    bool interactable = true;        // all groups above interactable
    std::optional<Rect> clip;        // screen-space clip of RectMask2D ancestors (origin top left)
};

/// Walks every loaded scene, collects the graphics under enabled canvases and orders them:
/// by the sorting canvas's (sortingLayer, sortingOrder), then hierarchy order (depth first,
/// children after parents). The event system hit-tests the same list back to front.
class UiScene
{
public:
    /// The list, collected again only after the scene changed (objects, components, activity,
    /// order, canvases, groups); hit testing and drawing share it. Valid until the next change.
    [[nodiscard]] static const std::vector<UiElement>& Elements();
    [[nodiscard]] static std::vector<UiElement> Collect();
    [[nodiscard]] static std::vector<Graphic*> CollectGraphicsInDrawOrder();
    /// Draws every collected graphic with the renderer (between BeginFrame and EndFrame).
    static void Draw(render::Renderer& renderer);

    /// Draws a frame itself (BeginFrame to EndFrame) and returns whether it drew anything.
    using ChangeDrawerFn = std::function<bool(render::Renderer&, render::Rgba clear, bool full)>;
    /// A drawer that repaints only what changed since it last drew: the screen areas of the
    /// graphics whose content, transform, alpha, clip or presence changed, before and after,
    /// with everything that overlaps them, in order. `full` (or a new screen size, or a change
    /// of drawing order) draws everything.
    [[nodiscard]] static ChangeDrawerFn MakeChangeDrawer();
};

} // namespace engine
