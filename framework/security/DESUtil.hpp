#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

/// DES-CBC with PKCS #7 padding, as the client configuration file is encrypted. Key and iv are
/// the ASCII bytes of `key` and `iv` (8 each); cipher text travels as standard Base64, plain
/// text as UTF-8. Every failure throws SecurityException, also when OpenSSL's legacy provider
/// (which holds single DES) cannot be loaded.
class DESUtil
{
public:
    [[nodiscard]] static std::string Encrypt(std::string_view text, std::string_view key, std::string_view iv);
    [[nodiscard]] static std::string Decrypt(std::string_view text, std::string_view key, std::string_view iv);
    /// Returns the UTF-8 bytes of the Base64 text.
    [[nodiscard]] static std::vector<std::uint8_t> Encrypt(
        std::span<const std::uint8_t> bytes, std::string_view key, std::string_view iv);
    /// Takes the UTF-8 bytes of a Base64 text; returns the plain bytes.
    [[nodiscard]] static std::vector<std::uint8_t> Decrypt(
        std::span<const std::uint8_t> base64, std::string_view key, std::string_view iv);

    /// The same with the "DESKey" record, loaded on every call.
    [[nodiscard]] static std::string DefaultEncrypt(std::string_view text);
    [[nodiscard]] static std::string DefaultDecrypt(std::string_view text);
};

} // namespace fw
