#pragma once

#include "common/GameDifficulty.hpp"

#include <map>
#include <string>

namespace game {

/// Tables built once at start-up.
class GameMainData
{
public:
    /// Display name of each kind of game, translated when the table was built.
    [[nodiscard]] static std::map<GameDifficulty, std::string>& LevelNames();

    /// Fills `LevelNames` from the loaded text tables.
    static void BuildLevelNames();
    /// The display name of `difficulty`; its value name before the table is built.
    [[nodiscard]] static std::string LevelName(GameDifficulty difficulty);
};

} // namespace game
