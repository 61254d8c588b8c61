#pragma once

namespace engine {
class Runtime;
namespace render {
class Backend;
}
} // namespace engine

namespace app {

/// The process's signals: SIGTERM and SIGINT end any run (window, headless or script) at the
/// next frame, the same way as closing the window; SIGUSR1 (sent by a second start of the
/// game) brings the window forward. Signal state is the process's own, so it lives here and
/// nowhere else.
class Signals
{
public:
    /// Installs the handlers; call again after SDL has started, which puts in its own.
    static void Install();
    /// A frame system that turns the signals into a quit request or a raised window.
    static int InstallFrameSystem(engine::Runtime& runtime, engine::render::Backend* backend);
    /// The signal that asked to quit (SIGTERM or SIGINT), or 0.
    [[nodiscard]] static int QuitSignal();
};

} // namespace app
