/*
 * Checks UTF-8 handling from single steps up to whole strings. Next decodes one character at a
 * byte offset and reports its length and validity; Decode, Encode and Append convert text, and
 * Count and OffsetOf work in characters over bytes. A malformed sequence yields the replacement
 * character and a length of one byte, so a walk over broken text still moves forward.
 */
#include "engine/core/Utf8.hpp"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

struct StepCase
{
    const char* name;
    std::string text;
    char32_t codePoint;
    std::size_t length;
    bool valid;
    // Rejecting is the default, so only the row that wants a surrogate kept has to say so.
    Utf8::Surrogates surrogates = Utf8::Surrogates::Reject;
};

TEST(Utf8Test, NextDecodesWellFormedSequencesAndRefusesTheRest)
{
    const StepCase cases[] = {
        {"ascii", "A", U'A', 1, true},
        {"two bytes", "\xC3\xA9", 0xE9, 2, true},
        {"three bytes", "\xE4\xB8\xAD", 0x4E2D, 3, true},
        {"four bytes", "\xF0\x9F\x98\x80", 0x1F600, 4, true},
        {"highest code point", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4, true},
        {"overlong two-byte", "\xC0\x80", Utf8::Replacement, 1, false},
        {"overlong three-byte", "\xE0\x80\x80", Utf8::Replacement, 1, false},
        {"overlong four-byte", "\xF0\x80\x80\x80", Utf8::Replacement, 1, false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", Utf8::Replacement, 1, false},
        {"surrogate refused", "\xED\xA0\x80", Utf8::Replacement, 1, false},
        {"surrogate kept when asked", "\xED\xA0\x80", 0xD800, 3, true, Utf8::Surrogates::Accept},
        {"truncated", "\xE4\xB8", Utf8::Replacement, 1, false},
        {"lone continuation", "\x80", Utf8::Replacement, 1, false},
        {"broken continuation", "\xE4\x41\xAD", Utf8::Replacement, 1, false},
        {"invalid lead", "\xFF", Utf8::Replacement, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto step = Utf8::Next(c.text, 0, c.surrogates);
        EXPECT_EQ(step.codePoint, c.codePoint);
        EXPECT_EQ(step.length, c.length);
        EXPECT_EQ(step.valid, c.valid);
    }
}

TEST(Utf8Test, DecodeReplacesEachBrokenByteAndEncodeRoundTrips)
{
    EXPECT_EQ(Utf8::Decode("a\xE4\xB8\xADz"), U"a\u4E2Dz");
    // The lead byte E4 lacks its third byte and is replaced alone; B8 is then a lone continuation
    // byte and replaced too, which gives two replacements before the z.
    EXPECT_EQ(Utf8::Decode("a\xE4\xB8z"), std::u32string({U'a', Utf8::Replacement, Utf8::Replacement, U'z'}));
    const std::string text = "x\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";
    EXPECT_EQ(Utf8::Encode(Utf8::Decode(text)), text);
    std::string surrogate;
    // Append writes a lone surrogate as three bytes instead of replacing it.
    Utf8::Append(surrogate, 0xDC00);
    EXPECT_EQ(surrogate, "\xED\xB0\x80");
}

TEST(Utf8Test, CountAndOffsetWalkCharactersNotBytes)
{
    // The literal is split because a hex escape takes as many hex digits as follow, and b is one.
    const std::string text = "a\xE4\xB8\xAD" "b\xF0\x9F\x98\x80";
    EXPECT_EQ(Utf8::Count(text), 4U);
    EXPECT_EQ(Utf8::OffsetOf(text, 0), 0U);
    EXPECT_EQ(Utf8::OffsetOf(text, 1), 1U);
    // The first two characters take 1 and 3 bytes, so the third starts at 4.
    EXPECT_EQ(Utf8::OffsetOf(text, 2), 4U);
    EXPECT_EQ(Utf8::OffsetOf(text, 3), 5U);
    // An index equal to the character count gives the end of the text.
    EXPECT_EQ(Utf8::OffsetOf(text, 4), text.size());
    EXPECT_EQ(Utf8::Count(""), 0U);
}

} // namespace
} // namespace engine
