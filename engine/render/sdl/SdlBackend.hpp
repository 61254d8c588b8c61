#pragma once

#include "engine/render/Backend.hpp"

#include <cstdint>
#include <memory>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine::render::sdl {

class SdlRenderer;

/// A real, resizable, high-DPI-aware window. Events go into the runtime's input in screen
/// pixels (the drawable's, not the window's points). A window without focus or minimised puts
/// the application in the background (paused) until it is back; closing it pauses, then quits,
/// as a phone does when the player swipes the app away.
class SdlBackend final : public Backend
{
public:
    /// Null (and a log line) when there is no display.
    [[nodiscard]] static std::unique_ptr<SdlBackend> Create(const BackendOptions& options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete; // owns the window
    SdlBackend& operator=(const SdlBackend&) = delete;

    [[nodiscard]] BackendKind kind() const override { return BackendKind::Sdl; }
    [[nodiscard]] Renderer& renderer() override;
    void PollEvents() override;
    void WaitEvents(double seconds) override;
    void Wake() override;
    void Present() override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    bool ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) override;
    bool TakeExposed() override;
    void Raise() override;
    [[nodiscard]] std::optional<WindowPlace> Place() const override;
    /// Frames are drawn into a texture of the window's size that keeps its pixels, and copied
    /// to the window to present; without one (a renderer that cannot) every frame is whole.
    [[nodiscard]] bool KeepsPicture() const override { return canvas_ != nullptr || drawsIntoWindow_; }

private:
    SdlBackend() = default;
    void UpdateScreenSize();
    void UpdateActivity(std::uint8_t windowEvent);
    /// (Re)makes the texture frames are drawn into, at the window's pixel size.
    void MakeCanvas(int width, int height);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    SDL_Texture* canvas_ = nullptr;
    int canvasWidth_ = 0;
    int canvasHeight_ = 0;
    std::unique_ptr<SdlRenderer> renderer_;
    float pixelsPerPoint_ = 1;
    bool exposed_ = true;
    // Drawing straight into the window's memory (a software renderer): no canvas, and a
    // present hands over only the changed areas.
    bool drawsIntoWindow_ = false;
    std::uint32_t wakeEvent_ = UINT32_MAX; // SDL's event type that ends a wait; UINT32_MAX: none left
    // Assumed until told otherwise: a display without a window manager never sends focus.
    bool focused_ = true;
    bool minimised_ = false;
    // The window's last rectangle while it was neither maximised nor minimised.
    WindowPlace normalPlace_;
    void NoteNormalPlace();
};

} // namespace engine::render::sdl
