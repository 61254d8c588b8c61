#include "framework/security/Utf8Text.hpp"

namespace fw {
namespace {

constexpr char Replacement[] = "\xEF\xBF\xBD";

// Length of the well-formed sequence starting at bytes[i], or 0 (Unicode table 3-7).
std::size_t SequenceLength(std::span<const std::uint8_t> bytes, std::size_t i)
{
    const std::uint8_t lead = bytes[i];
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) {
            low = 0xA0;
        } else if (lead == 0xED) {
            high = 0x9F; // no surrogates
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F;
        }
    } else {
        return 0;
    }
    if (i + length > bytes.size()) {
        return 0;
    }
    if (bytes[i + 1] < low || bytes[i + 1] > high) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if (bytes[i + k] < 0x80 || bytes[i + k] > 0xBF) {
            return 0;
        }
    }
    return length;
}

} // namespace

std::string Utf8Text::Decode(std::span<const std::uint8_t> bytes)
{
    std::string text;
    text.reserve(bytes.size());
    std::size_t kept = 0; // bytes[kept, i) are well-formed and not yet copied
    for (std::size_t i = 0; i < bytes.size();) {
        if (bytes[i] < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = SequenceLength(bytes, i);
        if (length > 0) {
            i += length;
            continue;
        }
        text.append(reinterpret_cast<const char*>(bytes.data() + kept), i - kept);
        text += Replacement;
        kept = ++i;
    }
    text.append(reinterpret_cast<const char*>(bytes.data() + kept), bytes.size() - kept);
    return text;
}

} // namespace fw
