/*
 * Builds the store keys of daily games from a prefix and the date's key text, without checking the
 * date.
 */
#include "common/Defines.hpp"

namespace game {

std::string Defines::GetSaveDayGameKeyForDate(int year, int month, int day)
{
    return std::string(SavedDailyGameKeyPrefix) + Date{year, month, day}.ToKeyText();
}

std::string Defines::GetSaveDayGameFinishKeyForDate(int year, int month, int day)
{
    return std::string(SavedDailyGameFinishKeyPrefix) + Date{year, month, day}.ToKeyText();
}

} // namespace game
