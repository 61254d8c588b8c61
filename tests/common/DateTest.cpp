/*
 * Checks the date type's text form, parsing and day arithmetic, and the names of the difficulties.
 * Text and value are tested in both directions, because what ToKeyText or ToString writes must be
 * readable again by TryParse or ParseGameDifficulty. Parsing accepts more spellings of a date than
 * are written, but no impossible day.
 */
#include "common/Date.hpp"
#include "common/GameDifficulty.hpp"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(DateTest, KeyTextHasAFourDigitYearAndUnpaddedMonthAndDay)
{
    EXPECT_EQ((Date{2021, 3, 7}.ToKeyText()), "2021-3-7");
    EXPECT_EQ((Date{2035, 12, 31}.ToKeyText()), "2035-12-31");
    EXPECT_EQ(Date{}.ToKeyText(), "0001-1-1"); // the minimum date of an ordinary game
}

TEST(DateTest, TryParseTakesOnlyRealCalendarDays)
{
    struct Case
    {
        const char* text;
        bool ok;
        Date date;
    };
    const Case cases[] = {
        {"2021-3-7", true, {2021, 3, 7}},
        {"2021-03-07", true, {2021, 3, 7}},
        {"0001-1-1", true, {1, 1, 1}},
        {"1-1-1", true, {1, 1, 1}},
        {"2024-2-29", true, {2024, 2, 29}},
        {"2023-2-29", false, {}},
        {"2021-13-1", false, {}},
        {"2021-4-31", false, {}},
        {"2021-3", false, {}},
        {"2021-3-7x", false, {}},
        {"2021-3-7 ", false, {}},
        {"-2021-3-7", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The output starts as a date that no case uses, so a failed parse that wrote even part of
        // its result would show.
        Date out{1999, 9, 9};
        EXPECT_EQ(Date::TryParse(c.text, out), c.ok);
        EXPECT_EQ(out, (c.ok ? c.date : Date{1999, 9, 9})); // untouched on failure
    }
    Date back;
    ASSERT_TRUE(Date::TryParse(Date{}.ToKeyText(), back));
    EXPECT_EQ(back, Date{});
}

TEST(DateTest, DayArithmeticCrossesMonthsYearsAndLeapDays)
{
    // From 28 February 2024 the count passes the 29th and reaches 1 March, giving 2; in 2023 it is
    // 1. The result is negative when the second date is the earlier one.
    EXPECT_EQ(Date::DaysBetween({2024, 2, 28}, {2024, 3, 1}), 2);
    EXPECT_EQ(Date::DaysBetween({2023, 2, 28}, {2023, 3, 1}), 1);
    EXPECT_EQ(Date::DaysBetween({2026, 1, 1}, {2025, 12, 31}), -1);
    EXPECT_EQ((Date{2025, 12, 31}.AddDays(1)), (Date{2026, 1, 1}));
    EXPECT_EQ((Date{2024, 3, 1}.AddDays(-1)), (Date{2024, 2, 29}));
    EXPECT_EQ((Date{2026, 1, 1}.DayOfWeek()), 4); // a Thursday
    EXPECT_EQ((Date{2021, 3, 7}.DayOfWeek()), 0); // a Sunday
}

TEST(GameDifficultyTest, ValueNamesRoundTripExactly)
{
    for (auto d : {GameDifficulty::Easy, GameDifficulty::Medium, GameDifficulty::Hard, GameDifficulty::Expert,
                   GameDifficulty::Daily}) {
        SCOPED_TRACE(std::string(ToString(d)));
        EXPECT_EQ(ParseGameDifficulty(ToString(d)), d);
    }
    EXPECT_EQ(ToString(GameDifficulty::Medium), "Medium");
    // Names are matched by exact case, and unknown or empty text gives no value instead of a
    // default.
    EXPECT_FALSE(ParseGameDifficulty("easy").has_value());
    EXPECT_FALSE(ParseGameDifficulty("").has_value());
}

} // namespace
} // namespace game
