/*
 * Tests the calendar rules behind the daily puzzles as plain functions of dates and boards, with
 * no scene or clock: today is passed in. Tables of cases cover which day a month page selects and
 * which months the catalogue offers. Months are written as the first day of the month, and pages
 * are counted from the catalogue's start. The last part builds small boards to check how full a
 * saved game is and whether it can be resumed.
 */
#include "screens/daily/DailyCalendar.hpp"

#include "play/DataGame.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using game::DailyCalendar;
using game::DailyMonthRange;
using game::Date;

/// Days a to b, without the days in `except`.
std::set<int> Days(int a, int b, std::set<int> except = {})
{
    std::set<int> days;
    for (int d = a; d <= b; ++d) {
        if (!except.contains(d)) {
            days.insert(d);
        }
    }
    return days;
}

// One selection case: the page's month, today, the days already won, and the day that should be
// selected.
struct SelectCase
{
    const char* name;
    Date month;
    Date today;
    std::set<int> finished; // days of `month`
    Date expected;
};

// With today the 10th and days 1 to 9 won, the 10th is chosen; with 1 to 10 won except the 5th,
// the 5th. When nothing is open, the current month gives today, a past month its last day and a
// future month its first.
TEST(DailyCalendarTest, SelectsTheLatestOpenDayElseTodayElseTheLastDay)
{
    const Date march{2026, 3, 1};
    const Date feb{2026, 2, 1};
    const std::vector<SelectCase> cases = {
        {"today open", march, {2026, 3, 10}, Days(1, 9), {2026, 3, 10}},
        {"today won, the 5th open", march, {2026, 3, 10}, Days(1, 10, {5}), {2026, 3, 5}},
        {"every day so far won", march, {2026, 3, 10}, Days(1, 10), {2026, 3, 10}},
        {"a past month all won", feb, {2026, 3, 10}, Days(1, 28), {2026, 2, 28}},
        {"a past month, the 14th open", feb, {2026, 3, 10}, Days(1, 28, {14}), {2026, 2, 14}},
        {"today the last day, all won", march, {2026, 3, 31}, Days(1, 31), {2026, 3, 31}},
        {"a future month keeps the selection on its page", {2026, 5, 1}, {2026, 3, 10}, {}, {2026, 5, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Date got = DailyCalendar::SelectRecentUnFinish(c.month, c.today, [&](const Date& d) {
            // Year and month are compared too, so a day asked about in another month counts as not
            // won.
            return d.year == c.month.year && d.month == c.month.month && c.finished.contains(d.day);
        });
        EXPECT_EQ(got, c.expected) << got.ToKeyText();
    }
}

TEST(DailyCalendarTest, MonthArithmetic)
{
    // The result is the second month minus the first: (2021 - 2020) * 12 + (1 - 3) = 10. It is
    // negative when the second comes earlier.
    EXPECT_EQ(DailyCalendar::GetMonthDiff({2020, 3, 1}, {2021, 1, 1}), 10);
    EXPECT_EQ(DailyCalendar::GetMonthDiff({2026, 5, 1}, {2026, 2, 1}), -3);
    EXPECT_EQ(DailyCalendar::AddMonths({2026, 11, 1}, 3), (Date{2027, 2, 1}));
    EXPECT_EQ(DailyCalendar::AddMonths({2026, 1, 1}, -1), (Date{2025, 12, 1}));
    // 119 months on is the last page of a 120-month catalogue: nine years and eleven months.
    EXPECT_EQ(DailyCalendar::AddMonths({2026, 1, 1}, 119), (Date{2035, 12, 1}));
    // Sunday-first blanks before the 1st: Wednesday 3, Sunday 0, Saturday 6.
    EXPECT_EQ(DailyCalendar::LeadingBlanks({2026, 4, 1}), 3);
    EXPECT_EQ(DailyCalendar::LeadingBlanks({2026, 2, 1}), 0);
    EXPECT_EQ(DailyCalendar::LeadingBlanks({2026, 8, 1}), 6);
    EXPECT_EQ(DailyCalendar::DaysInMonth({2028, 2, 1}), 29);
    EXPECT_EQ(DailyCalendar::DaysInMonth({2026, 4, 1}), 30);
}

// One range case: today and the catalogue's length, then the last month on offer, the number of
// pages and whether today lies outside.
struct RangeCase
{
    const char* name;
    Date today;
    int totalMonth;
    Date max;
    int pages;
    bool outside;
};

// Both ends count, so January to December 2026 is 11 + 1 = 12 pages. A date outside is clamped to
// the nearest month and flagged, and even a catalogue of 0 months keeps one page.
TEST(DailyCalendarTest, MonthRangeStaysInsideTheCatalogue)
{
    const Date start{2026, 1, 1};
    const std::vector<RangeCase> cases = {
        {"inside", {2026, 12, 25}, 120, {2026, 12, 1}, 12, false},
        {"the first month", {2026, 1, 1}, 120, {2026, 1, 1}, 1, false},
        {"the last month", {2035, 12, 31}, 120, {2035, 12, 1}, 120, false},
        {"after the last", {2036, 1, 5}, 120, {2035, 12, 1}, 120, true},
        {"long after", {2099, 7, 1}, 120, {2035, 12, 1}, 120, true},
        {"before the first", {2025, 6, 30}, 120, {2026, 1, 1}, 1, true},
        {"no months recorded", {2026, 6, 1}, 0, {2026, 1, 1}, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DailyMonthRange range = DailyMonthRange::For(start, c.totalMonth, c.today);
        EXPECT_EQ(range.startMonth, start);
        EXPECT_EQ(range.maxMonth, c.max) << range.maxMonth.ToKeyText();
        EXPECT_EQ(range.PageCount(), c.pages);
        EXPECT_EQ(range.outside, c.outside);
    }
    // A catalogue from March 2020, today January 2021: 11 pages.
    EXPECT_EQ(DailyMonthRange::For({2020, 3, 1}, 120, {2021, 1, 15}).PageCount(), 11);
}

// Builds 81 cells, the first 50 being traps, that is, cells to fill. The first `empty` cells are
// blank and the next `wrong` ones hold a false digit, so the sum should stay within 50 to leave
// the givens intact. Answers just repeat 1 to 9, which is no legal sudoku.
game::DataGame Board(int empty, int wrong)
{
    game::DataGame g;
    for (int i = 0; i < 81; ++i) {
        game::DataBlock b;
        b.answer = i % 9 + 1;
        b.trap = i < 50;
        b.userAnswer = b.answer;
        if (i < empty) {
            b.userAnswer = 0;
        } else if (i < empty + wrong) {
            // Moves to the next digit and wraps, 3 to 4 and 9 to 1, so the entry stays in range
            // and is always wrong.
            b.userAnswer = b.answer % 9 + 1;
        }
        g.blocks.push_back(b);
    }
    return g;
}

TEST(DailyCalendarTest, FillAndWhetherASavedGameIsResumed)
{
    // The givens count as filled: 81 - 40 = 41 cells.
    EXPECT_NEAR(DailyCalendar::Fill(Board(40, 0)), 41.0f / 81.0f, 1e-6);
    EXPECT_TRUE(DailyCalendar::IsResumable(Board(40, 0)));
    // Every cell filled but two wrong: the game is kept, not thrown away.
    EXPECT_FLOAT_EQ(DailyCalendar::Fill(Board(0, 2)), 1.0f);
    EXPECT_TRUE(DailyCalendar::IsResumable(Board(0, 2)));
    // Solved: nothing to resume.
    EXPECT_FALSE(DailyCalendar::IsResumable(Board(0, 0)));
    EXPECT_FALSE(DailyCalendar::IsResumable(game::DataGame{}));
    // A game without blocks must give 0 rather than divide by zero.
    EXPECT_FLOAT_EQ(DailyCalendar::Fill(game::DataGame{}), 0.0f);
}

} // namespace
