/*
 * Builds one key=value line per event in a local string, then takes a lock just to write it to
 * standard error.
 */
#include "server/Log.hpp"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace server {

namespace {

std::atomic<bool> quiet{false};
std::mutex lineMutex; // handler threads write whole lines

void AppendValue(std::string& line, std::string_view value)
{
    // An empty value is quoted too, so that its key is followed by a visible pair of quotes; a=b
    // needs them because of its equals sign.
    bool plain = !value.empty() && value.find_first_of(" \"=\n\t") == std::string_view::npos;
    if (plain) {
        line += value;
        return;
    }
    line += '"';
    for (char c : value) {
        if (c == '"' || c == '\\') {
            line += '\\';
            line += c;
        } else if (c == '\n') {
            // Written as a backslash and the letter n, so a newline inside a value does not split
            // the record.
            line += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            line += ' ';
        } else {
            line += c;
        }
    }
    line += '"';
}

} // namespace

void LogLine(std::string_view level, std::string_view event,
    std::initializer_list<std::pair<std::string_view, std::string>> fields)
{
    if (quiet) {
        return;
    }
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    // gmtime_r fills the caller's own struct, where gmtime would share one between threads.
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::string line = "time=";
    line += stamp;
    line += " level=";
    line += level;
    line += " event=";
    AppendValue(line, event);
    for (const auto& [key, value] : fields) {
        line += ' ';
        line += key;
        line += '=';
        AppendValue(line, value);
    }
    line += '\n';
    std::lock_guard lock(lineMutex);
    std::fputs(line.c_str(), stderr);
}

void SetLogQuiet(bool value) { quiet = value; }

} // namespace server
