#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// UTF-8 written once: the decoder of well-formed sequences (Unicode's table of well-formed
/// byte sequences: no overlong forms, nothing beyond U+10FFFF), the encoder, and the small
/// walks text code needs. Every reader of UTF-8 in the game goes through it.
class Utf8
{
public:
    static constexpr char32_t Replacement = 0xFFFD;

    /// Whether the three-byte forms of U+D800..U+DFFF count as well-formed: they never come
    /// from outside, but a JSON string can hold an escaped lone surrogate and must print it back.
    enum class Surrogates
    {
        Reject,
        Accept,
    };

    /// One step of decoding: the code point at a position and its length in bytes. An
    /// ill-formed byte gives `valid` false, length 1 and the replacement character.
    struct Step
    {
        char32_t codePoint = Replacement;
        std::size_t length = 1;
        bool valid = false;
    };

    [[nodiscard]] static Step Next(std::string_view text, std::size_t at,
                                   Surrogates surrogates = Surrogates::Reject);
    /// Length of the well-formed sequence at text[at] (1 for ASCII), or 0.
    [[nodiscard]] static std::size_t SequenceLength(std::string_view text, std::size_t at,
                                                    Surrogates surrogates = Surrogates::Reject)
    {
        const Step step = Next(text, at, surrogates);
        return step.valid ? step.length : 0;
    }
    [[nodiscard]] static bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

    /// Appends the encoding of a code point (surrogates too, in their three-byte form).
    static void Append(std::string& out, char32_t codePoint);
    /// Code points; each ill-formed byte becomes one replacement character.
    [[nodiscard]] static std::u32string Decode(std::string_view text);
    [[nodiscard]] static std::string Encode(std::u32string_view text);
    /// Characters as a person counts them in well-formed text: bytes that start a sequence.
    [[nodiscard]] static std::size_t Count(std::string_view text);
    /// Byte offset where character n (from 0) starts, by the same count; text.size() when the
    /// text is shorter.
    [[nodiscard]] static std::size_t OffsetOf(std::string_view text, std::size_t n);
};

} // namespace engine
