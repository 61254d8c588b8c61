#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace fw {

/// Block cipher runs through OpenSSL for the security helpers. Every error (unknown key
/// size, a cipher the library cannot provide, bad padding) throws SecurityException.
class Cipher
{
public:
    enum class Direction
    {
        Encrypt,
        Decrypt,
    };

    /// AES-CBC without padding of its own: `input` must be whole 16-byte blocks. The key size
    /// (16, 24 or 32 bytes) picks AES-128, -192 or -256; the iv must be 16 bytes.
    [[nodiscard]] static std::vector<std::uint8_t> AesCbcNoPadding(Direction direction,
        std::span<const std::uint8_t> input, std::string_view key, std::string_view iv);

    /// DES-CBC with PKCS #7 padding; 8-byte key and iv. Needs OpenSSL's legacy provider.
    [[nodiscard]] static std::vector<std::uint8_t> DesCbcPkcs7(Direction direction,
        std::span<const std::uint8_t> input, std::string_view key, std::string_view iv);
};

} // namespace fw
