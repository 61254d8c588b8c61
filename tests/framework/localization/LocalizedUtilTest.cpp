/*
 * Checks two kinds of text helper: the exchange of line breaks with the $$$ marker, and the search
 * for Chinese or English letters in UTF-8 that may be broken.
 */
#include "framework/localization/LocalizedUtil.hpp"

#include <gtest/gtest.h>

namespace {

using fw::LocalizedUtil;

TEST(LocalizedUtilTest, NewLinesRoundTrip)
{
    // \r\n counts as one break, a lone \r or \n as one each, so \n\r below gives two markers.
    EXPECT_EQ(LocalizedUtil::ReplaceNewLine("a\r\nb\rc\nd"), "a$$$b$$$c$$$d");
    EXPECT_EQ(LocalizedUtil::ReplaceNewLine("\n\r"), "$$$$$$");
    EXPECT_EQ(LocalizedUtil::RecoverNewLine("a$$$b$$$"), "a\r\nb\r\n");
    // Exact here because the input uses \r\n; recovery writes that form for a lone \n too.
    EXPECT_EQ(LocalizedUtil::RecoverNewLine(LocalizedUtil::ReplaceNewLine("x\r\ny")), "x\r\ny");
}

TEST(LocalizedUtilTest, ChineseAndEnglishDetection)
{
    // A Chinese character sets both flags; digits, spaces and punctuation set neither.
    const struct
    {
        const char* text;
        bool chinese;
        bool chineseOrEnglish;
    } cases[] = {
        {"数独", true, true},
        {"abc", false, true},
        {"123 !?", false, false},
        {"", false, false},
        {"\u4e00", true, true},   // first of the range
        {"\u9fa5", true, true},   // last of the range
        {"\u9fa6", false, false}, // just past it
        {"\u3042", false, false}, // Japanese kana
        {"한국어", false, false},
        {"数独 Sudoku", true, true},
        {"\xE6\x95", false, false},      // cut UTF-8
        {"\xFF\xFEzh", false, true},     // invalid bytes, then letters
        {"\xFF\xE6\x95\xB0", true, true}, // invalid byte, then 数
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LocalizedUtil::ContainChinese(c.text), c.chinese);
        EXPECT_EQ(LocalizedUtil::ContainChineseOrEnglish(c.text), c.chineseOrEnglish);
    }
}

} // namespace
