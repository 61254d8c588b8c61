/*
 * Runs AES and DES in CBC mode through OpenSSL's EVP interface. Each public method picks a cipher
 * object and checks the sizes of its key and iv, then hands over to Run, which does the init,
 * update and final steps for both. Run takes raw pointers and cannot check those lengths itself,
 * so the checks must come first. AES ciphers come from the default library context, DES from a
 * private one, and failures reach the caller as SecurityException.
 */
#include "framework/security/Cipher.hpp"

#include "framework/security/SecurityException.hpp"

#include <memory>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <string>

namespace fw {
namespace {

struct CipherFree
{
    void operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
};
using CipherPtr = std::unique_ptr<EVP_CIPHER, CipherFree>;

struct ContextFree
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// The last OpenSSL error as text, for messages; clears the queue.
std::string LastError()
{
    // ERR_get_error takes the oldest queued entry, so the message names the first error recorded.
    // Clearing the rest keeps it from showing up in the message of a later, unrelated failure.
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) {
        return "unknown OpenSSL error";
    }
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

// Fetched once: an implicit fetch on every call costs more than the cipher work on short texts.
const EVP_CIPHER* Aes(std::size_t keyBytes)
{
    // All three are fetched on the first call, whatever the key size. A failed fetch leaves a null
    // pointer that is not retried, and it matters only when that size is asked for.
    static const CipherPtr aes128(EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr));
    static const CipherPtr aes192(EVP_CIPHER_fetch(nullptr, "AES-192-CBC", nullptr));
    static const CipherPtr aes256(EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr));
    const EVP_CIPHER* cipher = nullptr;
    switch (keyBytes) {
    case 16:
        cipher = aes128.get();
        break;
    case 24:
        cipher = aes192.get();
        break;
    case 32:
        cipher = aes256.get();
        break;
    default:
        throw SecurityException("AES key must be 16, 24 or 32 bytes, not " + std::to_string(keyBytes));
    }
    if (!cipher) {
        throw SecurityException("AES-CBC is not available from OpenSSL: " + LastError());
    }
    return cipher;
}

// Single DES lives in OpenSSL's legacy provider. It is loaded into a library context of our
// own (with the default provider beside it, which the context needs for its basics), so the
// rest of the process keeps OpenSSL's usual default-only setup.
class DesProvider
{
public:
    // Records a failure in error_ instead of throwing, so the static instance in DesCbcPkcs7 still
    // counts as constructed. Later calls then get the same message from Get without repeating the
    // load.
    DesProvider()
    {
        context_ = OSSL_LIB_CTX_new();
        if (!context_) {
            error_ = LastError();
            return;
        }
        legacy_ = OSSL_PROVIDER_load(context_, "legacy");
        if (!legacy_) {
            error_ = "OpenSSL's legacy provider cannot be loaded (" + LastError() + ")";
            return;
        }
        default_ = OSSL_PROVIDER_load(context_, "default");
        if (!default_) {
            error_ = "OpenSSL's default provider cannot be loaded (" + LastError() + ")";
            return;
        }
        cipher_.reset(EVP_CIPHER_fetch(context_, "DES-CBC", nullptr));
        if (!cipher_) {
            error_ = "DES-CBC is not available from OpenSSL's legacy provider (" + LastError() + ")";
        }
    }
    ~DesProvider()
    {
        // The cipher belongs to the context, so it goes first, then the providers, and the context
        // last. Left to the member's own destructor, it would be freed only after this body had
        // already released the context.
        cipher_.reset();
        if (default_) {
            OSSL_PROVIDER_unload(default_);
        }
        if (legacy_) {
            OSSL_PROVIDER_unload(legacy_);
        }
        OSSL_LIB_CTX_free(context_);
    }
    DesProvider(const DesProvider&) = delete; // owns the library context
    DesProvider& operator=(const DesProvider&) = delete;

