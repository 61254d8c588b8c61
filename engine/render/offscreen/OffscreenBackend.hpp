#pragma once

#include "engine/render/Backend.hpp"

#include <memory>

struct SDL_Surface;
struct SDL_Renderer;

namespace engine::render {
namespace sdl {
class SdlRenderer;
}

/// Software rendering into an in-memory surface; no display, PNG screenshots.
/// Output is the same on every run (fixed driver and renderer).
class OffscreenBackend final : public Backend
{
public:
    /// Null when the surface or renderer cannot be made.
    [[nodiscard]] static std::unique_ptr<OffscreenBackend> Create(int width, int height);
    ~OffscreenBackend() override;
    OffscreenBackend(const OffscreenBackend&) = delete; // owns the surface
    OffscreenBackend& operator=(const OffscreenBackend&) = delete;

    [[nodiscard]] BackendKind kind() const override { return BackendKind::Offscreen; }
    [[nodiscard]] Renderer& renderer() override;
    /// Nothing to poll: input comes from the test driver or a script.
    void PollEvents() override {}
    void Present() override {}
    bool SaveScreenshot(const std::filesystem::path& file) override;
    bool ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) override;

private:
    OffscreenBackend() = default;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<sdl::SdlRenderer> renderer_;
};

} // namespace engine::render
