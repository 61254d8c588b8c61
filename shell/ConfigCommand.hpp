#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace game {

/// The maintainer command `sudoku config ...`; `args` are the words after "config".
///   encrypt FILE   prints the encrypted text of FILE (a JSON object) for resources/ClientConfig.txt
///   decrypt FILE   prints the plain JSON text of an encrypted configuration file
/// Returns the exit code: 0 done, 1 failed, 2 wrong usage.
int ConfigCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace game
