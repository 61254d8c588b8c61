#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

/// Facts about the running application and the few platform actions it needs.
class Application
{
public:
    using UrlOpener = std::function<void(const std::string&)>;

    [[nodiscard]] static const std::string& Identifier();
    /// The private data folder (created on first use).
    [[nodiscard]] static const std::filesystem::path& PersistentDataPath();
    /// The built-in resource store.
    [[nodiscard]] static const std::filesystem::path& ResourcesPath();
    /// Packaged raw files, read by file URL.
    [[nodiscard]] static std::filesystem::path StreamingAssetsPath();
    /// The system language as "ll" or "ll-RR" from the locale environment ("zh-CN", "en-US", "fr").
    [[nodiscard]] static const std::string& SystemLanguage();
    /// The desktop's light or dark preference, as the program was told at start.
    enum class ColorScheme
    {
        NoPreference,
        Dark,
        Light
    };
    [[nodiscard]] static ColorScheme PreferredColorScheme();
    /// Stable per installation: made once and kept in the data folder.
    [[nodiscard]] static const std::string& DeviceUniqueIdentifier();

    static void OpenURL(const std::string& url);
    /// Replaces the way URLs are opened (tests record them instead).
    static void SetUrlOpener(UrlOpener opener);
    static void Quit();
    [[nodiscard]] static bool IsQuitRequested();

    /// Configuration, set once by the program (or a test) before the runtime runs.
    struct Settings
    {
        std::string identifier = SUDOKU_APP_ID;
        std::filesystem::path dataPath;      // empty: $XDG_DATA_HOME/<identifier>
        std::filesystem::path resourcesPath; // empty: found next to the program
        std::string systemLanguage;          // empty: read from the environment
        ColorScheme colorScheme = ColorScheme::NoPreference;
    };
    static void Configure(const Settings& settings);
    /// The default data folder: $XDG_DATA_HOME/<identifier>, else ~/.local/share/<identifier>.
    [[nodiscard]] static std::filesystem::path DefaultDataPath(const std::string& identifier);
    /// "zh_CN.UTF-8" -> "zh-CN"; "C" or empty -> "en".
    [[nodiscard]] static std::string LanguageFromLocale(const std::string& locale);
    static void ResetQuit();

    /// Where the built-in resources may live, in the order they are tried.
    struct ResourceLayout
    {
        std::filesystem::path executable;     // the running program
        std::filesystem::path relativeData;   // from the program's folder to the data root ("../share")
        std::filesystem::path installedData;  // the data root of the configured prefix ("/usr/share")
        std::filesystem::path buildTree;      // the folder the program was built in
        std::filesystem::path sourceResources; // the source tree's resources
        std::string identifier;
    };
    /// An installed program (moved as a whole or not) uses the copy beside it; a program in its
    /// build tree uses the source tree; otherwise the configured prefix; a "resources" folder above
    /// the program last.
    [[nodiscard]] static std::filesystem::path FindResources(const ResourceLayout& layout);
};

} // namespace engine
