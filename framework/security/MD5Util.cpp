/*
 * Computes MD5 digests of memory and of files through OpenSSL and writes them as hex text. Data in
 * memory is hashed in one call, while a file is streamed through a digest context, so memory use
 * does not grow with its size. Both ways share one algorithm handle and one hex writer. The
 * OpenSSL objects sit in owning pointers, which free them also when an exception is thrown.
 */
#include "framework/security/MD5Util.hpp"

#include "framework/security/SecurityException.hpp"

#include <array>
#include <fstream>
#include <memory>
#include <openssl/evp.h>

namespace fw {
namespace {

struct DigestContextFree
{
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

struct DigestFree
{
    void operator()(EVP_MD* md) const { EVP_MD_free(md); }
};

// Fetched once; an implicit fetch per call would dominate the cost of hashing a short key.
const EVP_MD* Md5()
{
    // A failed fetch is remembered as well: the static then holds null, and later calls throw
    // without fetching again.
    static const std::unique_ptr<EVP_MD, DigestFree> md5(EVP_MD_fetch(nullptr, "MD5", nullptr));
    if (!md5) {
        throw SecurityException("MD5 is not available from OpenSSL");
    }
    return md5.get();
}

std::string Hex(const unsigned char* digest, unsigned int length)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        // For example 0x3A gives 3 from the shift and 10 from the mask, which reads "3a".
        text.push_back(Digits[digest[i] >> 4]);
        text.push_back(Digits[digest[i] & 0x0F]);
    }
    return text;
}

std::string Digest(const void* data, std::size_t size)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data, size, digest, &length, Md5(), nullptr) != 1) {
        throw SecurityException("MD5 digest failed");
    }
    return Hex(digest, length);
}

// Changes A to Z only and ignores the locale, so other bytes must match exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

std::string MD5Util::GetMD5(std::string_view text) { return Digest(text.data(), text.size()); }

std::string MD5Util::GetMD5(std::span<const std::uint8_t> bytes) { return Digest(bytes.data(), bytes.size()); }

std::string MD5Util::GetMD5ForFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw SecurityException("cannot open " + path.string() + " for its MD5 digest");
    }
    std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex2(context.get(), Md5(), nullptr) != 1) {
        throw SecurityException("MD5 digest failed");
    }
    std::array<char, 64 * 1024> buffer;
    // A short read ends the stream but still reports its bytes in gcount, so the tail is hashed
    // before the loop stops. A file of 100000 bytes is hashed as 65536 and then 34464; an empty
    // file adds nothing.
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = in.gcount();
        if (got > 0 && EVP_DigestUpdate(context.get(), buffer.data(), static_cast<std::size_t>(got)) != 1) {
            throw SecurityException("MD5 digest failed");
        }
    }
    // Reaching the end sets the fail bit too, so only the bad bit tells a read error. Without this
    // test a digest of part of the file would be returned.
    if (in.bad()) {
        throw SecurityException("cannot read " + path.string() + " for its MD5 digest");
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
        throw SecurityException("MD5 digest failed");
    }
    return Hex(digest, length);
}

bool MD5Util::EqualIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace fw
