/*
 * Turns the command-line words into an Options value or an error text. A command as the first word
 * selects a mode that picks out --data and passes the other words on untouched; otherwise each
 * option is matched in turn and takes its value, if it has one, from the next word. The first bad
 * option ends the parse, so a caller gets either options or a message, never both. How --script
 * and --window combine is settled after the loop.
 */
#include "app/Options.hpp"

#include <charconv>

namespace app {
namespace {

// The whole text must be a number: "12x", an empty text and a value too large for 64 bits all
// fail. A leading minus is accepted, so callers check the range.
bool ParseInt(const std::string& text, std::int64_t& out)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseSize(const std::string& text, int& w, int& h)
{
    auto x = text.find('x');
    std::int64_t a = 0;
    std::int64_t b = 0;
    // Splits at the first x: "1080x1920" gives 1080 and 1920, while "1080x1920x2" fails because
    // "1920x2" is not a number.
    if (x == std::string::npos || !ParseInt(text.substr(0, x), a) || !ParseInt(text.substr(x + 1), b)) {
        return false;
    }
    // Both limits are themselves allowed. Checking before the casts keeps the narrowing to int
    // exact, and a refused size leaves w and h as they were.
    if (a < 64 || b < 64 || a > 8192 || b > 8192) {
        return false;
    }
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

} // namespace

const char* UsageText()
{
    return "Usage: sudoku [options]\n"
           "       sudoku prefs get|set|list --data DIR [KEY [VALUE]]\n"
           "       sudoku config encrypt FILE\n"
           "       sudoku export FILE [--data DIR]\n"
           "       sudoku import FILE [--yes] [--data DIR]\n"
           "\n"
           "Options:\n"
           "  --headless         run without a window or sound device\n"
           "  --frames N         run N frames, then exit\n"
           "  --data DIR         private data folder (default $XDG_DATA_HOME/<app id>)\n"
           "  --screenshot FILE  render offscreen and write a PNG after the frames\n"
           "  --size WxH         surface size for --headless and --screenshot (default 1080x1920)\n"
           "  --script FILE      run a test script (one command a line) headless\n"
           "  --window           run the --script in a real window, in real time\n"
           "  --version          print the version of the game's configuration\n"
           "  --help             show this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args)
{
    Options options;
    if (!args.empty() && (args[0] == "prefs" || args[0] == "config" || args[0] == "export" || args[0] == "import")) {
        options.mode = Options::Mode::Command;
        // --data may stand anywhere among the command's words.
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (args[i] == "--data") {
                if (i + 1 >= args.size()) {
                    return {std::nullopt, "--data needs a folder"};
                }
                options.dataDir = args[++i];
            } else {
                options.command.push_back(args[i]);
            }
        }
        return {options, {}};
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves the loop's own index on, so the value is not read again as an option. Empty when
        // the option is the last word.
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                return std::nullopt;
            }
            (void)what;
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            // Only the mode is set and parsing goes on, so a bad option later is still an error,
            // and the last of --help and --version wins.
            options.mode = Options::Mode::Help;
        } else if (a == "--version") {
            options.mode = Options::Mode::Version;
        } else if (a == "--headless") {
            options.headless = true;
        } else if (a == "--frames") {
            auto v = value("--frames");
            if (!v || !ParseInt(*v, options.frames) || options.frames < 0) {
                return {std::nullopt, "--frames needs a number of frames"};
            }
        } else if (a == "--data") {
            auto v = value("--data");
            if (!v || v->empty()) {
                return {std::nullopt, "--data needs a folder"};
            }
            options.dataDir = *v;
        } else if (a == "--screenshot") {
            auto v = value("--screenshot");
            if (!v || v->empty()) {
                return {std::nullopt, "--screenshot needs a file name"};
            }
            options.screenshot = *v;
        } else if (a == "--size") {
            auto v = value("--size");
            if (!v || !ParseSize(*v, options.width, options.height)) {
                return {std::nullopt, "--size needs WIDTHxHEIGHT, for example 1080x1920"};
            }
        } else if (a == "--window") {
            options.window = true;
        } else if (a == "--script") {
            auto v = value("--script");
            if (!v || v->empty()) {
                return {std::nullopt, "--script needs a file"};
            }
            options.script = *v;
            options.headless = true;
        } else {
            return {std::nullopt, "unknown option: " + a};
        }
    }
    // Done after the loop so that the order of the two options does not matter: --script sets
    // headless, and --window must clear it even when it came first.
    if (options.window) {
        if (options.script.empty()) {
            return {std::nullopt, "--window goes with --script"};
        }
        options.headless = false;
    }
    return {options, {}};
}

} // namespace app
