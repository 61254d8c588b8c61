#include "app/Script.hpp"

#include "app/Driver.hpp"

#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>

namespace app {
namespace {

std::string Rest(std::istringstream& in)
{
    std::string rest;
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
        return used == comma;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

int ScriptRunner::Run(std::istream& script, std::ostream& err)
{
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        std::istringstream in(line);
        std::string command;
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
        } else if (command == "wait") {
            double seconds = 0;
            ok = static_cast<bool>(in >> seconds) && seconds >= 0;
            if (ok) {
                driver.Wait(seconds);
            } else {
                why = "wait needs seconds";
            }
        } else if (command == "click") {
            std::string path;
            in >> path;
            ok = driver.Click(path, &why);
        } else if (command == "drag") {
            std::string path, from, to;
            float fx = 0, fy = 0, tx = 0, ty = 0;
            in >> path >> from >> to;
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
            while (in >> mod) {
                mods |= mod == "ctrl" ? engine::ModCtrl : mod == "shift" ? engine::ModShift
                        : mod == "alt" ? engine::ModAlt : 0u;
            }
            engine::Key key = engine::KeyFromName(name);
            ok = key != engine::Key::Unknown;
            if (ok) {
                driver.PressKey(key, mods);
            } else {
                why = "unknown key " + name;
            }
        } else if (command == "type") {
            driver.Type(Rest(in));
        } else if (command == "screenshot") {
            std::string file = Rest(in);
            ok = screenshot && !file.empty() && screenshot(file);
            if (!ok) {
                why = "cannot write screenshot " + file;
            }
        } else if (command == "expect-text") {
            std::string path;
            in >> path;
            std::string expected = Rest(in);
            auto actual = driver.TextOf(path);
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
        if (!ok) {
            err << "script line " << number << ": " << why << '\n';
            return number;
        }
    }
    return 0;
}

} // namespace app
