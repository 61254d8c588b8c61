#pragma once

#include "engine/core/Routine.hpp"
#include "framework/ui/stack/Singleton.hpp"

#include <cstdint>
#include <string>

namespace game {

/// When an interstitial advert shows on its own: after a stretch without input (longer on the
/// game screen than elsewhere) and when a game is entered. The first few game entries after
/// installation are protected: no interstitial at all while the entry count is that low.
/// A scene component of the menu scene, reached as `AdController::Ins`.
class AdController : public engine::Cloneable<AdController, fw::Singleton<AdController>>
{
public:
    static constexpr const char* LastEnterGameDateKey = "last_enter_game_date";
    static constexpr int DefaultContinueShowInterInterval = 300;

    int gameBoardInterDelay = 120;       // idle seconds before an interstitial on the game screen
    int normalBoardInterDelay = 60;      // the same on every other screen
    int continueShowInterInterval = DefaultContinueShowInterInterval; // a game resumed sooner than this after its save shows none
    float idleShowInterTime = 60;        // the idle limit in force
    float lastTime = 0;                  // engine time of the last input or reset
    int canShowInterAfterGame = 3;       // protection count
    float firstEnterGameInterProbability = 0;
    float secondEnterGameInterProbability = 1;

    void Start() override;
    /// Watches input: every frame that runs sees it (input wakes an idle loop).
    void Update() override;

    /// An interstitial at `placement`, unless the entry count is still within the protection.
    /// While it shows, music is muted and game time stands still.
    void ShowInter(const std::string& placement);
    /// The entry rule: first entry of the day or a later one, each with its own chance. The
    /// argument is not used; the rule picks the placement.
    void ShowInterForEnterGame(const std::string& placement = {});
    /// Restarts the idle clock with the game screen's limit (`inGame`) or the normal one.
    void ResetIdleShowInterTime(bool inGame);

private:
    engine::Routine IdleRoutine();
    /// (Re)starts the idle routine, so that its wait follows the limit now in force.
    void RestartIdleRoutine();
    [[nodiscard]] static float Now();

    std::uint64_t idleRoutine_ = 0;
};

} // namespace game
