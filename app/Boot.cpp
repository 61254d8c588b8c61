#include "app/ColorScheme.hpp"
#include "app/Boot.hpp"

#include "app/Driver.hpp"
#include "app/Script.hpp"
#include "engine/audio/AudioDriver.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/MainLoop.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/Backend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/UiScene.hpp"
#include "framework/security/PrefsTool.hpp"
#include "host/desktop/DesktopHost.hpp"
#include "screens/RegisterScreens.hpp"
#include "services/ads/RegisterAdComponents.hpp"
#include "services/analytics/StatEvent.hpp"
#include "shell/ConfigCommand.hpp"
#include "shell/MenuScene.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace app {
namespace {

bool HasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

engine::render::BackendKind ChooseBackend(const Options& options)
{
    using engine::render::BackendKind;
    if (!options.screenshot.empty() || !options.script.empty()) {
        return BackendKind::Offscreen; // pictures without a display
    }
    return options.headless ? BackendKind::None : BackendKind::Sdl;
}

} // namespace

int RunGame(const Options& options)
{
    auto kind = ChooseBackend(options);
    if (kind == engine::render::BackendKind::Sdl && !HasDisplay()) {
        std::fprintf(stderr,
                     "sudoku: no display found (DISPLAY is not set); run with --headless to play without a window\n");
        return 1;
    }
    // Only a real window follows the desktop's light or dark preference; pictures and scripts
    // stay the same wherever they run.
    const auto scheme = kind == engine::render::BackendKind::Sdl ? ReadDesktopColorScheme()
                                                                  : engine::Application::ColorScheme::NoPreference;
    engine::Application::Configure({.dataPath = options.dataDir, .colorScheme = scheme});
    engine::AudioDriver::Init(kind != engine::render::BackendKind::Sdl);
    engine::Runtime runtime;
    const auto& dataPath = engine::Application::PersistentDataPath();
    engine::Log::Info("Data folder: " + dataPath.string());
    engine::Prefs::Open(dataPath / engine::Prefs::FileName);

    // A window opens at half the reference size; pictures use the size asked for.
    engine::render::BackendOptions surface;
    surface.title = "Calm Grid Sudoku";
    bool sized = options.width != 1080 || options.height != 1920;
    surface.width = kind == engine::render::BackendKind::Sdl && !sized ? 540 : options.width;
    surface.height = kind == engine::render::BackendKind::Sdl && !sized ? 960 : options.height;
    auto backend = engine::render::CreateBackend(kind, surface);
    if (!backend) {
        std::fprintf(stderr, "sudoku: cannot open the %s backend\n", engine::render::BackendName(kind));
        engine::Prefs::Close();
        return 1;
    }
    engine::render::RenderSystem renderer(*backend, [](engine::render::Renderer& r) { engine::UiScene::Draw(r); });

    desktop::DesktopHost::Register();
    game::RegisterScreens();
    game::RegisterAdComponents();
    game::StatEvent::Install();
    game::RegisterMenuScene();
    runtime.Scenes().LoadSceneNow(game::MenuScene::Name);

    int code = 0;
    if (!options.script.empty()) {
        std::ifstream script(options.script);
        if (!script) {
            std::fprintf(stderr, "sudoku: cannot read the script %s\n", options.script.c_str());
            code = 2;
        } else {
            engine::LogCapture log;
            Driver driver(runtime);
            ScriptRunner runner{driver,
                                [](const std::string& file) { return engine::render::SaveScreenshot(file); },
                                [&log](const std::string& text) { return log.Contains(text); }};
            code = runner.Run(script, std::cerr) == 0 ? 0 : 1;
        }
    } else {
        engine::MainLoop loop(runtime);
        engine::MainLoop::Options loopOptions;
        loopOptions.fixedStep = kind != engine::render::BackendKind::Sdl;
        loopOptions.maxFrames = options.frames;
        if (!options.screenshot.empty() && loopOptions.maxFrames == 0) {
            loopOptions.maxFrames = 90; // long enough for the opening animations to settle
        }
        loop.Run(loopOptions);
        if (!options.screenshot.empty() && !engine::render::SaveScreenshot(options.screenshot)) {
            code = 1;
        }
    }
    runtime.Scenes().DestroyAll();
    engine::Prefs::Close();
    engine::AudioDriver::Shutdown();
    return code;
}

int RunCommand(const Options& options)
{
    engine::Application::Configure({.dataPath = options.dataDir});
    const auto& words = options.command;
    std::vector<std::string> rest(words.begin() + 1, words.end());
    if (words[0] == "prefs") {
        if (!options.dataDir.empty()) {
            rest.push_back("--data");
            rest.push_back(options.dataDir.string());
        }
        return fw::PrefsTool::Run(rest, std::cout, std::cerr);
    }
    if (words[0] == "config") {
        return game::ConfigCommand(rest, std::cout, std::cerr);
    }
    std::fprintf(stderr, "sudoku: unknown command: %s\n", words[0].c_str());
    return 2;
}

} // namespace app
