/*
 * Checks that decoding bytes as UTF-8 keeps well-formed text unchanged and puts U+FFFD in place of
 * ill-formed bytes.
 */
#include "framework/security/Utf8Text.hpp"

#include "tests/framework/security/SecurityTestSupport.hpp"

#include <gtest/gtest.h>

namespace fw {
namespace {

using test::Bytes;

constexpr const char* Fffd = "\xEF\xBF\xBD";

TEST(Utf8TextTest, KeepsWellFormedText)
{
    for (const char* text : {"", "plain", "数独 Sudoku", "\xF0\x9F\x98\x80 emoji", "caf\xC3\xA9"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Utf8Text::Decode(Bytes(text)), text);
    }
}

TEST(Utf8TextTest, ReplacesIllFormedBytes)
{
    struct Case
    {
        std::string bytes;
        std::string text;
    };
    // One replacement stands for each bad byte, not for each broken sequence: the two bytes of the
    // cut-off character give two. The literal "a\xFF" "b" is split because the hex escape would
    // otherwise take in the b.
    const Case cases[] = {
        {"a\xFF" "b", std::string("a") + Fffd + "b"},
        {"\xC0\x80", std::string(Fffd) + Fffd},                 // overlong NUL
        {"\xED\xA0\x80", std::string(Fffd) + Fffd + Fffd},      // a surrogate
        {"\xF4\x90\x80\x80", std::string(Fffd) + Fffd + Fffd + Fffd}, // beyond U+10FFFF
        {"ok\xE6\x95", std::string("ok") + Fffd + Fffd},       // cut short at the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(test::Hex(c.bytes));
        EXPECT_EQ(Utf8Text::Decode(Bytes(c.bytes)), c.text);
    }
}

} // namespace
} // namespace fw
