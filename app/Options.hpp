#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// What the command line asked for.
struct Options
{
    enum class Mode
    {
        Play,    // a window, or headless with --headless
        Help,
        Version, // the version of the client configuration
        Command, // a maintainer command: the words after the program name
    };
    Mode mode = Mode::Play;
    bool headless = false;
    std::int64_t frames = 0; // 0: until quit
    std::filesystem::path dataDir;
    std::filesystem::path screenshot;
    int width = 1080;
    int height = 1920;
    std::filesystem::path script;
    /// --window: the script runs in a real window (at the wall clock's pace) instead of offscreen.
    bool window = false;
    std::vector<std::string> command; // for Mode::Command, e.g. {"prefs", "get", "lang"}
};

struct ParseResult
{
    std::optional<Options> options;
    std::string error; // set when options is empty
};

ParseResult ParseOptions(const std::vector<std::string>& args);
const char* UsageText();

} // namespace app
