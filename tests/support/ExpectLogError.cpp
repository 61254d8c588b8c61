#include "tests/support/ExpectLogError.hpp"

#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace tests {

// Servers and workers log from their own threads, so claims are looked up under a lock.
struct LogGuardState
{
    std::mutex mutex;
    std::vector<ExpectLogError*> claims;

    static LogGuardState& Get()
    {
        static LogGuardState state;
        return state;
    }

    // The newest claim wins, so a narrow claim inside a broad one counts its own lines.
    bool Claim(std::string_view line)
    {
        std::lock_guard lock(mutex);
        for (auto it = claims.rbegin(); it != claims.rend(); ++it) {
            if (line.find((*it)->fragment_) != std::string_view::npos) {
                ++(*it)->matched_;
                return true;
            }
        }
        return false;
    }
};

ExpectLogError::ExpectLogError(std::string fragment)
    : fragment_(std::move(fragment))
{
    auto& state = LogGuardState::Get();
    std::lock_guard lock(state.mutex);
    state.claims.push_back(this);
}

ExpectLogError::~ExpectLogError()
{
    auto& state = LogGuardState::Get();
    int matched = 0;
    {
        std::lock_guard lock(state.mutex);
        std::erase(state.claims, this);
        matched = matched_;
    }
    EXPECT_GT(matched, 0) << "expected an error line containing \"" << fragment_ << "\"; none was logged";
}

int ExpectLogError::Matched() const
{
    std::lock_guard lock(LogGuardState::Get().mutex);
    return matched_;
}

void InstallLogGuard()
{
    engine::Log::AddSink([](engine::LogLevel level, std::string_view line) {
        if (level != engine::LogLevel::Error || LogGuardState::Get().Claim(line)) {
            return;
        }
        ADD_FAILURE() << "unexpected error logged: " << line;
    });
}

} // namespace tests
