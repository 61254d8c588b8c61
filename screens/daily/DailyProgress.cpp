/*
 * Keeps per-day records of the daily challenge under keys built from the date, and derives the
 * month cups from them. The finish flags are the base: IsMonthComplete hands them to the calendar
 * through Finished, and CountCups adds up the complete months. Saved games follow a separate path,
 * from LoadSaved through LoadResumable. SetFinished has to come before CountCupOnFirstFinish,
 * which reads the flags back.
 */
#include "screens/daily/DailyProgress.hpp"

#include "common/Defines.hpp"
#include "common/GameDifficulty.hpp"
#include "engine/core/Log.hpp"
#include "framework/json/NumberText.hpp"
#include "framework/security/PlayerPrefsAES.hpp"
#include "play/DataGame.hpp"
#include "play/LvUtil.hpp"
#include "play/Setting.hpp"
#include "play/SimpleLv.hpp"
#include "play/SudokuManager.hpp"

#include <exception>

namespace game {

bool DailyProgress::IsFinished(const Date& day)
{
    const std::string key = Defines::GetSaveDayGameFinishKeyForDate(day);
    std::optional<std::string> text;
    try {
        // The nullopt default keeps a day that was never written apart from one with bad text: the
        // first returns false quietly, the second is logged.
        text = fw::PlayerPrefsAES::GetString(key, std::nullopt);
    } catch (const std::exception& error) {
        engine::Log::Warning("Daily: the finish flag " + key + " cannot be read, taken as not finished: " +
                             error.what());
        return false;
    }
    if (!text) {
        return false;
    }
    const std::optional<bool> flag = fw::NumberText::ParseBool(*text);
    if (!flag) {
        engine::Log::Warning("Daily: the finish flag " + key + " holds no boolean, taken as not finished");
    }
    return flag.value_or(false);
}

void DailyProgress::SetFinished(const Date& day)
{
    fw::PlayerPrefsAES::SetBool(Defines::GetSaveDayGameFinishKeyForDate(day), true);
}

DailyCalendar::FinishedFn DailyProgress::Finished()
{
    return [](const Date& day) { return IsFinished(day); };
}

bool DailyProgress::IsMonthComplete(const Date& first) { return DailyCalendar::IsMonthComplete(first, Finished()); }

std::shared_ptr<DataGame> DailyProgress::LoadSaved(const Date& day)
{
    auto game = SudokuManager::LoadSavedGame(Defines::GetSaveDayGameKeyForDate(day));
    if (game) {
        // Set from the request, so both fields match `day` whatever the save held.
        game->difficulty = GameDifficulty::Daily;
        game->date = day;
    }
    return game;
}

std::shared_ptr<DataGame> DailyProgress::LoadResumable(const Date& day)
{
    auto game = LoadSaved(day);
    return game && DailyCalendar::IsResumable(*game) ? game : nullptr;
}

std::shared_ptr<DataGame> DailyProgress::GameFor(const Date& day, std::shared_ptr<DataGame> saved)
{
    // A non-null `saved` is used as it is, without a resumable test, and is changed in place
    // below.
    std::shared_ptr<DataGame> game = std::move(saved);
    if (!game) {
        try {
            game = std::make_shared<DataGame>(LvUtil::LoadDaily(day));
        } catch (const std::exception& error) {
            engine::Log::Error("Daily: no puzzle for " + day.ToKeyText() + ": " + error.what());
            return nullptr;
        }
    }
    game->difficulty = GameDifficulty::Daily;
    game->date = day;
    return game;
}

int DailyProgress::CountCups(const Date& first, const Date& last)
{
    int cups = 0;
    // From 15 January to 1 March this visits the 1st of January, February and March, so at most 3
    // cups.
    for (Date month = DailyCalendar::FirstOfMonth(first); month <= last; month = DailyCalendar::AddMonths(month, 1)) {
        cups += IsMonthComplete(month) ? 1 : 0;
    }
    return cups;
}

DailyMonthRange DailyProgress::MonthRange()
{
    const LvIndex index = LvIndex::Load();
    return DailyMonthRange::For({index.DailyStartYear, index.DailyStartMonth, 1}, index.TotalMonth, Date::Today());
}

int DailyProgress::HeldCups()
{
    const DailyMonthRange range = MonthRange();
    return CountCups(range.startMonth, range.maxMonth);
}

void DailyProgress::CountCupOnFirstFinish(const Date& day)
{
    // Nothing here remembers that the cup was counted: a second call for a day in a complete month
    // adds another.
    if (IsMonthComplete(DailyCalendar::FirstOfMonth(day))) {
        Setting::SetWin_Cups_Num(Setting::Win_Cups_Num() + 1);
    }
}

} // namespace game
