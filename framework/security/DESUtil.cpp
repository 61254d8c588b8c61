/*
 * Encrypts and decrypts texts and byte buffers with DES-CBC, carrying the cipher text as Base64.
 * Encryption takes the plain bytes through the key check, the cipher and then Base64; decryption
 * runs the same path backwards, and its text form ends by decoding UTF-8. The text and byte
 * overloads share two helpers, so both refuse the same input. The default pair only loads a key
 * record and passes it on.
 */
#include "framework/security/DESUtil.hpp"

#include "framework/security/Base64.hpp"
#include "framework/security/Cipher.hpp"
#include "framework/security/DESKey.hpp"
#include "framework/security/SecurityException.hpp"
#include "framework/security/Utf8Text.hpp"

#include <algorithm>

namespace fw {
namespace {

std::span<const std::uint8_t> AsBytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// An ASCII character is one byte in UTF-8, so for a key that passes, 8 characters and 8 bytes mean
// the same. The length itself is left to the cipher call.
void RequireAscii(std::string_view key, std::string_view iv)
{
    const auto ascii = [](std::string_view text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the comparison
        // without the cast.
        return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    if (!ascii(key) || !ascii(iv)) {
        throw SecurityException("DES key and iv must be ASCII text");
    }
}

std::vector<std::uint8_t> EncryptToBytes(std::span<const std::uint8_t> plain, std::string_view key, std::string_view iv)
{
    RequireAscii(key, iv);
    return Cipher::DesCbcPkcs7(Cipher::Direction::Encrypt, plain, key, iv);
}

std::vector<std::uint8_t> DecryptFromBase64(std::string_view base64, std::string_view key, std::string_view iv)
{
    RequireAscii(key, iv);
    auto cipher = Base64::Decode(base64);
    if (!cipher) {
        throw SecurityException("DES cipher text is not valid Base64");
    }
    // PKCS #7 adds at least one byte, so an empty text encrypts to 8 bytes and a text of 8 bytes
    // to 16. An empty or uneven buffer therefore cannot be a complete cipher text.
    if (cipher->empty() || cipher->size() % 8 != 0) {
        throw SecurityException(
            "DES cipher text of " + std::to_string(cipher->size()) + " bytes is not whole 8-byte blocks");
    }
    return Cipher::DesCbcPkcs7(Cipher::Direction::Decrypt, *cipher, key, iv);
}

} // namespace

std::string DESUtil::Encrypt(std::string_view text, std::string_view key, std::string_view iv)
{
    return Base64::Encode(EncryptToBytes(AsBytes(text), key, iv));
}

std::string DESUtil::Decrypt(std::string_view text, std::string_view key, std::string_view iv)
{
    return Utf8Text::Decode(DecryptFromBase64(text, key, iv));
}

std::vector<std::uint8_t> DESUtil::Encrypt(std::span<const std::uint8_t> bytes, std::string_view key, std::string_view iv)
{
    // Base64 is pure ASCII, so its characters can be copied one by one as UTF-8 bytes.
    const auto text = Base64::Encode(EncryptToBytes(bytes, key, iv));
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> DESUtil::Decrypt(std::span<const std::uint8_t> base64, std::string_view key, std::string_view iv)
{
    return DecryptFromBase64({reinterpret_cast<const char*>(base64.data()), base64.size()}, key, iv);
}

std::string DESUtil::DefaultEncrypt(std::string_view text)
{
    const auto record = DESKey::Load();
    return Encrypt(text, record.key, record.iv);
}

std::string DESUtil::DefaultDecrypt(std::string_view text)
{
    const auto record = DESKey::Load();
    return Decrypt(text, record.key, record.iv);
}

} // namespace fw
