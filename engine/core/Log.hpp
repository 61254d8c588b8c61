#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel
{
    Info,
    Warning,
    Error,
};

/// The platform log: UTF-8 lines at three levels, to stderr and any added sinks.
class Log
{
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    /// Sinks get every line after stderr. The returned id removes the sink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    /// Tests keep stderr quiet; lines still reach the sinks.
    static void SetStderrEnabled(bool enabled);
};

/// Collects log lines while alive; for tests.
class LogCapture
{
public:
    struct Line
    {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete; // the sink captures `this`
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<Line>& Lines() const { return lines_; }
    [[nodiscard]] bool Contains(std::string_view fragment) const;
    [[nodiscard]] bool Contains(LogLevel level, std::string_view fragment) const;
    [[nodiscard]] int Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    int sinkId_;
};

} // namespace engine
