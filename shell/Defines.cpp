#include "shell/Defines.hpp"

namespace game {
namespace {

// "yyyy-M-d": no leading zeros, as the stored keys of older versions have it.
std::string DateText(int year, int month, int day)
{
    return std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
}

} // namespace

std::string Defines::GetSaveDayGameKeyForDate(int year, int month, int day)
{
    return std::string(SavedDailyGameKeyPrefix) + DateText(year, month, day);
}

std::string Defines::GetSaveDayGameFinishKeyForDate(int year, int month, int day)
{
    return std::string(SavedDailyGameFinishKeyPrefix) + DateText(year, month, day);
}

} // namespace game
