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
/// and, for a test that drives a real window from outside (xdotool), commands that wait for the
/// game and tell it what they saw on `out`, one line each:
///   wait-for PATH [SECONDS]   "found PATH X Y W H" (the object's rectangle in window pixels)
///   wait-gone PATH [SECONDS]  "gone PATH"
///   wait-paused [SECONDS] | wait-resumed [SECONDS]   "paused" | "resumed" (window focus)
///   print-text PATH           "text PATH TEXT"
///   echo TEXT                 "TEXT"
/// A wait fails the line when its condition still does not hold after SECONDS (30 by default).
/// Blank lines and lines starting with "#" are skipped.
struct ScriptRunner
{
    Driver& driver;
    std::function<bool(const std::string& file)> screenshot; // may be empty
    std::function<bool(const std::string& text)> logContains;
    std::ostream* out = nullptr; // where the waits and prints report; nothing when empty

    /// 0 when every line passed; otherwise the number of the first failing line,
    /// with the reason written to `err`.
    int Run(std::istream& script, std::ostream& err);
};

} // namespace app
