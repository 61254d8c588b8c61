/*
 * Does the month arithmetic of the daily calendar, picks the day to select and judges a saved
 * board by its blocks. Months are passed around as dates on their first day, which lets
 * DailyMonthRange compare and clamp them like any other date.
 */
#include "screens/daily/DailyCalendar.hpp"

#include "engine/core/Clock.hpp"
#include "play/DataGame.hpp"

#include <algorithm>

namespace game {

// Days are ignored: November 2023 to February 2024 is 12 + 2 - 11 = 3. The result is negative when
// max lies in an earlier month.
int DailyCalendar::GetMonthDiff(const Date& min, const Date& max)
{
    return (max.year - min.year) * 12 + max.month - min.month;
}

Date DailyCalendar::AddMonths(const Date& first, int months)
{
    // Counting months from zero makes the year carry fall out of the division: November 2023 plus
    // 3 is 24289, which gives year 2024, remainder 1, so February.
    const int index = first.year * 12 + (first.month - 1) + months;
    return {index / 12, index % 12 + 1, 1};
}

int DailyCalendar::DaysInMonth(const Date& date) { return engine::Clock::DaysInMonth(date.year, date.month); }

int DailyCalendar::LeadingBlanks(const Date& first) { return FirstOfMonth(first).DayOfWeek(); }

Date DailyCalendar::SelectRecentUnFinish(const Date& first, const Date& today, const FinishedFn& finished)
{
    const int days = DaysInMonth(first);
    // Goes back from the month's end, passing over days after today and finished ones. Without a
    // lookup every day counts as unfinished.
    for (int day = days; day >= 1; --day) {
        const Date date{first.year, first.month, day};
        if (date <= today && !(finished && finished(date))) {
            return date;
        }
    }
    // Today when it lies in the month, else the month's nearer end: a selection never leaves its page.
    return std::clamp(today, FirstOfMonth(first), Date{first.year, first.month, days});
}

bool DailyCalendar::IsMonthComplete(const Date& first, const FinishedFn& finished)
{
    if (!finished) {
        return false;
    }
    const int days = DaysInMonth(first);
    for (int day = 1; day <= days; ++day) {
        if (!finished({first.year, first.month, day})) {
            return false;
        }
    }
    return true;
}

// The share of blocks that are not unanswered traps; blocks that are no trap count as filled. Ten
// blocks with three unanswered traps give 0.7.
float DailyCalendar::Fill(const DataGame& game)
{
    if (game.blocks.empty()) {
        return 0;
    }
    const auto empty = std::count_if(game.blocks.begin(), game.blocks.end(),
                                     [](const DataBlock& b) { return b.trap && b.userAnswer == 0; });
    return 1.0f - static_cast<float>(empty) / static_cast<float>(game.blocks.size());
}

bool DailyCalendar::IsResumable(const DataGame& game)
{
    // Only traps are compared, so a full board with a wrong answer is still unsolved and can be
    // resumed.
    const bool solved = std::all_of(game.blocks.begin(), game.blocks.end(),
                                    [](const DataBlock& b) { return !b.trap || b.userAnswer == b.answer; });
    return Fill(game) > 0 && !solved;
}

// Both end months have a page, so a range within one month gives 1.
int DailyMonthRange::PageCount() const { return DailyCalendar::GetMonthDiff(startMonth, maxMonth) + 1; }

DailyMonthRange DailyMonthRange::For(const Date& catalogueStart, int totalMonth, const Date& today)
{
    DailyMonthRange range;
    range.startMonth = DailyCalendar::FirstOfMonth(catalogueStart);
    // A total below 1 is treated as one month, so the last month never precedes the start.
    const Date last = DailyCalendar::AddMonths(range.startMonth, std::max(totalMonth, 1) - 1);
    const Date month = DailyCalendar::FirstOfMonth(today);
    // Tested before the clamp hides it: with January to December 2024 and today in March 2025,
    // outside is true and maxMonth is December 2024.
    range.outside = month < range.startMonth || month > last;
    range.maxMonth = std::clamp(month, range.startMonth, last);
    return range;
}

} // namespace game
