#include "framework/security/Base64.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <openssl/evp.h>

namespace fw {
namespace {

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// One lookup per character: saved games are several kilobytes and are read every second.
constexpr auto AlphabetTable = [] {
    std::array<bool, 256> table{};
    for (int c = 'A'; c <= 'Z'; ++c) {
        table[static_cast<std::size_t>(c)] = true;
        table[static_cast<std::size_t>(c - 'A' + 'a')] = true;
    }
    for (int c = '0'; c <= '9'; ++c) {
        table[static_cast<std::size_t>(c)] = true;
    }
    table['+'] = true;
    table['/'] = true;
    return table;
}();

bool IsAlphabet(char c) { return AlphabetTable[static_cast<unsigned char>(c)]; }

} // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty()) {
        return {};
    }
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0'); // EVP_EncodeBlock adds a NUL
    const int length = EVP_EncodeBlock(
        reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text)
{
    // Stored values hold no white space; copy only when there is some to drop.
    std::string spaced;
    std::string_view compact = text;
    if (std::ranges::any_of(text, IsWhiteSpace)) {
        spaced.reserve(text.size());
        std::ranges::copy_if(text, std::back_inserter(spaced), [](char c) { return !IsWhiteSpace(c); });
        compact = spaced;
    }
    if (compact.empty()) {
        return std::vector<std::uint8_t>{};
    }
    if (compact.size() % 4 != 0) {
        return std::nullopt;
    }
    // EVP_DecodeBlock is lenient about where "=" sits; the padding count it needs comes from here.
    std::size_t padding = 0;
    while (padding < 2 && compact[compact.size() - 1 - padding] == '=') {
        ++padding;
    }
    for (std::size_t i = 0; i < compact.size() - padding; ++i) {
        if (!IsAlphabet(compact[i])) {
            return std::nullopt;
        }
    }
    std::vector<std::uint8_t> bytes(3 * (compact.size() / 4));
    const int length = EVP_DecodeBlock(
        bytes.data(), reinterpret_cast<const unsigned char*>(compact.data()), static_cast<int>(compact.size()));
    if (length < 0 || static_cast<std::size_t>(length) != bytes.size()) {
        return std::nullopt;
    }
    bytes.resize(bytes.size() - padding);
    return bytes;
}

} // namespace fw
