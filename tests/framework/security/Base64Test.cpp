/*
 * Checks Base64 encoding and decoding with the standard vectors, round trips over all byte values,
 * and malformed text. Decode returns an optional, so bad input gives an empty optional rather than
 * an exception, and valid input without data gives a vector of size zero.
 */
#include "framework/security/Base64.hpp"

#include "tests/framework/security/SecurityTestSupport.hpp"

#include <gtest/gtest.h>

namespace fw {
namespace {

using test::Bytes;
using test::Text;

struct Vector
{
    const char* plain;
    const char* encoded;
};

// RFC 4648, section 10.
constexpr Vector Rfc4648[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64Test, EncodesAndDecodesTheStandardVectors)
{
    for (const auto& v : Rfc4648) {
        SCOPED_TRACE(v.plain);
        EXPECT_EQ(Base64::Encode(Bytes(v.plain)), v.encoded);
        const auto decoded = Base64::Decode(v.encoded);
        // Stops the test here on failure, because the next check dereferences the optional.
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(Text(*decoded), v.plain);
    }
}

TEST(Base64Test, RoundTripsEveryByteValue)
{
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(i));
    }
    // Lengths 1, 2 and 3 end in two, one and no padding characters. 255 is a multiple of three,
    // and 256 takes in the last value, 0xFF, and leaves one byte over.
    for (std::size_t length : {1u, 2u, 3u, 255u, 256u}) {
        SCOPED_TRACE(length);
        const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(Base64::Decode(Base64::Encode(part)), part);
    }
}

TEST(Base64Test, SkipsWhiteSpaceLikeThePlatformDecoder)
{
    EXPECT_EQ(Text(Base64::Decode("Zm9v\n").value()), "foo");
    EXPECT_EQ(Text(Base64::Decode(" Zm9v\r\nYmFy\t").value()), "foobar");
    EXPECT_EQ(Base64::Decode(" \n").value().size(), 0u);
}

TEST(Base64Test, RejectsWhatIsNotBase64)
{
    // The entry with a zero byte is built with its length of 4. Without it the string would end
    // after "Zm" and would test the length rule instead.
    const std::string hostile[] = {
        "Zm9",        // not a multiple of four
        "Zg=",        // short padding
        "Zm=v",       // padding inside
        "=Zm9",       // padding first
        "Z===",       // three padding characters
        "Zm9v====",   // a block of padding only
        "Zm9v!A==",   // outside the alphabet
        "Zm9-",       // URL-safe alphabet is not ours
        std::string("Zm\0v", 4),
        "\xC3\xA9Zm9", // non-ASCII
    };
    for (const auto& text : hostile) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Base64::Decode(text).has_value());
    }
}

} // namespace
} // namespace fw
