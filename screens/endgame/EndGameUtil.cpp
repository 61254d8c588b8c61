/*
 * Gathers small helpers for the end-of-game screens and keeps no state between calls. Most hand
 * the request straight to PlayHooks; the others reload a puzzle through LvUtil or build the
 * parameters of an event.
 */
#include "screens/endgame/EndGameUtil.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "framework/json/Json.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "play/DataGame.hpp"
#include "play/LvUtil.hpp"
#include "play/PlayHooks.hpp"
#include "screens/daily/DailyController.hpp"
#include "screens/dialogs/ReviewDialog.hpp"
#include "common/GameDifficulty.hpp"

#include <exception>

namespace game {

void EndGameUtil::Review() { PlayHooks::Current().ShowReview(); }

void EndGameUtil::DailyAnimDate(const Date& date) { PlayHooks::Current().SetDailyAnimDate(date); }

bool EndGameUtil::ReviewSupported() { return PlayHooks::Current().SupportReview(); }

// Loads the puzzle again instead of copying `game`, so no moves or mistakes carry over. `game` is
// only read, and the caller still has it when the load fails.
std::shared_ptr<DataGame> EndGameUtil::FreshCopy(const DataGame& game)
{
    // Failures derived from std::exception end here as null, so a caller must check the result
    // before using it.
    try {
        if (game.difficulty == GameDifficulty::Daily) {
            return std::make_shared<DataGame>(LvUtil::LoadDaily(game.date));
        }
        return std::make_shared<DataGame>(LvUtil::LoadLevel(game.difficulty, game.index));
    } catch (const std::exception& e) {
        // The catalogue ships with the game; without it the player keeps the game as it is.
        engine::Log::Error(std::string("EndGame: cannot reload the puzzle: ") + e.what());
        return nullptr;
    }
}

bool EndGameUtil::RewardEarned(const fw::JObjectPtr& result)
{
    return PlayHooks::IsRewarded(result);
}

fw::UIModBase* EndGameUtil::Stack() { return PlayHooks::GetStack(); }

fw::JObjectPtr EndGameUtil::ModeParams(const DataGame& game)
{
    // Each call builds a new object, so a caller can add entries without touching another event's
    // parameters.
    auto params = fw::JObject::New();
    params->Set("mode", std::string(ToString(game.difficulty)));
    return params;
}

} // namespace game
