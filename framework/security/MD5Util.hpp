#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace fw {

/// MD5 digests as 32 lowercase hexadecimal digits (each byte two digits, high nibble first).
class MD5Util
{
public:
    /// Digest of the UTF-8 bytes of `text`.
    [[nodiscard]] static std::string GetMD5(std::string_view text);
    [[nodiscard]] static std::string GetMD5(std::span<const std::uint8_t> bytes);
    /// Digest of a file's bytes; throws SecurityException when the file cannot be read.
    [[nodiscard]] static std::string GetMD5ForFile(const std::filesystem::path& path);
    /// Ordinal comparison ignoring ASCII letter case, for comparing digests.
    [[nodiscard]] static bool EqualIgnoreCase(std::string_view a, std::string_view b);
};

} // namespace fw
