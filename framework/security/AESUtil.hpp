#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

/// AES-CBC with zero padding; cipher text travels as standard Base64. The key is the UTF-8
/// bytes of `key` (16, 24 or 32 bytes), the iv the UTF-8 bytes of `iv` (16 bytes).
///
/// Zero padding fills the plain text up to whole 16-byte blocks with 0x00 (an empty text gives
/// an empty cipher text); decryption cuts every trailing 0x00 byte, so 0x00 bytes at the end
/// of a text do not survive the round trip. Every failure throws SecurityException: key
/// material of the wrong size, text that is not Base64 or not whole blocks, and a cipher text
/// that decrypts to nothing but 0x00 bytes (what a damaged or foreign value looks like).
class AESUtil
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

    /// The same with the "AESKey" record, loaded on every call.
    [[nodiscard]] static std::string DefaultEncrypt(std::string_view text);
    [[nodiscard]] static std::string DefaultDecrypt(std::string_view text);
};

} // namespace fw
