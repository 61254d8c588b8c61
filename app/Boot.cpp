#include "app/ColorScheme.hpp"
#include "app/Boot.hpp"

#include "app/Driver.hpp"
#include "app/PortalFileChooser.hpp"
#include "app/Script.hpp"
#include "app/Signals.hpp"
#include "engine/audio/AudioDriver.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/InstanceLock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/MainLoop.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/host/HostRegistry.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/Backend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/UiScene.hpp"
#include "framework/security/PrefsTool.hpp"
#include "host/desktop/DesktopHost.hpp"
#include "play/PlayHooks.hpp"
#include "screens/GameHooks.hpp"
#include "screens/RegisterScreens.hpp"
#include "screens/settings/StoreTransfer.hpp"
#include "services/ads/RegisterAdComponents.hpp"
#include "services/analytics/StatEvent.hpp"
#include "shell/ClientConfig.hpp"
#include "shell/ConfigCommand.hpp"
#include "shell/MenuScene.hpp"
#include "startup/MenuStart.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <unistd.h>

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
    if (options.window) {
        return BackendKind::Sdl; // a script against a real window
    }
    if (!options.screenshot.empty() || !options.script.empty()) {
        return BackendKind::Offscreen; // pictures without a display
    }
    return options.headless ? BackendKind::None : BackendKind::Sdl;
}

// The plain preference that keeps the window's place between runs.
constexpr const char* kWindowPlaceKey = "WindowPlace";

// What start-up cannot do without: the screens, the English texts and the key records.
constexpr const char* kRequiredResources[] = {"UI/HallBoard.json", "UI/GameBoard.json", "en/ScriptText.json",
                                              "AESKey.json", "DESKey.json"};

// The first required resource that is not a file, or nothing when all are there.
std::optional<std::string> MissingResource(const std::filesystem::path& root)
{
    for (const char* name : kRequiredResources) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(root / name, error)) {
            return name;
        }
    }
    return std::nullopt;
}

// The holder of the lock is asked to come forward only when it is this same program: a pid
// read from the file a moment before its holder rewrote it could name anything.
bool IsThisProgram(pid_t pid)
{
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    auto other = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
    return !ec && self == other;
}

int TransferCommand(const std::string& verb, const std::vector<std::string>& words, const Options& options)
{
    const bool importing = verb == "import";
    bool yes = false;
    std::vector<std::string> files;
    for (const auto& word : words) {
        if (importing && word == "--yes") {
            yes = true;
        } else {
            files.push_back(word);
        }
    }
    if (files.size() != 1 || files[0].empty() || files[0].starts_with("--")) {
        std::fprintf(stderr, importing ? "usage: sudoku import FILE [--yes] [--data DIR]\n"
                                       : "usage: sudoku export FILE [--data DIR]\n");
        return 2;
    }
    const std::filesystem::path folder =
        options.dataDir.empty() ? engine::Application::PersistentDataPath() : options.dataDir;
    if (!importing) {
        return game::StoreTransfer::ExportCommand(folder, files[0], std::cout, std::cerr);
    }
    return game::StoreTransfer::ImportCommand(folder, files[0], yes, ::isatty(STDIN_FILENO) != 0, std::cin, std::cout,
                                              std::cerr);
}

} // namespace

