#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tests {

/// The real back-end program on a free loopback port with a data folder of its own, for
/// tests that talk to it. Killed (if still running) and its folder removed on destruction.
class ServerProcess
{
public:
    ServerProcess();
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete; // owns a child process
    ServerProcess& operator=(const ServerProcess&) = delete;

    /// Starts it (fast password hashes); the port, or 0 when it did not come up within 10 s.
    int Start(const std::vector<std::string>& extra = {});
    /// SIGTERM and wait (up to 10 s); the exit code, or -1 when it did not end.
    int Stop();
    /// SIGKILL, as a crash or a pulled plug would.
    void Kill();
    /// Runs an admin command on the data folder; its standard output (and error with `withErrors`).
    std::string Admin(const std::string& arguments, bool withErrors = false) const;
    /// "http://127.0.0.1:<port>".
    [[nodiscard]] std::string BaseURL() const;
    [[nodiscard]] int Port() const { return port_; }
    [[nodiscard]] const std::filesystem::path& Folder() const { return dir_; }
    [[nodiscard]] std::filesystem::path DataFolder() const { return dir_ / "data"; }
    [[nodiscard]] static std::string Binary();

private:
    int WaitExit();

    std::filesystem::path dir_;
    pid_t pid_ = 0;
    int port_ = 0;
};

} // namespace tests
