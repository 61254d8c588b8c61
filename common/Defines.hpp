#pragma once

#include "common/Date.hpp"
#include "sudoku/Board.hpp"

#include <string>
#include <string_view>

namespace game {

/// Constants shared across the game.
struct Defines
{
    /// Mistakes that end a game (the board model's rule).
    static constexpr int MaxMistake = sudoku::Board::kMaxMistakes;

    /// Host event carrying configuration pushed after start-up (the third configuration layer).
    static constexpr std::string_view ConfigUpdateEvent = "Config.Update";
    /// Host event sent when the channel account signs out.
    static constexpr std::string_view LogoutEvent = "User.Logout";
    /// Encrypted store key of the device identifier, fixed per installation.
    static constexpr std::string_view SettingUDID = "UDID";

    /// Encrypted store key of the saved non-daily game.
    static constexpr std::string_view SavedRandomGameKey = "SavedRandomGame";
    static constexpr std::string_view SavedDailyGameKeyPrefix = "DailyGame-";
    static constexpr std::string_view SavedDailyGameFinishKeyPrefix = "DailyGameFinish-";
    /// "DailyGame-" followed by the date as "yyyy-M-d".
    [[nodiscard]] static std::string GetSaveDayGameKeyForDate(int year, int month, int day);
    /// "DailyGameFinish-" followed by the date as "yyyy-M-d".
    [[nodiscard]] static std::string GetSaveDayGameFinishKeyForDate(int year, int month, int day);
    [[nodiscard]] static std::string GetSaveDayGameKeyForDate(const Date& date)
    {
        return GetSaveDayGameKeyForDate(date.year, date.month, date.day);
    }
    [[nodiscard]] static std::string GetSaveDayGameFinishKeyForDate(const Date& date)
    {
        return GetSaveDayGameFinishKeyForDate(date.year, date.month, date.day);
    }
};

} // namespace game
