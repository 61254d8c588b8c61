#include "engine/render/RenderSystem.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace engine::render {
namespace {

RenderSystem*& CurrentSystem()
{
    static RenderSystem* current = nullptr;
    return current;
}

// Events first in the poll phase; drawing last of all.
constexpr int kPollOrder = 0;
constexpr int kDrawOrder = 1000;

} // namespace

RenderSystem::RenderSystem(Backend& backend, SceneDrawer drawer, Rgba clear)
    : backend_(backend)
    , drawer_(std::move(drawer))
    , clear_(clear)
{
    Runtime& runtime = Runtime::Current();
    pollId_ = runtime.AddSystem(FramePhase::Poll, kPollOrder, [this] { backend_.PollEvents(); });
    drawId_ = runtime.AddSystem(FramePhase::Draw, kDrawOrder, [this] { DrawIfNeeded(); });
    CurrentSystem() = this;
}

RenderSystem::~RenderSystem()
{
    if (Runtime::Exists()) {
        Runtime::Current().RemoveSystem(pollId_);
        Runtime::Current().RemoveSystem(drawId_);
    }
    if (CurrentSystem() == this) {
        CurrentSystem() = nullptr;
    }
}

RenderSystem* RenderSystem::Current() { return CurrentSystem(); }

void RenderSystem::DrawIfNeeded()
{
    // Both are taken so neither request lingers into the next frame.
    bool requested = Runtime::Current().TakeRedrawRequest();
    bool exposed = backend_.TakeExposed();
    if (requested || exposed) {
        DrawNow();
    }
}

void RenderSystem::DrawFrame()
{
    Renderer& r = backend_.renderer();
    r.BeginFrame(clear_);
    if (drawer_) {
        drawer_(r);
    }
    r.EndFrame();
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
