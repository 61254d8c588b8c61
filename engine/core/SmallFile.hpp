#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// What `ReadSmallFile` found: the file's bytes, or why there are none.
struct SmallFile
{
    std::optional<std::string> bytes;
    std::string error; // set when `bytes` is empty: "is a directory", "is larger than 1048576 bytes", ...
    bool missing = false; // the file is not there (a normal case for optional files)
};

/// Reads a regular file of at most `maxBytes`. Anything else (a folder, a FIFO, a device such
/// as /dev/zero, also behind a link) is refused without reading or blocking, so a hostile path
/// in the data folder can neither hang nor flood the caller.
[[nodiscard]] SmallFile ReadSmallFile(const std::filesystem::path& file, std::size_t maxBytes);

} // namespace engine