    const EVP_CIPHER* Get() const
    {
        if (!cipher_) {
            throw SecurityException("DES is unavailable: " + error_);
        }
        return cipher_.get();
    }

private:
    OSSL_LIB_CTX* context_ = nullptr;
    OSSL_PROVIDER* legacy_ = nullptr;
    OSSL_PROVIDER* default_ = nullptr;
    CipherPtr cipher_;
    std::string error_;
};

// Key and iv must already have the exact lengths the cipher expects, because OpenSSL reads that
// many bytes from the bare pointers.
std::vector<std::uint8_t> Run(const EVP_CIPHER* cipher, Cipher::Direction direction, bool padding,
    std::span<const std::uint8_t> input, std::string_view key, std::string_view iv, const char* name)
{
    std::unique_ptr<EVP_CIPHER_CTX, ContextFree> context(EVP_CIPHER_CTX_new());
    if (!context) {
        throw SecurityException(std::string(name) + ": " + LastError());
    }
    const int encrypt = direction == Cipher::Direction::Encrypt ? 1 : 0;
    if (EVP_CipherInit_ex2(context.get(), cipher, reinterpret_cast<const unsigned char*>(key.data()),
            reinterpret_cast<const unsigned char*>(iv.data()), encrypt, nullptr) != 1
        || EVP_CIPHER_CTX_set_padding(context.get(), padding ? 1 : 0) != 1) {
        throw SecurityException(std::string(name) + " cannot start: " + LastError());
    }
    const auto block = static_cast<std::size_t>(EVP_CIPHER_CTX_get_block_size(context.get()));
    // Padding can add up to one block: with DES, 5 bytes become 8 and 8 bytes become 16. The spare
    // block covers the largest case.
    std::vector<std::uint8_t> output(input.size() + block);
    int written = 0;
    // An empty input goes straight to the final step. Without padding that yields no bytes; with
    // padding, encryption still yields one full block.
    if (!input.empty()
        && EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size()))
            != 1) {
        throw SecurityException(std::string(name) + " failed: " + LastError());
    }
    int last = 0;
    // Writes behind what the update produced. With padding on, this step adds the fill when
    // encrypting, or checks and removes it when decrypting; with padding off, it fails if a
    // partial block is left over.
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1) {
        // The message here is fixed text, so the queue is emptied by hand rather than through
        // LastError.
        ERR_clear_error();
        throw SecurityException(std::string(name)
            + (encrypt ? " failed: input is not whole blocks" : " failed: not valid cipher text for this key"));
    }
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

} // namespace

std::vector<std::uint8_t> Cipher::AesCbcNoPadding(
    Direction direction, std::span<const std::uint8_t> input, std::string_view key, std::string_view iv)
{
    // Also serves as the key size check, since it throws for any other length.
    const EVP_CIPHER* cipher = Aes(key.size());
    if (iv.size() != 16) {
        throw SecurityException("AES iv must be 16 bytes, not " + std::to_string(iv.size()));
    }
    if (input.size() % 16 != 0) {
        throw SecurityException("AES input of " + std::to_string(input.size()) + " bytes is not whole 16-byte blocks");
    }
    return Run(cipher, direction, false, input, key, iv, "AES");
}

std::vector<std::uint8_t> Cipher::DesCbcPkcs7(
    Direction direction, std::span<const std::uint8_t> input, std::string_view key, std::string_view iv)
{
    // Built on the first DES call, so a process that uses only AES never loads the legacy
    // provider.
    static const DesProvider provider;
    const EVP_CIPHER* cipher = provider.Get();
    if (key.size() != 8 || iv.size() != 8) {
        throw SecurityException("DES key and iv must be 8 bytes each, not " + std::to_string(key.size()) + " and "
            + std::to_string(iv.size()));
    }
    // Encryption takes any length because padding fills the last block. An empty input passes this
    // test when decrypting, but Run then throws, since padded cipher text holds at least one
    // block.
    if (direction == Direction::Decrypt && input.size() % 8 != 0) {
        throw SecurityException("DES input of " + std::to_string(input.size()) + " bytes is not whole 8-byte blocks");
    }
    return Run(cipher, direction, true, input, key, iv, "DES");
}

} // namespace fw
