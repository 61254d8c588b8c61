/*
 * Checks the month, weekday and number texts that Culture gives for a locale name, comparing them
 * with UTF-8 literals. A Culture is built for each locale and then asked for texts, patterns or
 * symbols, so word order, grouping and separators are tested together.
 */
#include "framework/localization/Culture.hpp"

#include <gtest/gtest.h>

namespace {

TEST(CultureTest, MonthDayAndYearMonthPerCulture)
{
    const struct
    {
        const char* name;
        const char* monthDay;
        const char* yearMonth;
        const char* number;
    } cases[] = {
        {"en-US", "March 7", "March 2021", "1,234,567.89"},
        {"zh-CN", "3月7日", "2021年3月", "1,234,567.89"},
        {"fr-FR", "7 mars", "mars 2021", "1\u00A0234\u00A0567,89"},
        {"de-DE", "7. März", "März 2021", "1.234.567,89"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fw::Culture culture(c.name);
        EXPECT_EQ(culture.FormatMonthDay(2021, 3, 7), c.monthDay);
        EXPECT_EQ(culture.FormatYearMonth(2021, 3), c.yearMonth);
        EXPECT_EQ(culture.FormatNumber(1234567.891, 2), c.number);
        // 0.125 lies exactly between 0.12 and 0.13, so only the first three characters are
        // compared, and either rounding passes. The separator comes from the culture, giving "0.1"
        // or "0,1".
        EXPECT_EQ(culture.FormatNumber(0.125, 2).substr(0, 3), std::string("0") + culture.Symbols().decimalSeparator.substr(0, 1) + "1");
    }
    EXPECT_EQ(fw::Culture("en-US").MonthDayPattern(), "MMMM d");
    EXPECT_EQ(fw::Culture("zh-CN").YearMonthPattern(), "y年M月");
    EXPECT_EQ(fw::Culture("de-DE").Symbols().groupSeparator, ".");
    EXPECT_EQ(fw::Culture("en-US").FormatInteger(-1234567), "-1,234,567");
}

TEST(CultureTest, WeekdayLettersAreTheStandAloneForms)
{
    // 4 to 10 January 2026, Sunday first.
    const struct
    {
        const char* name;
        const char* letters;
    } cases[] = {
        {"en-US", "S M T W T F S"},        {"ru-RU", "В П В С Ч П С"}, {"de-DE", "S M D M D F S"},
        {"vi-VN", "CN T2 T3 T4 T5 T6 T7"}, {"ja-JP", "日 月 火 水 木 金 土"}, {"ko-KR", "일 월 화 수 목 금 토"},
        {"nl-NL", "Z M D W D V Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fw::Culture culture(c.name);
        // Joined with single spaces so one comparison covers a whole week. A "letter" may be
        // longer than one character, as in Vietnamese "CN" and "T2".
        std::string letters;
        for (int day = 4; day <= 10; ++day) {
            letters += (letters.empty() ? "" : " ") + culture.FormatWeekdayLetter(2026, 1, day);
        }
        EXPECT_EQ(letters, c.letters);
    }
}

// These days sit at the edge of a month or year, so a shift of one day changes the month name:
// February 29 would turn into March 1, and January 1 into December 31.
TEST(CultureTest, DatesDoNotShiftWithTheTimeZone)
{
    fw::Culture culture("en-US");
    EXPECT_EQ(culture.FormatMonthDay(2024, 2, 29), "February 29");
    EXPECT_EQ(culture.FormatMonthDay(2026, 12, 31), "December 31");
    EXPECT_EQ(culture.FormatMonthDay(2026, 1, 1), "January 1");
}

} // namespace
