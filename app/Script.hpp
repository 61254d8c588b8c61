#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace app {

class Driver;

/// Runs a driver script, one command a line:
///   frames N | wait SECONDS | click PATH | drag PATH FX,FY TX,TY | key NAME [ctrl] [shift] [alt]
///   type TEXT | screenshot FILE | expect-text PATH TEXT | expect-exists PATH | expect-missing PATH
///   expect-log TEXT
/// Blank lines and lines starting with "#" are skipped.
struct ScriptRunner
{
    Driver& driver;
    std::function<bool(const std::string& file)> screenshot; // may be empty
    std::function<bool(const std::string& text)> logContains;

    /// 0 when every line passed; otherwise the number of the first failing line,
    /// with the reason written to `err`.
    int Run(std::istream& script, std::ostream& err);
};

} // namespace app
