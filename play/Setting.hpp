#pragma once

#include "common/Date.hpp"

namespace game {

/// Named settings and counters over the two preference stores. Every read goes
/// to the store (nothing is cached) and every write is stored at once.
struct Setting
{
    // Aids: plain store, integer on/off (on only when the stored value is exactly 1).
    static bool HighlightDuplicate();
    static void SetHighlightDuplicate(bool on);
    static bool HighlightIdenticalNumbers();
    static void SetHighlightIdenticalNumbers(bool on);
    static bool AutoRemoveNotes();
    static void SetAutoRemoveNotes(bool on);

    // Encrypted store, integer on/off.
    static bool HighlightDisplayArea();
    static void SetHighlightDisplayArea(bool on);
    static bool isShowTime();
    static void SetIsShowTime(bool on);
    static bool IsFirstInDaily();
    static void SetIsFirstInDaily(bool on);

    // Aids beyond the classic rules: encrypted store, integer on/off. The classic behaviour is
    // the default: explained hints on, cell-first entry, a limit of three mistakes, no lock.
    static bool ExplainHints();
    static void SetExplainHints(bool on);
    static bool DigitFirstEntry();
    static void SetDigitFirstEntry(bool on);
    static bool MistakeLimit();
    static void SetMistakeLimit(bool on);
    static bool LockRightDigits();
    static void SetLockRightDigits(bool on);

    // Encrypted counters.
    static int EnterGameNum();
    static void SetEnterGameNum(int value);
    static int CommentRefuseNum();
    static void SetCommentRefuseNum(int value);
    static bool AlreadyComment();
    static void SetAlreadyComment(bool value);
    static int CompleteGameNumAfterRefuseComment();
    static void SetCompleteGameNumAfterRefuseComment(int value);
    static int Win_Cups_Num();
    static void SetWin_Cups_Num(int value);
    static int Game_Win_Times();
    static void SetGame_Win_Times(int value);
    static int Zero_Mistake_Win_Times();
    static void SetZero_Mistake_Win_Times(int value);
    static int Continuous_Win_Times();
    static void SetContinuous_Win_Times(int value);
    static int Continuous_Win_Times_Cache();
    static void SetContinuous_Win_Times_Cache(int value);

    // Plain store, seconds; 0 means none yet.
    static float Daily_Best_Time();
    static void SetDaily_Best_Time(float seconds);

    // Encrypted dates as "yyyy-M-d"; the minimum date 0001-1-1 when unset or unreadable (logged).
    static Date Last_Win_Date();
    static void SetLast_Win_Date(const Date& date);
    static Date LastMainUpdateTime();
    static void SetLastMainUpdateTime(const Date& date);

    /// Zeroes the daily results, the current run included, and forgets the last win date.
    static void ClearDailyData();

    // Text size in percent of the authored sizes (plain store): 100, 115 or 130.
    static constexpr int TextSizes[] = {100, 115, 130};
    static int TextSize();
    static void SetTextSize(int percent);
};

} // namespace game
