/*
 * Puts a text on the desktop clipboard by starting xclip and writing the text into a pipe that is
 * its standard input. Copy sets up the pipe and the child, WriteAll feeds it, and then Copy waits
 * for the exit status. The call blocks until the child has exited, and succeeds only if the whole
 * text was written and xclip returned 0.
 */
#include "host/desktop/Clipboard.hpp"

#include "engine/core/Log.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace desktop {
namespace {

// Writes everything to the pipe; a reader that went away must not kill the game with SIGPIPE.
bool WriteAll(int fd, const std::string& text)
{
    sigset_t block;
    sigset_t old;
    sigemptyset(&block);
    sigaddset(&block, SIGPIPE);
    // Blocked for this thread only; a broken pipe then shows up as a failed write with EPIPE.
    pthread_sigmask(SIG_BLOCK, &block, &old);
    bool ok = true;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ok = false;
            break;
        }
        // A pipe may take only part of the text in one write, so the loop goes on from the first
        // byte not yet written.
        done += static_cast<std::size_t>(n);
    }
    if (!ok) {
        // Take the pending SIGPIPE before unblocking, so it is never delivered.
        const timespec zero{0, 0};
        sigtimedwait(&block, nullptr, &zero);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return ok;
}

} // namespace

bool Clipboard::Copy(const std::string& text)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        engine::Log::Info("desktop host: no display, the clipboard is not available");
        return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        engine::Log::Warning(std::string("desktop host: clipboard pipe failed: ") + std::strerror(errno));
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // The child must not keep the write end, or it would never see the end of its own input.
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    char arg0[] = "xclip";
    char arg1[] = "-selection";
    char arg2[] = "clipboard";
    char* argv[] = {arg0, arg1, arg2, nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "xclip", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[0]);
    if (spawned != 0) {
        close(fds[1]);
        engine::Log::Warning(std::string("desktop host: cannot start xclip: ") + std::strerror(spawned));
        return false;
    }
    const bool written = WriteAll(fds[1], text);
    // Closing comes before waiting: xclip reads until end of file, so the other order would leave
    // both processes waiting for each other.
    close(fds[1]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const bool ok = written && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok) {
        engine::Log::Warning("desktop host: xclip did not take the text");
    }
    return ok;
}

} // namespace desktop
