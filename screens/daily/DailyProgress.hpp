#pragma once

#include "common/Date.hpp"
#include "screens/daily/DailyCalendar.hpp"

#include <memory>

namespace game {

class DataGame;

/// The daily challenge's stored progress: the finish flag of each day ("DailyGameFinish-…"),
/// the saved unfinished game of each day ("DailyGame-…") and the cups of complete months.
/// A damaged value is logged once per read and counts as absent; nothing is deleted.
struct DailyProgress
{
    /// The day's puzzle has been won.
    [[nodiscard]] static bool IsFinished(const Date& day);
    static void SetFinished(const Date& day);
    /// The reader of the flags, for the calendar arithmetic.
    [[nodiscard]] static DailyCalendar::FinishedFn Finished();
    [[nodiscard]] static bool IsMonthComplete(const Date& first);

    /// The day's saved game, whatever its progress; null when there is none or it cannot be read.
    [[nodiscard]] static std::shared_ptr<DataGame> LoadSaved(const Date& day);
    /// The saved game when it is worth resuming (DailyCalendar::IsResumable), else null.
    [[nodiscard]] static std::shared_ptr<DataGame> LoadResumable(const Date& day);

    /// The day's game to play: the resumable saved one, else a fresh puzzle; its difficulty
    /// Daily and its date `day`. Null (logged) when the catalogue has no puzzle for the day.
    [[nodiscard]] static std::shared_ptr<DataGame> GameFor(const Date& day, std::shared_ptr<DataGame> saved);

    /// Complete months from `first` to `last` (both 1sts), the cups the player holds.
    [[nodiscard]] static int CountCups(const Date& first, const Date& last);
    /// The months the catalogue holds up to today's (LvIndex and the clock).
    [[nodiscard]] static DailyMonthRange MonthRange();
    /// Complete months from the catalogue's first daily month to today's.
    [[nodiscard]] static int HeldCups();
    /// The settlement's hand-over of a day won for the first time (its flag just set): when
    /// that completes its month, the month's cup is counted ("Win_Cups_Num" + 1) at once.
    static void CountCupOnFirstFinish(const Date& day);
};

} // namespace game
