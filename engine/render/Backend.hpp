#pragma once

#include "engine/core/Wakeup.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/WindowPlace.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::render {

enum class BackendKind
{
    Sdl,       // a real window
    Offscreen, // software rendering into memory, PNG screenshots, no display
    None,      // no drawing at all (tests)
};

struct BackendOptions
{
    int width = 540;  // window size in points (sdl) or surface size in pixels (others)
    int height = 960;
    std::string title = "Sudoku";
    bool resizable = true;
    bool highDpi = true;
    /// A window: size and place come from the screens (and `keptPlace`), not width and height.
    bool fitToScreen = false;
    /// Where the window was when the game last closed.
    std::optional<WindowPlace> keptPlace;
};

/// A platform surface with its renderer: polls events into the runtime's input and presents frames.
class Backend
{
public:
    virtual ~Backend() = default;

    /// A window's place now (its normal rectangle when maximised), to keep for the next run;
    /// nothing for surfaces that are not windows.
    [[nodiscard]] virtual std::optional<WindowPlace> Place() const { return std::nullopt; }
    [[nodiscard]] virtual BackendKind kind() const = 0;
    [[nodiscard]] virtual Renderer& renderer() = 0;
    /// Moves platform events into Runtime::Current().InputState(); reports quit and resize.
    virtual void PollEvents() = 0;
    /// Blocks until a platform event is queued or `seconds` pass (an idle main loop).
    virtual void WaitEvents(double seconds);
    /// Any thread: ends a WaitEvents under way (or the next one) at once.
    virtual void Wake();
    /// Shows the finished frame (a window swap; nothing for the others).
    virtual void Present() = 0;
    /// Writes the last drawn frame as a PNG. False (and a log line) when it cannot.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
    /// The last drawn frame as RGBA8, row by row; false when the backend keeps no pixels.
    virtual bool ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba)
    {
        (void)width;
        (void)height;
        (void)rgba;
        return false;
    }
    /// True when the platform lost the picture (window exposed) and the frame must be redrawn.
    virtual bool TakeExposed() { return false; }
    /// Brings the window in front of the others where the platform lets it (a second start of
    /// the game asks for this); nothing for the surfaces without a window.
    virtual void Raise() {}
    /// Whether a presented frame's pixels are still there to draw over in the next one, so
    /// that only what changed needs drawing.
    [[nodiscard]] virtual bool KeepsPicture() const { return true; }

private:
    Wakeup wakeup_; // the wait of the surfaces without platform events
};

/// Makes a backend; null (and a log line) when the platform refuses (no display for sdl).
/// The backend reports its surface size to engine::Screen.
[[nodiscard]] std::unique_ptr<Backend> CreateBackend(BackendKind kind, const BackendOptions& options = {});

/// "sdl", "offscreen", "none".
[[nodiscard]] const char* BackendName(BackendKind kind);
[[nodiscard]] bool BackendFromName(std::string_view name, BackendKind& kind);

} // namespace engine::render
