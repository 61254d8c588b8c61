#pragma once

#include "common/Date.hpp"

#include <functional>
#include <optional>

namespace game {

class DataGame;

/// The calendar arithmetic of the daily panel, free of any view: month pages, the day a page
/// selects, the progress of a saved game. Dates of months are always the month's 1st.
struct DailyCalendar
{
    /// Whether a day's puzzle has been won.
    using FinishedFn = std::function<bool(const Date& day)>;

    /// The 1st of `date`'s month.
    [[nodiscard]] static Date FirstOfMonth(const Date& date) { return {date.year, date.month, 1}; }
    /// Months from `min`'s month to `max`'s (negative when `max` is earlier).
    [[nodiscard]] static int GetMonthDiff(const Date& min, const Date& max);
    /// The 1st of the month `months` after `first`'s month (before it when negative).
    [[nodiscard]] static Date AddMonths(const Date& first, int months);
    [[nodiscard]] static int DaysInMonth(const Date& date);
    /// Blank places before the 1st on a Sunday-first week row (0 for a Sunday, 6 for a Saturday).
    [[nodiscard]] static int LeadingBlanks(const Date& first);

    /// The day a month page selects: its latest day that is neither after `today` nor finished;
    /// failing that `today` clamped into the month (the last day of a past month).
    [[nodiscard]] static Date SelectRecentUnFinish(const Date& first, const Date& today, const FinishedFn& finished);
    /// Every day of the month finished.
    [[nodiscard]] static bool IsMonthComplete(const Date& first, const FinishedFn& finished);

    /// 1 - (player cells still empty) / (all cells); 0 for a game without cells.
    [[nodiscard]] static float Fill(const DataGame& game);
    /// Whether a saved game is worth resuming: it has cells, some progress, and is not solved.
    /// A board whose every cell is filled but some digit is wrong still counts, so it is
    /// never thrown away.
    [[nodiscard]] static bool IsResumable(const DataGame& game);
};

/// The months the panel can show: from the catalogue's first daily month to today's month,
/// never past the catalogue's last month and never an empty range.
struct DailyMonthRange
{
    Date startMonth;
    Date maxMonth;
    /// Today lies outside the catalogue's months (the clock is before its first or after its last).
    bool outside = false;

    /// Pages from `startMonth` to `maxMonth`, at least 1.
    [[nodiscard]] int PageCount() const;
    /// `catalogueStart` holds the first month's puzzles, `totalMonth` months in all (below 1 counts as 1).
    [[nodiscard]] static DailyMonthRange For(const Date& catalogueStart, int totalMonth, const Date& today);
};

} // namespace game
