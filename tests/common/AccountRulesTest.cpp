// The account rules both ends check: what the sign-in screen refuses before asking and what the
// back-end refuses when asked.

#include "common/account/AccountRules.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AccountRules, PatternsAcceptWhatTheSignInScreenMeans)
{
    struct Case
    {
        std::string text;
        bool valid;
    };
    // The bounds show at the long end: 16 characters pass and 17 fail. Letters outside ASCII are
    // refused even when the length fits.
    const Case usernames[] = {{"abc", false}, {"abc_123", true}, {"ABCdef0123456789", true},
        {"ABCdef01234567890", false}, {"abc def", false}, {"张三abcdef", false}};
    for (const Case& c : usernames) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(account::IsValidUsername(c.text), c.valid);
    }
    // The last entry fails for its five characters; the other refused ones each hold one forbidden
    // character.
    const Case passwords[] = {{"abc-def", true}, {"a+b=c_d.e,f<g>h?", true},
        {"abc@def", false}, {"ab[cd]ef", false}, {"ab^cdef", false}, {"abc\\def", false}, {"abcde", false}};
    for (const Case& c : passwords) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(account::IsValidPassword(c.text), c.valid);
    }
    // Both 18 and 15 characters pass, 16 and 14 do not. The first and third differ just in the
    // last character and both pass, so the check digit is not verified; a month of 13 is refused.
    const Case cardIds[] = {{"11010119900101123X", true}, {"11010119900101123x", true}, {"110101199001011234", true},
        {"1101011990010112", false}, {"110101900101123", true}, {"11010190010112", false}, {"01010119900101123X", false},
        {"11010119901301123X", false}};
    for (const Case& c : cardIds) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(account::IsValidCardId(c.text), c.valid);
    }
    // The last entry is the first two bytes of a three-byte UTF-8 character, so cut-off text must
    // be refused.
    const Case names[] = {{"张三", true}, {"阿卜杜·热合曼", true}, {"张", false}, {"Zhang San", false},
        {"张s", false}, {"\xe5\xbc", false}};
    for (const Case& c : names) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(account::IsValidCardName(c.text), c.valid);
    }
}

} // namespace
