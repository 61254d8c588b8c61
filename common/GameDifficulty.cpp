/*
 * Converts game kinds to names and back by scanning one shared table, so the two directions can't
 * disagree.
 */
#include "common/GameDifficulty.hpp"

#include <array>
#include <utility>

namespace game {
namespace {

constexpr std::array<std::pair<GameDifficulty, std::string_view>, 5> Names = {{
    {GameDifficulty::Easy, "Easy"},
    {GameDifficulty::Medium, "Medium"},
    {GameDifficulty::Hard, "Hard"},
    {GameDifficulty::Expert, "Expert"},
    {GameDifficulty::Daily, "Daily"},
}};

} // namespace

std::string_view ToString(GameDifficulty difficulty)
{
    for (const auto& [value, name] : Names) {
        if (value == difficulty) {
            return name;
        }
    }
    // A value outside the table, such as 4 cast to the enum, gives an empty view instead of
    // failing.
    return {};
}

std::optional<GameDifficulty> ParseGameDifficulty(std::string_view name)
{
    for (const auto& [value, text] : Names) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace game
