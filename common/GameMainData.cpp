/*
 * Keeps the translated names of the game kinds in a service of the current runtime.
 * BuildLevelNames fills the table, and LevelName reads it with the untranslated name as fallback.
 */
#include "common/GameMainData.hpp"

#include "engine/core/Runtime.hpp"
#include "framework/localization/LocalizedUtil.hpp"

namespace game {
namespace {
// Built by each runtime's start-up from its text tables.
struct Names
{
    std::map<GameDifficulty, std::string> byDifficulty;
};
} // namespace

std::map<GameDifficulty, std::string>& GameMainData::LevelNames() { return engine::Runtime::Current().Get<Names>().byDifficulty; }

void GameMainData::BuildLevelNames()
{
    // Assignment replaces the whole map, so a second build leaves no old translations behind.
    LevelNames() = {
        {GameDifficulty::Easy, fw::LocalizedUtil::T("DifficultySelectDialog_Layout_EasyBtn_Text")},
        {GameDifficulty::Medium, fw::LocalizedUtil::T("DifficultySelectDialog_Layout_MidBtn_Text")},
        {GameDifficulty::Hard, fw::LocalizedUtil::T("DifficultySelectDialog_Layout_HardBtn_Text")},
        {GameDifficulty::Expert, fw::LocalizedUtil::T("DifficultySelectDialog_Layout_ExpertBtn_Text")},
        {GameDifficulty::Daily, fw::LocalizedUtil::T("HallBoard_Home_EverydayChallenge_Title")},
    };
}

std::string GameMainData::LevelName(GameDifficulty difficulty)
{
    // Tested before LevelNames, which goes through the current runtime; without one the lookup has
    // no table to read.
    if (!engine::Runtime::Exists()) {
        return std::string(ToString(difficulty));
    }
    auto found = LevelNames().find(difficulty);
    return found != LevelNames().end() ? found->second : std::string(ToString(difficulty));
}

} // namespace game
