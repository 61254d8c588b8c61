/*
 * Plays a text script against the Driver, one command a line. Run reads a line, takes the first
 * word as the command, and the matching branch acts or checks and leaves its verdict in `ok` and
 * `why`. The code after the branches turns a failure into a message on `err` and the line's number
 * as the result, so the first failing line ends the script. What the waits and prints saw goes to
 * `out` through Say.
 */
#include "app/Script.hpp"

#include "app/Driver.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <istream>
#include <ostream>
#include <sstream>

namespace app {
namespace {

std::string Rest(std::istringstream& in)
{
    std::string rest;
    // Blanks inside the text are kept, those around it are not: "type  a b \r" types "a b". With
    // nothing left on the line both reads leave `rest` empty.
    std::getline(in >> std::ws, rest);
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' ')) {
        rest.pop_back();
    }
    return rest;
}

bool ParsePoint(const std::string& text, float& x, float& y)
{
    auto comma = text.find(',');
    if (comma == std::string::npos) {
        return false;
    }
    try {
        std::size_t used = 0;
        x = std::stof(text.substr(0, comma), &used);
        y = std::stof(text.substr(comma + 1));
        // stof stops at the first character it cannot use, so the count shows whether the whole x
        // part was a number: "0.5,1" uses 3 of 3, while "1x,2" uses 1 of 2 and fails. No number at
        // all, or one too large for a float, throws and ends in false.
        return used == comma;
    } catch (const std::exception&) {
        return false;
    }
}

// A script is text: a control byte (other than a tab or the CR of a CRLF line end) means the
// file is something else, and echoing it back would only garble the terminal.
std::optional<std::size_t> ControlByteAt(const std::string& line)
{
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Unsigned, because a UTF-8 byte of 0x80 or more would be negative in a signed char and
        // pass for a control byte.
        auto c = static_cast<unsigned char>(line[i]);
        bool lineEnd = c == '\r' && i + 1 == line.size();
        if ((c < 0x20 && c != '\t' && !lineEnd) || c == 0x7f) {
            return i;
        }
    }
    return std::nullopt;
}

std::string Seconds(double seconds)
{
    std::ostringstream text;
    text << seconds << " s";
    return text.str();
}

// A wait of `seconds` that the driver takes: from nothing up to a day.
bool WaitableSeconds(double seconds) { return std::isfinite(seconds) && seconds >= 0 && seconds <= Driver::MaxWaitSeconds; }

