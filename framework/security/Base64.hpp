#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

/// Standard Base64 (RFC 4648 alphabet, "=" padding).
class Base64
{
public:
    [[nodiscard]] static std::string Encode(std::span<const std::uint8_t> bytes);
    /// The bytes, or nothing when `text` is not Base64: characters outside the alphabet,
    /// a length that is not a multiple of four, or "=" anywhere but the last two places.
    /// ASCII white space is skipped, as in the platform's own decoder, so a text file with
    /// a trailing line break still decodes.
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

} // namespace fw
