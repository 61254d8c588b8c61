#pragma once

#include "play/DataGame.hpp"
#include "common/GameDifficulty.hpp"
#include "common/Date.hpp"

#include <string>

namespace game {

/// Loads puzzles from the shipped catalogue into fresh game records.
struct LvUtil
{
    static constexpr int CountPerSet = 100;
    static constexpr int CountPerDifficulty = 20000;

    /// Entry index mod 100 of the set "<Difficulty>/<first index>" (Hard 1234 -> Hard/1200, entry 34).
    static DataGame LoadLevel(GameDifficulty difficulty, int index);
    static DataGame RandomInDifficulty(GameDifficulty difficulty);
    /// Entry day - 1 of "Daily/<year>-<month>" (7 March 2021 -> Daily/2021-3, entry 6).
    static DataGame LoadDaily(const Date& date);

    [[nodiscard]] static std::string LevelSetPath(GameDifficulty difficulty, int index);
    [[nodiscard]] static std::string DailySetPath(const Date& date);
};

} // namespace game
