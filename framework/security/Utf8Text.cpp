/*
 * Copies well-formed runs in bulk and puts U+FFFD in place of each byte where no valid sequence
 * starts.
 */
#include "framework/security/Utf8Text.hpp"

#include "engine/core/Utf8.hpp"

namespace fw {
namespace {

constexpr char Replacement[] = "\xEF\xBF\xBD";

} // namespace

std::string Utf8Text::Decode(std::span<const std::uint8_t> bytes)
{
    std::string text;
    // Only a starting size: a replaced byte grows to three, so the string can still reallocate.
    text.reserve(bytes.size());
    const std::string_view bytesText(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::size_t kept = 0; // bytes[kept, i) are well-formed and not yet copied
    for (std::size_t i = 0; i < bytes.size();) {
        if (bytes[i] < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = engine::Utf8::SequenceLength(bytesText, i);
        if (length > 0) {
            i += length;
            continue;
        }
        text.append(reinterpret_cast<const char*>(bytes.data() + kept), i - kept);
        text += Replacement;
        // Skips just one byte before trying again: 41 FF 42 becomes A, U+FFFD, B.
        kept = ++i;
    }
    text.append(reinterpret_cast<const char*>(bytes.data() + kept), bytes.size() - kept);
    return text;
}

} // namespace fw
