#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace server {

/// One structured log line on standard error: time, level, event and key=value fields
/// (values quoted when they hold spaces). Callers never pass secrets: passwords, tokens
/// and identity numbers have no field of their own and query strings are not logged.
void LogLine(std::string_view level, std::string_view event,
    std::initializer_list<std::pair<std::string_view, std::string>> fields = {});

/// Turns lines off (tests that provoke errors on purpose keep their output short).
void SetLogQuiet(bool quiet);

} // namespace server
