/*
 * Checks file names and digest texts against strict character rules, and computes MD5 digests in
 * the same lowercase form that IsDigest accepts.
 */
#include "common/patch/PatchRules.hpp"

#include <openssl/evp.h>

#include <cctype>
#include <stdexcept>

namespace patch {

bool IsSafeName(std::string_view name)
{
    if (name.empty() || name.size() > 200 || name.front() == '.') {
        return false;
    }
    for (char c : name) {
        // The cast matters: isalnum is undefined for negative values, which a signed char holds
        // for bytes above 127.
        const bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '!' || c == '.' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool IsDigest(std::string_view text)
{
    if (text.size() != 32) {
        return false;
    }
    for (char c : text) {
        // Uppercase digits are refused, so digests can be compared as plain strings.
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f')) {
            return false;
        }
    }
    return true;
}

std::string Digest(std::string_view bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 is not available");
    }
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high half goes first, so byte 0x3a becomes "3a".
        text += Hex[digest[i] >> 4];
        text += Hex[digest[i] & 0x0f];
    }
    return text;
}

} // namespace patch
