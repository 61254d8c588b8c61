/*
 * Ties a backend to the runtime's frame loop: one system polls platform events, another draws when
 * a redraw was requested or the picture was lost. Requested frames go through the change drawer if
 * one is set, which may decide that nothing needs painting. DrawNow and Screenshot share
 * DrawFrame, which repaints everything and leaves presenting to its caller.
 */
#include "engine/render/RenderSystem.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace engine::render {
RenderSystem::RenderSystem(Backend& backend, SceneDrawer drawer, Rgba clear)
    : backend_(backend)
    , drawer_(std::move(drawer))
    , clear_(clear)
{
    Runtime& runtime = Runtime::Current();
    pollId_ = runtime.AddSystem(FrameSystem::PlatformEvents, [this] { backend_.PollEvents(); });
    drawId_ = runtime.AddSystem(FrameSystem::DrawChanged, [this] { DrawIfNeeded(); });
    // These callbacks and the two systems capture `this`, so the destructor has to unhook them
    // all.
    runtime.SetEventWaiter([this](double seconds) { backend_.WaitEvents(seconds); }, [this] { backend_.Wake(); });
    runtime.Provide<RenderSystem>(*this);
}

RenderSystem::~RenderSystem()
{
    // The runtime may already be gone at exit, and then there is nothing to unhook.
    if (Runtime::Exists()) {
        Runtime& runtime = Runtime::Current();
        runtime.RemoveSystem(pollId_);
        runtime.RemoveSystem(drawId_);
        runtime.SetEventWaiter(nullptr);
        // Another render system may have taken the slot since; withdrawing blindly would remove
        // that one.
        if (runtime.Find<RenderSystem>() == this) {
            runtime.Withdraw<RenderSystem>();
        }
    }
}

RenderSystem* RenderSystem::Current() { return Runtime::Exists() ? Runtime::Current().Find<RenderSystem>() : nullptr; }

void RenderSystem::DrawIfNeeded()
{
    // Both are taken so neither request lingers into the next frame.
    bool requested = Runtime::Current().TakeRedrawRequest();
    bool exposed = backend_.TakeExposed();
    if (!requested && !exposed) {
        return;
    }
    if (!changeDrawer_) {
        DrawNow();
        return;
    }
    // A partial repaint relies on the previous frame's pixels, so a lost picture or a backend that
    // does not keep them forces a full one. On false, nothing is presented or counted.
    if (changeDrawer_(backend_.renderer(), clear_, exposed || !backend_.KeepsPicture())) {
        ++framesDrawn_;
        backend_.Present();
    }
}

void RenderSystem::DrawFrame()
{
    Renderer& r = backend_.renderer();
    if (changeDrawer_) {
        changeDrawer_(r, clear_, true);
    } else {
        r.BeginFrame(clear_);
        if (drawer_) {
            drawer_(r);
        }
        r.EndFrame();
    }
    ++framesDrawn_;
}

void RenderSystem::DrawNow()
{
    DrawFrame();
    backend_.Present();
}

bool RenderSystem::Screenshot(const std::filesystem::path& file)
{
    // Read back before presenting: a window's back buffer is undefined after a swap.
    DrawFrame();
    bool ok = backend_.SaveScreenshot(file);
    backend_.Present();
    return ok;
}

bool SaveScreenshot(const std::filesystem::path& file)
{
    RenderSystem* system = RenderSystem::Current();
    if (!system) {
        Log::Warning("Screenshot: no renderer is running; \"" + file.string() + "\" not written");
        return false;
    }
    return system->Screenshot(file);
}

} // namespace engine::render
