#pragma once

#include "framework/json/fwd.hpp"
#include "common/Date.hpp"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace fw {
class UIModBase;
}

namespace game {

class DataGame;

/// What the pause, game-over and settlement screens share: the fresh copy of a puzzle, the
/// reading of a rewarded video's answer, and the ways out to screens that live with other
/// areas (the rating prompt, the daily panel), which go through `PlayHooks`.
struct EndGameUtil
{
    // The ways out, through the play hooks (tests record them there).
    static void Review();
    static void DailyAnimDate(const Date& date);
    [[nodiscard]] static bool ReviewSupported();

    /// The same puzzle as `game` with nothing played: the same date's puzzle for a daily game,
    /// else the same index of its difficulty. Null (logged) when the catalogue cannot give it.
    [[nodiscard]] static std::shared_ptr<DataGame> FreshCopy(const DataGame& game);
    /// Whether a rewarded video's answer grants the reward ("Status" true; anything else no).
    [[nodiscard]] static bool RewardEarned(const fw::JObjectPtr& result);
    /// The menu module's stack (the one the game screen is on); null is logged.
    [[nodiscard]] static fw::UIModBase* Stack();
    /// {"mode": the difficulty's name}, the parameters of the end-of-game analytics events.
    [[nodiscard]] static fw::JObjectPtr ModeParams(const DataGame& game);
};

} // namespace game
