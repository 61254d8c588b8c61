/*
 * Holds the process-wide facts about the running program: where its data and resources lie, its
 * language, a device id, the quit flag and how links are opened. They sit in one state object that
 * Configure fills; the getters for paths, language and ids first configure it with default
 * settings if nothing else has. Paths and language are settled at that point, while the data
 * folder and the device id are made when first asked for. Quit only raises a flag for others to
 * read.
 */
#include "engine/core/Application.hpp"

#include "engine/core/Log.hpp"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace engine {
namespace {

struct AppState
{
    Application::Settings settings;
    std::filesystem::path dataPath;
    std::filesystem::path resourcesPath;
    std::string systemLanguage;
    std::string deviceId;
    Application::UrlOpener urlOpener;
    bool quit = false;
    bool configured = false;
    bool dataPathFailed = false; // said once; every later use would only repeat it
};

// The state is built on first use, so it is ready even for a call made during static
// initialisation.
AppState& State()
{
    static AppState state;
    return state;
}

bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    if (folder.empty()) {
        return false;
    }
    // Compares whole path components, not text: /a/bc seen from /a/b is ../bc and so outside,
    // though the strings share a prefix. The folder itself counts as inside, and unrelated paths
    // give an empty result.
    auto rel = path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !rel.empty() && *rel.begin() != "..";
}

std::filesystem::path FindOwnResources(const std::string& identifier)
{
    Application::ResourceLayout layout;
    std::error_code ec;
    // If the link cannot be read, the path stays empty and the steps that start from the
    // executable's folder find nothing.
    layout.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    layout.identifier = identifier;
#ifdef SUDOKU_RELATIVE_DATADIR
    layout.relativeData = SUDOKU_RELATIVE_DATADIR;
#endif
#ifdef SUDOKU_INSTALL_DATADIR
    layout.installedData = SUDOKU_INSTALL_DATADIR;
#endif
#ifdef SUDOKU_BUILD_TREE
    layout.buildTree = SUDOKU_BUILD_TREE;
#endif
#ifdef SUDOKU_SOURCE_RESOURCES
    layout.sourceResources = SUDOKU_SOURCE_RESOURCES;
#else
    layout.sourceResources = std::filesystem::current_path(ec) / "resources";
#endif
    return Application::FindResources(layout);
}

void SpawnXdgOpen(const std::string& url)
{
    // An argument vector, never a shell: the URL cannot become a command.
    pid_t pid = 0;
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's output goes to /dev/null so that it does not mix with this program's own.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Warning("OpenURL: xdg-open is not available");
        return;
    }
    // Reap it without blocking the frame: a detached waiter would need a thread,
    // and xdg-open returns quickly, so a non-blocking reap on the next call suffices.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}

} // namespace

// Empty settings fields are filled in from the environment and the executable's location. It may
// be called again: the paths and language are then worked out anew, while an installed URL opener
// stays.
void Application::Configure(const Settings& settings)
{
    auto& s = State();
    s.settings = settings;
    s.dataPath = settings.dataPath.empty() ? DefaultDataPath(settings.identifier) : settings.dataPath;
    s.resourcesPath = settings.resourcesPath.empty() ? FindOwnResources(settings.identifier) : settings.resourcesPath;
    if (!settings.systemLanguage.empty()) {
        s.systemLanguage = settings.systemLanguage;
    } else {
        // The first variable that is set and not empty wins, in the POSIX order of precedence for
        // messages.
        const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
        std::string locale;
        for (const char* var : vars) {
            if (const char* v = std::getenv(var); v && *v) {
                locale = v;
                break;
            }
        }
        s.systemLanguage = LanguageFromLocale(locale);
    }
    // The id is kept in the data folder, which may just have changed, so the next request must
    // read it again.
    s.deviceId.clear();
    s.dataPathFailed = false;
    s.quit = false;
    s.configured = true;
}

namespace {
void EnsureConfigured()
{
    if (!State().configured) {
        Application::Configure({});
    }
}
} // namespace

