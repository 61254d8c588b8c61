#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace fw {

/// Bytes to UTF-8 text the way the platform's decoder does it: well-formed sequences are
/// kept, each ill-formed part becomes U+FFFD, so what comes out of a decryption with the
/// wrong key is still valid text for the layers above.
class Utf8Text
{
public:
    [[nodiscard]] static std::string Decode(std::span<const std::uint8_t> bytes);
};

} // namespace fw
