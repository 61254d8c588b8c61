#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

/// The kinds of game. The value names are part of resource paths, store keys and analytics
/// parameters, so they are spelled exactly.
enum class GameDifficulty : std::int32_t
{
    Easy = 0,
    Medium = 1,
    Hard = 2,
    Expert = 3,
    Daily = 100,
};

/// "Easy", "Medium", "Hard", "Expert" or "Daily".
[[nodiscard]] std::string_view ToString(GameDifficulty difficulty);
/// The difficulty of a value name (exact spelling), or none.
[[nodiscard]] std::optional<GameDifficulty> ParseGameDifficulty(std::string_view name);

} // namespace game