// Tries the candidates from the most specific to the loosest and returns the first that is a
// directory. The last resort, sourceResources, is returned unchecked, so the result may not exist.
std::filesystem::path Application::FindResources(const ResourceLayout& layout)
{
    std::error_code ec;
    auto exeDir = layout.executable.parent_path();
    if (!exeDir.empty() && !layout.relativeData.empty()) {
        auto beside = (exeDir / layout.relativeData / layout.identifier).lexically_normal();
        if (std::filesystem::is_directory(beside, ec)) {
            return beside;
        }
    }
    // Comes before the installed folder so that a program run from its build tree uses the source
    // resources even when a copy is installed.
    if (IsInside(layout.executable, layout.buildTree) && std::filesystem::is_directory(layout.sourceResources, ec)) {
        return layout.sourceResources;
    }
    if (!layout.installedData.empty()) {
        auto installed = layout.installedData / layout.identifier;
        if (std::filesystem::is_directory(installed, ec)) {
            return installed;
        }
    }
    // Climbs from the executable's folder: for /opt/x/bin it tries /opt/x/bin/resources, then
    // /opt/x/resources, then /opt/resources, and stops short of the root.
    for (auto dir = exeDir; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        if (std::filesystem::is_directory(dir / "resources", ec)) {
            return dir / "resources";
        }
    }
    return layout.sourceResources;
}

std::filesystem::path Application::DefaultDataPath(const std::string& identifier)
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / identifier;
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / identifier;
    }
    return std::filesystem::temp_directory_path() / identifier;
}

// Drops the encoding and modifier, then joins language and region with a hyphen: "pt_BR.UTF-8"
// becomes "pt-BR". An empty, "C" or "POSIX" locale names no language and gives "en".
std::string Application::LanguageFromLocale(const std::string& locale)
{
    std::string base = locale.substr(0, locale.find_first_of(".@"));
    if (base.empty() || base == "C" || base == "POSIX") {
        return "en";
    }
    auto sep = base.find_first_of("_-");
    if (sep == std::string::npos) {
        return base;
    }
    return base.substr(0, sep) + "-" + base.substr(sep + 1);
}

const std::string& Application::Identifier()
{
    EnsureConfigured();
    return State().settings.identifier;
}

const std::filesystem::path& Application::PersistentDataPath()
{
    EnsureConfigured();
    auto& state = State();
    auto& path = state.dataPath;
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) {
        // True only when the folder was newly made, so one that already existed keeps its
        // permissions.
        if (std::filesystem::create_directories(path, ec)) {
            std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec); // the player's alone
        }
        if (ec && !state.dataPathFailed) {
            state.dataPathFailed = true;
            Log::Error("Cannot create the data folder " + path.string() + ": " + ec.message());
        }
    }
    // Returned even when the folder could not be made, so callers must still expect their file
    // operations to fail.
    return path;
}

const std::filesystem::path& Application::ResourcesPath()
{
    EnsureConfigured();
    return State().resourcesPath;
}

std::filesystem::path Application::StreamingAssetsPath() { return ResourcesPath() / "StreamingAssets"; }

Application::ColorScheme Application::PreferredColorScheme() { return State().settings.colorScheme; }

const std::string& Application::SystemLanguage()
{
    EnsureConfigured();
    return State().systemLanguage;
}

// Looks in memory first, then in the file, and only then makes a new id and saves it.
const std::string& Application::DeviceUniqueIdentifier()
{
    EnsureConfigured();
    auto& s = State();
    if (!s.deviceId.empty()) {
        return s.deviceId;
    }
    auto file = PersistentDataPath() / "device-id";
    {
        std::ifstream in(file);
        std::string id;
        // Any other length counts as no id, so a cut-off or empty file is replaced below.
        if (in >> id && id.size() == 32) {
            s.deviceId = id;
            return s.deviceId;
        }
    }
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
        id += hex[rd() % 16];
    }
    std::ofstream out(file, std::ios::trunc);
    out << id << '\n';
    if (!out) {
        Log::Warning("Cannot keep the device id in " + file.string());
    }
    // Kept even if the file could not be written, so the id stays the same until Configure runs
    // again.
    s.deviceId = id;
    return s.deviceId;
}

void Application::SetUrlOpener(UrlOpener opener) { State().urlOpener = std::move(opener); }

void Application::OpenURL(const std::string& url)
{
    // An installed opener replaces both the log line and the launch of xdg-open.
    if (State().urlOpener) {
        State().urlOpener(url);
        return;
    }
    Log::Info("OpenURL: " + url);
    SpawnXdgOpen(url);
}

void Application::Quit() { State().quit = true; }

bool Application::IsQuitRequested() { return State().quit; }

void Application::ResetQuit() { State().quit = false; }

} // namespace engine
