#pragma once

#include "app/Options.hpp"

namespace app {

/// Sets up the engine and the game and runs the main loop. Returns the exit code.
int RunGame(const Options& options);

/// Prints "sudoku VERSION" from the client configuration the game would load. Returns the exit code.
int PrintVersion(const Options& options);

/// Maintainer commands (`prefs`, `config`). Returns the exit code.
int RunCommand(const Options& options);

} // namespace app
