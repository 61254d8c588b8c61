#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace engine {

/// One copy of the game per data folder: an advisory lock on a file in the folder, held for
/// the life of this object and let go by the system when the process ends in any way.
/// The file holds the holder's process id, so a second copy can name the first.
class InstanceLock
{
public:
    static constexpr const char* FileName = "instance.lock";

    /// What a failed `Acquire` found.
    struct Refusal
    {
        pid_t holder = 0; // 0 when the folder could not be locked for another reason
        std::string reason;
    };

    /// Takes the lock in `folder`, or tells why it cannot (another copy holds it, or the
    /// file cannot be made).
    static std::optional<InstanceLock> Acquire(const std::filesystem::path& folder, Refusal* refusal = nullptr);

    InstanceLock(InstanceLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete; // one holder of the descriptor
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

} // namespace engine
