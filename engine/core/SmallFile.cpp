/*
 * Reads a whole regular file into memory under a size limit, or gives the reason it could not. The
 * file is opened first, then its type and size are checked, and only then is it read.
 */
#include "engine/core/SmallFile.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

SmallFile ReadSmallFile(const std::filesystem::path& file, std::size_t maxBytes)
{
    SmallFile result;
    // Non-blocking open: a FIFO with no writer would otherwise wait for ever right here.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Other failures, such as denied permission, leave this flag false.
        result.missing = errno == ENOENT;
        result.error = std::strerror(errno);
        return result;
    }
    struct stat info = {};
    // Asks about the open descriptor, not the path, so the file checked is the one read even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        result.error = std::strerror(errno);
    } else if (S_ISDIR(info.st_mode)) {
        result.error = "is a directory";
    } else if (!S_ISREG(info.st_mode)) {
        result.error = "is not a regular file";
    } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        result.error = "is larger than " + std::to_string(maxBytes) + " bytes";
    } else {
        std::string bytes;
        // The extra byte tells a full file from one too large: with a limit of 4, getting 4 bytes
        // is accepted and getting 5 is refused.
        bytes.resize(maxBytes + 1);
        std::size_t got = 0;
        // Read to the end (or one byte past the limit, for a file that grew since fstat).
        while (got < bytes.size()) {
            ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                if (n < 0) {
                    result.error = std::strerror(errno);
                }
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        if (result.error.empty() && got > maxBytes) {
            result.error = "is larger than " + std::to_string(maxBytes) + " bytes";
        } else if (result.error.empty()) {
            // An empty file ends up here too, giving an empty string rather than no value.
            bytes.resize(got);
            result.bytes = std::move(bytes);
        }
    }
    ::close(fd);
    return result;
}

} // namespace engine
