#pragma once

#include "engine/render/Backend.hpp"

#include <filesystem>
#include <functional>

namespace engine::render {

/// Hooks a backend into the runtime's frame: platform events first, drawing last (only when
/// something visible changed), and sits in the runtime's slot while it lives.
class RenderSystem
{
public:
    /// Draws the whole scene (the UI passes UiScene::Draw).
    using SceneDrawer = std::function<void(Renderer&)>;

    RenderSystem(Backend& backend, SceneDrawer drawer, Rgba clear = {0.957f, 0.965f, 0.98f, 1});
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete; // owns runtime system ids
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// Draws a frame itself, BeginFrame to EndFrame, repainting only what changed unless `full`;
    /// false when nothing needed drawing (UiScene::MakeChangeDrawer makes one).
    using ChangeDrawer = std::function<bool(Renderer&, Rgba clear, bool full)>;
    /// Frames that are asked for draw with this instead of the scene drawer; a lost picture,
    /// DrawNow and screenshots still draw everything.
    void SetChangeDrawer(ChangeDrawer drawer) { changeDrawer_ = std::move(drawer); }

    void SetClearColor(Rgba clear) { clear_ = clear; }
    /// Draws and presents now, whatever the redraw flag says.
    void DrawNow();
    /// Draws a fresh frame, writes it as a PNG, then presents it.
    bool Screenshot(const std::filesystem::path& file);
    /// Frames actually drawn (idle frames draw nothing).
    [[nodiscard]] std::uint64_t FramesDrawn() const { return framesDrawn_; }
    [[nodiscard]] Backend& backend() { return backend_; }

    /// The current runtime's render system, if one exists (for screenshot commands).
    [[nodiscard]] static RenderSystem* Current();

private:
    void DrawIfNeeded();
    void DrawFrame();

    Backend& backend_;
    SceneDrawer drawer_;
    ChangeDrawer changeDrawer_;
    Rgba clear_;
    int pollId_ = 0;
    int drawId_ = 0;
    std::uint64_t framesDrawn_ = 0;
};

/// Draws a fresh frame with the current render system and writes it as a PNG.
/// False (and a log line) when there is no render system or the backend cannot save.
bool SaveScreenshot(const std::filesystem::path& file);

} // namespace engine::render
