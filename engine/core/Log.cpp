/*
 * Sends a log line to stderr, unless that is switched off, and then to the registered sinks in the
 * order they were added. The sinks, the id counter and the stderr switch live in one process-wide
 * state. LogCapture is built on the same mechanism: it adds a sink when made, keeps a copy of the
 * lines that arrive, and removes the sink when it goes.
 */
#include "engine/core/Log.hpp"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct LogState
{
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool stderrEnabled = true;
};

LogState& State()
{
    // Built on first use, so logging also works from the static initialisers of other files.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level)
{
    switch (level) {
    case LogLevel::Info: return "I ";
    case LogLevel::Warning: return "W ";
    case LogLevel::Error: return "E ";
    }
    return "? ";
}

} // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line)
{
    auto& state = State();
    if (state.stderrEnabled) {
        // A string_view need not end in a NUL, so its length is passed as the precision.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
    }
    // Copy so a sink may add or remove sinks while we iterate.
    auto sinks = state.sinks;
    for (auto& [id, sink] : sinks) {
        sink(level, line);
    }
}

int Log::AddSink(Sink sink)
{
    auto& state = State();
    // Ids count up from 1 and are not handed out again, so removing an old id twice cannot hit a
    // newer sink.
    int id = state.nextId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id)
{
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetStderrEnabled(bool enabled) { State().stderrEnabled = enabled; }

// lines_ is declared before sinkId_, so it already exists when the sink is added here.
LogCapture::LogCapture()
    : sinkId_(Log::AddSink([this](LogLevel level, std::string_view line) {
          lines_.push_back({level, std::string(line)});
      }))
{
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

bool LogCapture::Contains(std::string_view fragment) const
{
    for (const auto& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const
{
    for (const auto& line : lines_) {
        if (line.level == level && line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

int LogCapture::Count(LogLevel level) const
{
    int n = 0;
    for (const auto& line : lines_) {
        n += line.level == level ? 1 : 0;
    }
    return n;
}

} // namespace engine