int RunGame(const Options& options)
{
    Signals::Install();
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
    if (auto missing = MissingResource(engine::Application::ResourcesPath())) {
        std::fprintf(stderr, "sudoku: the resources folder %s is missing or incomplete (no %s); reinstall the game\n",
                     engine::Application::ResourcesPath().c_str(), missing->c_str());
        return 1;
    }
    const auto& dataPath = engine::Application::PersistentDataPath();
    // One copy per data folder: a second one would write the same store under the first.
    engine::InstanceLock::Refusal refusal;
    std::optional<engine::InstanceLock> instance = engine::InstanceLock::Acquire(dataPath, &refusal);
    if (!instance && refusal.holder != 0) {
        std::fprintf(stderr, "sudoku: the game is already running with the data folder %s (process %d)\n",
                     dataPath.c_str(), static_cast<int>(refusal.holder));
        if (IsThisProgram(refusal.holder)) {
            ::kill(refusal.holder, SIGUSR1);
        }
        return 1;
    }
    if (!instance) {
        std::fprintf(stderr, "sudoku: the data folder %s cannot be used (%s); progress will not be kept\n",
                     dataPath.c_str(), refusal.reason.c_str());
    }
    engine::AudioDriver::Init(kind != engine::render::BackendKind::Sdl);
    engine::Runtime runtime;
    engine::Log::Info("Data folder: " + dataPath.string());
    engine::Prefs::Open(instance ? dataPath / engine::Prefs::FileName : std::filesystem::path(":memory:"));
    engine::Prefs::InstallRetry(runtime);

    // A window opens where it was last closed, or fitted to the screen; pictures, and a window
    // given --size, use the size asked for.
    engine::render::BackendOptions surface;
    surface.title = "Calm Grid Sudoku";
    bool sized = options.width != 1080 || options.height != 1920;
    surface.width = options.width;
    surface.height = options.height;
    surface.fitToScreen = kind == engine::render::BackendKind::Sdl && !sized;
    if (surface.fitToScreen) {
        surface.keptPlace =
            engine::render::WindowPlace::FromText(engine::Prefs::Current().GetString(kWindowPlaceKey));
    }
    auto backend = engine::render::CreateBackend(kind, surface);
    if (!backend) {
        std::fprintf(stderr, "sudoku: cannot open the %s backend\n", engine::render::BackendName(kind));
        engine::Prefs::Close();
        return 1;
    }
    Signals::Install(); // again: SDL has put in handlers of its own that only the window reads
    Signals::InstallFrameSystem(runtime, backend.get());
    engine::render::RenderSystem renderer(*backend, [](engine::render::Renderer& r) { engine::UiScene::Draw(r); });
    renderer.SetChangeDrawer(engine::UiScene::MakeChangeDrawer());

    desktop::DesktopHost::Register();
    // Export and import ask the desktop's file chooser in a real window; pictures and scripts
    // keep to the fixed file in the data folder.
    std::optional<PortalFileChooser> chooser;
    if (kind == engine::render::BackendKind::Sdl) {
        chooser.emplace(engine::HostRegistry::Current());
        runtime.Provide<game::FileChooser>(*chooser);
    }
    game::PlayHooks::Install(std::make_unique<game::GameHooks>());
    game::RegisterScreens();
    game::RegisterAdComponents();
    game::RegisterMenuScene();
    runtime.Scenes().LoadSceneNow(game::MenuScene::Name);

    int code = 0;
    if (!options.script.empty()) {
        std::error_code error;
        bool regular = std::filesystem::is_regular_file(options.script, error);
        std::ifstream script;
        if (regular) {
            script.open(options.script, std::ios::binary);
        }
        if (!regular || !script) {
            std::fprintf(stderr, "sudoku: cannot read the script %s: %s\n", options.script.c_str(),
                         !regular && !error && std::filesystem::exists(options.script, error) ? "not a regular file"
                                                                                               : "no such file or no access");
            code = 2;
        } else {
            engine::LogCapture log;
            Driver driver(runtime);
            driver.SetRealTime(kind == engine::render::BackendKind::Sdl);
            ScriptRunner runner{driver,
                                [](const std::string& file) { return engine::render::SaveScreenshot(file); },
                                [&log](const std::string& text) { return log.Contains(text); }, &std::cout};
            code = runner.Run(script, std::cerr) == 0 ? 0 : 1;
        }
    } else {
        engine::MainLoop loop(runtime);
        engine::MainLoop::Options loopOptions;
        loopOptions.maxFrames = options.frames;
        if (!options.screenshot.empty() && loopOptions.maxFrames == 0) {
            loopOptions.maxFrames = 90; // long enough for the opening animations to settle
        }
        // Counted frames run back to back at a fixed step; an open-ended run keeps real time and
        // sleeps to the frame cap, window or not.
        loopOptions.fixedStep = kind != engine::render::BackendKind::Sdl && loopOptions.maxFrames != 0;
        if (loopOptions.maxFrames != 0) {
            // A counted run in a window (a demo, a test) keeps its frames coming: idling up to a
            // second a frame would make 120 frames last two minutes.
            loopOptions.idleTick = 0;
        }
        loop.Run(loopOptions);
        if (!options.screenshot.empty() && !engine::render::SaveScreenshot(options.screenshot)) {
            code = 1;
        }
    }
    if (engine::Application::IsQuitRequested()) {
        // Closed (window or signal): the game keeps what it holds in memory, as when a phone
        // sends it to the background.
        runtime.SendApplicationPause(true);
    }
    if (surface.fitToScreen) {
        if (auto place = backend->Place()) {
            engine::Prefs::Current().SetString(kWindowPlaceKey, place->ToText());
        }
    }
    runtime.Scenes().DestroyAll();
    runtime.Withdraw<game::FileChooser>();
    chooser.reset();
    engine::Prefs::Close();
    engine::AudioDriver::Shutdown();
    return code;
}

int PrintVersion(const Options& options)
{
    // The same configuration the game reads, so a patched or replaced file shows its own version.
    engine::Application::Configure({.dataPath = options.dataDir});
    engine::Runtime runtime; // resources load through it
    auto config = game::ClientConfig::Load();
    if (!config->Version || config->Version->empty()) {
        std::fprintf(stderr, "sudoku: the client configuration under %s holds no version\n",
                     engine::Application::ResourcesPath().c_str());
        return 1;
    }
    std::printf("sudoku %s\n", config->Version->c_str());
    return 0;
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
    if (words[0] == "export" || words[0] == "import") {
        return TransferCommand(words[0], rest, options);
    }
    std::fprintf(stderr, "sudoku: unknown command: %s\n", words[0].c_str());
    return 2;
}

} // namespace app