// The optional time limit of a wait command.
bool ParseLimit(std::istringstream& in, double& seconds)
{
    constexpr double kDefaultLimit = 30;
    // Set before the read, so a missing word keeps the default; a word that is there must be
    // valid.
    seconds = kDefaultLimit;
    std::string word;
    if (!(in >> word)) {
        return true;
    }
    try {
        std::size_t used = 0;
        seconds = std::stod(word, &used);
        // The whole word must be a number, so "5s" fails. stod also accepts "nan" and "inf", which
        // WaitableSeconds turns away.
        return used == word.size() && WaitableSeconds(seconds);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

int ScriptRunner::Run(std::istream& script, std::ostream& err)
{
    auto Say = [this](const std::string& line) {
        if (out) {
            *out << line << std::endl; // a test reading the pipe acts on each line as it comes
        }
    };
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        if (auto at = ControlByteAt(line)) {
            char code[8];
            std::snprintf(code, sizeof code, "0x%02x", static_cast<unsigned char>(line[*at]));
            err << "script line " << number << ": not a line of text (control byte " << code << " at column "
                << *at + 1 << ")\n";
            return number;
        }
        std::istringstream in(line);
        std::string command;
        // A blank line gives no word; it still counts in `number`, so reports match the script's
        // own line numbers.
        if (!(in >> command) || command.starts_with("#")) {
            continue;
        }
        std::string why;
        bool ok = true;
        if (command == "frames") {
            int n = 0;
            ok = static_cast<bool>(in >> n) && n >= 0;
            if (ok) {
                driver.Frames(n);
            } else {
                why = "frames needs a count";
            }
        } else if (command == "wait" || command == "idle") {
            double seconds = 0;
            ok = static_cast<bool>(in >> seconds) && WaitableSeconds(seconds);
            if (!ok) {
                why = command + " needs seconds from 0 to " + std::to_string(static_cast<int>(Driver::MaxWaitSeconds));
            } else if (command == "wait") {
                driver.Wait(seconds);
            } else {
                driver.Idle(seconds);
            }
        } else if (command == "click") {
            std::string path;
            in >> path;
            ok = driver.Click(path, &why);
        } else if (command == "drag") {
            std::string path, from, to;
            float fx = 0, fy = 0, tx = 0, ty = 0;
            in >> path >> from >> to;
            // Missing words leave `from` or `to` empty, and ParsePoint refuses text without a
            // comma, so this test covers them too.
            ok = ParsePoint(from, fx, fy) && ParsePoint(to, tx, ty);
            if (!ok) {
                why = "drag needs PATH FX,FY TX,TY";
            } else {
                ok = driver.Drag(path, fx, fy, tx, ty, &why);
            }
        } else if (command == "key") {
            std::string name, mod;
            in >> name;
            unsigned mods = engine::ModNone;
            while (ok && in >> mod) {
                unsigned bit = mod == "ctrl" ? engine::ModCtrl : mod == "shift" ? engine::ModShift
                               : mod == "alt" ? engine::ModAlt : 0u;
                // A zero bit marks an unknown word and stops the loop. Order and repeats of the
                // known ones do not matter, since the bits are OR-ed.
                ok = bit != 0;
                mods |= bit;
                if (!ok) {
                    why = "unknown key modifier " + mod + " (ctrl, shift or alt)";
                }
            }
            engine::Key key = engine::KeyFromName(name);
            // Testing `ok` first keeps the message about a bad modifier.
            if (ok && key == engine::Key::Unknown) {
                ok = false;
                why = "unknown key " + name;
            }
            if (ok) {
                driver.PressKey(key, mods);
            }
        } else if (command == "type") {
            driver.Type(Rest(in));
        } else if (command == "screenshot") {
            std::string file = Rest(in);
            // Calling an empty std::function throws, so an unset callback fails the line before it
            // is called.
            ok = screenshot && !file.empty() && screenshot(file);
            if (!ok) {
                why = "cannot write screenshot " + file;
            }
        } else if (command == "expect-text") {
            std::string path;
            in >> path;
            std::string expected = Rest(in);
            auto actual = driver.TextOf(path);
            // Having no text at all fails even when the expected text is empty.
            ok = actual && *actual == expected;
            if (!ok) {
                why = path + ": expected text \"" + expected + "\", found " +
                      (actual ? "\"" + *actual + "\"" : std::string("no text"));
            }
        } else if (command == "expect-exists" || command == "expect-missing") {
            std::string path;
            in >> path;
            bool exists = driver.Find(path) != nullptr;
            ok = exists == (command == "expect-exists");
            if (!ok) {
                why = path + (exists ? ": is there" : ": is not there");
            }
        } else if (command == "wait-for" || command == "wait-gone") {
            std::string path;
            double limit = 0;
            const bool appear = command == "wait-for";
            in >> path;
            ok = !path.empty() && ParseLimit(in, limit);
            if (!ok) {
                // The same condition serves both commands: for wait-gone `appear` is false, so it
                // holds once Find returns nullptr.
                why = command + " needs PATH [SECONDS]";
            } else if (!driver.WaitUntil([&] { return (driver.Find(path) != nullptr) == appear; }, limit)) {
                ok = false;
                why = path + (appear ? ": not there" : ": still there") + " after " + Seconds(limit);
            } else if (!appear) {
                Say("gone " + path);
            } else if (auto bounds = driver.BoundsOf(path)) {
                // Rounded to whole pixels: an x of 10.5 is printed as 11. An object without bounds
                // is reported by its path alone, so a reader must expect both forms.
                Say("found " + path + " " + std::to_string(std::lround(bounds->x)) + " " +
                    std::to_string(std::lround(bounds->y)) + " " + std::to_string(std::lround(bounds->width)) + " " +
                    std::to_string(std::lround(bounds->height)));
            } else {
                Say("found " + path);
            }
        } else if (command == "wait-paused" || command == "wait-resumed") {
            double limit = 0;
            const bool paused = command == "wait-paused";
            ok = ParseLimit(in, limit);
            if (!ok) {
                why = command + " needs [SECONDS]";
            } else if (!driver.WaitUntil([&] { return driver.ApplicationPaused() == paused; }, limit)) {
                ok = false;
                why = std::string(paused ? "not paused" : "still paused") + " after " + Seconds(limit);
            } else {
                Say(paused ? "paused" : "resumed");
            }
        } else if (command == "print-text") {
            std::string path;
            in >> path;
            auto text = driver.TextOf(path);
            ok = text.has_value();
            if (ok) {
                Say("text " + path + " " + *text);
            } else {
                why = path + ": no text";
            }
        } else if (command == "echo") {
            Say(Rest(in));
        } else if (command == "expect-log") {
            std::string text = Rest(in);
            ok = logContains && logContains(text);
            if (!ok) {
                why = "the log has no line with \"" + text + "\"";
            }
        } else {
            ok = false;
            why = "unknown command " + command;
        }
        // A command that passed still fails its line once the game was asked to quit, the last
        // line included; a command's own failure keeps its reason.
        if (ok && driver.Stopped()) {
            ok = false;
            why = "stopped: the game was asked to quit";
        }
        if (!ok) {
            err << "script line " << number << ": " << why << '\n';
            return number;
        }
    }
    // getline ends the loop at the end of the file and on a read error alike; only bad() tells
    // them apart. `number` counts lines that were read, so the failing one is the next.
    if (script.bad()) {
        err << "script line " << number + 1 << ": cannot be read\n";
        return number + 1;
    }
    return 0;
}

} // namespace app
