/*
 * Reads the command line and hands over to one mode: help, version, a command, or the game when
 * none of these was asked for.
 */
#include "app/Boot.hpp"
#include "app/Options.hpp"

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

int main(int argc, char** argv)
{
    // The data folder and everything the game writes in it are the player's alone.
    ::umask(077);
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = app::ParseOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "sudoku: %s\n%s", parsed.error.c_str(), app::UsageText());
        // Wrong usage goes to stderr and exits with 2; help that was asked for goes to stdout and
        // exits with 0.
        return 2;
    }
    const app::Options& options = *parsed.options;
    if (options.mode == app::Options::Mode::Help) {
        std::fputs(app::UsageText(), stdout);
        return 0;
    }
    if (options.mode == app::Options::Mode::Version) {
        return app::PrintVersion(options);
    }
    if (options.mode == app::Options::Mode::Command) {
        return app::RunCommand(options);
    }
    return app::RunGame(options);
}
