#pragma once

#include <string>

namespace tests {

/// Claims the error lines a test provokes on purpose. Every test runs under a guard that fails it
/// for an error line nobody claimed; while this object lives, error lines containing `fragment`
/// are claimed instead. It fails the test when it dies without having claimed a line, so a claim
/// cannot outlive the fault it was written for.
class ExpectLogError
{
public:
    explicit ExpectLogError(std::string fragment);
    ~ExpectLogError();
    ExpectLogError(const ExpectLogError&) = delete; // the guard holds its address
    ExpectLogError& operator=(const ExpectLogError&) = delete;

    /// How many error lines this claim took so far.
    [[nodiscard]] int Matched() const;

private:
    friend struct LogGuardState;
    std::string fragment_;
    int matched_ = 0;
};

/// Installs the guard over the engine log for the whole test program (the test main calls it).
void InstallLogGuard();

} // namespace tests
