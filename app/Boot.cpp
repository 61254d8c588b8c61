#include "app/Boot.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/MainLoop.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/prefs/Prefs.hpp"

#include <cstdio>
#include <cstdlib>

namespace app {
namespace {

bool HasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

} // namespace

int RunGame(const Options& options)
{
    bool offscreen = !options.screenshot.empty();
    if (!options.headless && !offscreen && !HasDisplay()) {
        std::fprintf(stderr, "sudoku: no display found (DISPLAY is not set); run with --headless to play without a window\n");
        return 1;
    }
    engine::Application::Configure({.dataPath = options.dataDir});
    engine::Runtime runtime;
    const auto& dataPath = engine::Application::PersistentDataPath();
    engine::Log::Info("Data folder: " + dataPath.string());
    engine::Prefs::Open(dataPath / engine::Prefs::FileName);

    engine::MainLoop loop(runtime);
    engine::MainLoop::Options loopOptions;
    loopOptions.fixedStep = options.headless || offscreen;
    loopOptions.maxFrames = options.frames;
    loop.Run(loopOptions);
    engine::Prefs::Close();
    return 0;
}

int RunCommand(const Options& options)
{
    std::fprintf(stderr, "sudoku: unknown command: %s\n", options.command.empty() ? "" : options.command[0].c_str());
    return 2;
}

} // namespace app
