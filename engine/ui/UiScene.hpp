#pragma once

#include "engine/core/Screen.hpp"

#include <optional>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
namespace render {
class Renderer;
}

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
    [[nodiscard]] static std::vector<UiElement> Collect();
    [[nodiscard]] static std::vector<Graphic*> CollectGraphicsInDrawOrder();
    /// Draws every collected graphic with the renderer (between BeginFrame and EndFrame).
    static void Draw(render::Renderer& renderer);
};

} // namespace engine
