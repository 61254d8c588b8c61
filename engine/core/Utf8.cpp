/*
 * Converts between UTF-8 bytes and code points and finds code point positions in a byte string.
 * Decode walks the text with the validating Next, and Encode builds its output with Append, while
 * Count and OffsetOf only look for bytes that are not continuations.
 */
#include "engine/core/Utf8.hpp"

namespace engine {

// Decodes the one sequence starting at `at`, which must be below the text's size because the lead
// byte is read unchecked.
Utf8::Step Utf8::Next(std::string_view text, std::size_t at, Surrogates surrogates)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    // Per lead byte: the length, the payload bits of the lead, and the range the second byte
    // must fall in (narrower than 80..BF where overlong forms, surrogates or values beyond
    // U+10FFFF would begin).
    std::size_t length = 0;
    char32_t value = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 could only start overlong forms, so they fall through to the failure branch, as do
    // stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
        if (lead == 0xE0) {
            low = 0xA0;
        } else if (lead == 0xED && surrogates == Surrogates::Reject) {
            // ED 9F BF is U+D7FF, the last value before the surrogates; ED A0 80 would already be
            // U+D800.
            high = 0x9F;
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
        if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F;
        }
    } else {
        return {};
    }
    // A sequence cut off by the end of the text fails before its missing bytes are touched.
    if (at + length > text.size()) {
        return {};
    }
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < low || second > high) {
        return {};
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[at + k]);
        if (!IsContinuation(byte)) {
            return {};
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (byte & 0x3Fu);
    }
    return {value, length, true};
}

void Utf8::Append(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::u32string Utf8::Decode(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Step step = Next(text, i);
        out.push_back(step.codePoint);
        // The loop ends only because a step has a nonzero length, which must hold for failed steps
        // too.
        i += step.length;
    }
    return out;
}

std::string Utf8::Encode(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char32_t cp : text) {
        Append(out, cp);
    }
    return out;
}

// Does not validate; for well-formed text the result is the number of code points.
std::size_t Utf8::Count(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text) {
        count += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
    }
    return count;
}

// Gives the byte offset of code point `n`, counted from 0. For the five bytes of "a€b", 2 gives 4,
// while 3 or more gives the text's size.
std::size_t Utf8::OffsetOf(std::string_view text, std::size_t n)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[i]))) {
            if (seen == n) {
                return i;
            }
            ++seen;
        }
    }
    return text.size();
}

} // namespace engine
