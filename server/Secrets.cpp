/*
 * Makes and checks the server's secret values with libsodium. The constructor starts the library,
 * then loads the key that KeyedHash mixes in, or creates it in the data folder. The static methods
 * need no key but rely on that same start-up, so construct a Secrets before calling them.
 */
#include "server/Secrets.hpp"

#include <fcntl.h>
#include <fstream>
#include <sodium.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace server {

namespace {

std::string ToHex(const unsigned char* data, std::size_t size)
{
    // sodium_bin2hex also writes a closing zero byte, hence the extra place that is dropped
    // afterwards: 16 bytes need 33 places and give 32 digits.
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), data, size);
    hex.pop_back();
    return hex;
}

// Later starts must get the same key back, because a different one changes the results of
// KeyedHash and stored hashes would no longer match.
std::string LoadOrMakeKey(const std::filesystem::path& file)
{
    std::string key(crypto_generichash_KEYBYTES, '\0');
    std::ifstream in(file, std::ios::binary);
    if (in && in.read(key.data(), static_cast<std::streamsize>(key.size())) && in.gcount() == static_cast<std::streamsize>(key.size())) {
        return key;
    }
    randombytes_buf(key.data(), key.size());
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || ::write(fd, key.data(), key.size()) != static_cast<ssize_t>(key.size())) {
        if (fd >= 0) {
            ::close(fd);
        }
        throw std::runtime_error("cannot write the server key " + file.string());
    }
    ::close(fd);
    return key;
}

} // namespace

Secrets::Secrets(const std::filesystem::path& dataDir, HashCost cost) : cost_(cost)
{
    // A repeated sodium_init returns 1, so only a negative result is a failure. It comes before
    // the key, which may need random bytes.
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium did not start");
    }
    key_ = LoadOrMakeKey(dataDir / "server.key");
}

std::string Secrets::RandomHex(std::size_t bytes)
{
    std::string raw(bytes, '\0');
    randombytes_buf(raw.data(), raw.size());
    return ToHex(reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
}

std::string Secrets::RandomText(std::size_t length, std::string_view alphabet)
{
    std::string text;
    text.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        // randombytes_uniform avoids the bias of a plain remainder; the alphabet must hold at
        // least one character.
        text += alphabet[randombytes_uniform(static_cast<std::uint32_t>(alphabet.size()))];
    }
    return text;
}

std::string Secrets::HashPassword(std::string_view password) const
{
    unsigned long long ops = cost_ == HashCost::Minimum ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    std::size_t mem = cost_ == HashCost::Minimum ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    char hash[crypto_pwhash_STRBYTES];
    // The resulting text holds a random salt and both cost settings, so hashing one password twice
    // gives different strings, and VerifyPassword works whichever cost was used.
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(), ops, mem, crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("out of memory while hashing a password");
    }
    return hash;
}

bool Secrets::VerifyPassword(const std::string& hash, std::string_view password)
{
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

// The same text and key give the same 64 hex digits, so results can be compared or looked up
// directly.
std::string Secrets::KeyedHash(std::string_view text) const
{
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
        reinterpret_cast<const unsigned char*>(key_.data()), key_.size());
    return ToHex(digest, sizeof digest);
}

} // namespace server
