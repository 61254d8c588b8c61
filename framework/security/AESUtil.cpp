/*
 * Turns text or bytes into Base64 cipher text and back. Encryption pads, runs the cipher, then
 * encodes; decryption undoes these steps in reverse order, and the text and byte overloads share
 * the same two helpers. The Default pair only adds the key and iv from the stored record, so a
 * value written by one needs the same record to be read by the other.
 */
#include "framework/security/AESUtil.hpp"

#include "framework/security/AESKey.hpp"
#include "framework/security/Base64.hpp"
#include "framework/security/Cipher.hpp"
#include "framework/security/SecurityException.hpp"
#include "framework/security/Utf8Text.hpp"

#include <algorithm>

namespace fw {
namespace {

constexpr std::size_t Block = 16;

std::span<const std::uint8_t> AsBytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::vector<std::uint8_t> EncryptToBytes(std::span<const std::uint8_t> plain, std::string_view key, std::string_view iv)
{
    std::vector<std::uint8_t> padded(plain.begin(), plain.end());
    // Rounds up to whole blocks: 20 bytes give 35 / 16 * 16 = 32, while 16 stay 16, so a full last
    // block gains no extra one.
    padded.resize((plain.size() + Block - 1) / Block * Block, 0x00);
    return Cipher::AesCbcNoPadding(Cipher::Direction::Encrypt, padded, key, iv);
}

std::vector<std::uint8_t> DecryptFromBase64(std::string_view base64, std::string_view key, std::string_view iv)
{
    auto cipher = Base64::Decode(base64);
    if (!cipher) {
        throw SecurityException("AES cipher text is not valid Base64");
    }
    if (cipher->empty()) {
        // White space alone also decodes to no bytes, but only a truly empty text is the
        // counterpart of an empty plain text. That case returns before key and iv are used.
        if (!base64.empty()) {
            throw SecurityException("AES cipher text holds no bytes");
        }
        return {};
    }
    if (cipher->size() % Block != 0) {
        throw SecurityException(
            "AES cipher text of " + std::to_string(cipher->size()) + " bytes is not whole 16-byte blocks");
    }
    auto plain = Cipher::AesCbcNoPadding(Cipher::Direction::Decrypt, *cipher, key, iv);
    // Searches from the back for the last byte that is not padding.
    const auto end = std::find_if(plain.rbegin(), plain.rend(), [](std::uint8_t b) { return b != 0x00; });
    if (end == plain.rend()) {
        throw SecurityException("AES cipher text decrypts to nothing but zero bytes (wrong key or damaged value)");
    }
    // base() of the reverse iterator points just past the byte found: for 41 42 00 00 it is index
    // 2, so 41 42 remain.
    plain.erase(end.base(), plain.end());
    return plain;
}

} // namespace

std::string AESUtil::Encrypt(std::string_view text, std::string_view key, std::string_view iv)
{
    return Base64::Encode(EncryptToBytes(AsBytes(text), key, iv));
}

std::string AESUtil::Decrypt(std::string_view text, std::string_view key, std::string_view iv)
{
    return Utf8Text::Decode(DecryptFromBase64(text, key, iv));
}

std::vector<std::uint8_t> AESUtil::Encrypt(std::span<const std::uint8_t> bytes, std::string_view key, std::string_view iv)
{
    // Base64 is plain ASCII, so each character becomes exactly one byte.
    const auto text = Base64::Encode(EncryptToBytes(bytes, key, iv));
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> AESUtil::Decrypt(std::span<const std::uint8_t> base64, std::string_view key, std::string_view iv)
{
    return DecryptFromBase64({reinterpret_cast<const char*>(base64.data()), base64.size()}, key, iv);
}

std::string AESUtil::DefaultEncrypt(std::string_view text)
{
    const auto record = AESKey::Load();
    return Encrypt(text, record.key, record.iv);
}

std::string AESUtil::DefaultDecrypt(std::string_view text)
{
    const auto record = AESKey::Load();
    return Decrypt(text, record.key, record.iv);
}

} // namespace fw
