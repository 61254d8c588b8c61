/*
 * Runs the server program as a child process for tests, each instance in its own temporary folder.
 * `Start` launches it and learns its port from a file the server writes; `Stop` and `Kill` end it
 * and clear the process id. Folder and port outlive the child, so a later `Start` resumes on the
 * same data and address.
 */
#include "tests/support/ServerProcess.hpp"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tests {

namespace fs = std::filesystem;

ServerProcess::ServerProcess()
{
    std::random_device seed;
    dir_ = fs::temp_directory_path() / ("sudoku-server-process-" + std::to_string(seed()) + std::to_string(seed()));
    fs::create_directories(dir_);
}

ServerProcess::~ServerProcess()
{
    // The child must be gone before its folder is removed, or it could still write there.
    Kill();
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

std::string ServerProcess::Binary() { return SUDOKU_SERVER_BIN; }

int ServerProcess::Start(const std::vector<std::string>& extra)
{
    fs::path portFile = dir_ / "port";
    // A port file left by an earlier run would be taken for the new server's answer.
    fs::remove(portFile);
    std::vector<std::string> args{Binary(), "--listen", "127.0.0.1:" + std::to_string(port_), "--data",
        DataFolder().string(), "--hash-cost", "min", "--port-file", portFile.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    pid_ = fork();
    if (pid_ == 0) {
        std::freopen((dir_ / "log").c_str(), "a", stderr);
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only if execv failed; _exit skips the exit handlers and stdio buffers copied
        // from the test program.
        _exit(127);
    }
    for (int i = 0; i < 1000; ++i) {
        std::ifstream in(portFile);
        int port = 0;
        // A missing or still empty file fails to parse, and the loop tries again.
        if (in >> port && port > 0) {
            port_ = port; // a restart comes back on the same port
            return port;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}

int ServerProcess::WaitExit()
{
    for (int i = 0; i < 1000 && pid_ > 0; ++i) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = 0;
            // A death by signal is told as shells do: SIGKILL (9) gives 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

int ServerProcess::Stop()
{
    if (pid_ <= 0) {
        return -1;
    }
    kill(pid_, SIGTERM);
    return WaitExit();
}

void ServerProcess::Kill()
{
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        // Reaps the child, so no zombie stays behind.
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
}

std::string ServerProcess::Admin(const std::string& arguments, bool withErrors) const
{
    std::string command = Binary() + " " + arguments + " --data " + DataFolder().string() + (withErrors ? " 2>&1" : "");
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) {
            out += buffer;
        }
        pclose(pipe);
    }
    return out;
}

std::string ServerProcess::BaseURL() const { return "http://127.0.0.1:" + std::to_string(port_); }

} // namespace tests
