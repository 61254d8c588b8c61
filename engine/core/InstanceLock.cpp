/*
 * Lets one process at a time hold a folder, through an exclusive flock on a file in it. The lock
 * lives as long as the open descriptor that InstanceLock owns, so a file left behind by a finished
 * process blocks nobody.
 */
#include "engine/core/InstanceLock.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

std::optional<InstanceLock> InstanceLock::Acquire(const std::filesystem::path& folder, Refusal* refusal)
{
    auto refuse = [refusal](pid_t holder, std::string reason) -> std::optional<InstanceLock> {
        if (refusal) {
            *refusal = {holder, std::move(reason)};
        }
        return std::nullopt;
    };
    const auto file = folder / FileName;
    // Close-on-exec: a spawned helper (the URL opener) must not keep the lock alive.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return refuse(0, "cannot open " + file.string() + ": " + std::strerror(errno));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since pread and close may overwrite errno.
        int error = errno;
        char text[32] = {};
        ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
        ::close(fd);
        if (error != EWOULDBLOCK) {
            return refuse(0, "cannot lock " + file.string() + ": " + std::strerror(error));
        }
        // Parsing stops at the newline, so "4321\n" gives 4321; an empty or unreadable file gives
        // 0, meaning holder unknown.
        long pid = got > 0 ? std::strtol(text, nullptr, 10) : 0;
        return refuse(pid > 0 ? static_cast<pid_t>(pid) : 0, "another copy of the game is using it");
    }
    // Should this fail, the lock still holds; a second copy only cannot name the first.
    std::string pid = std::to_string(::getpid()) + "\n";
    bool named = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    (void)named;
    return InstanceLock(fd);
}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        // Its own descriptor is closed first, releasing that lock. Setting the source to -1 keeps
        // its destructor from closing the descriptor taken over here.
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

InstanceLock::~InstanceLock()
{
    if (fd_ >= 0) {
        ::close(fd_); // lets the lock go
    }
}

} // namespace engine
