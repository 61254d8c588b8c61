#pragma once

#include "engine/core/Handle.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "framework/json/fwd.hpp"
#include "framework/ui/stack/UIBehaviour.hpp"

#include <cstdint>
#include <optional>

namespace game {

class DataGame;
struct Date;

/// The screen after a solved board: records the result in the statistics, shows the time and
/// the best time (for a daily puzzle its date and, when the server tells, how many players
/// solved it today), and leads
/// back to the hall or into a new game.
class SettlementBoard : public engine::Cloneable<SettlementBoard, fw::UIBehaviour>
{
public:
    static constexpr const char* TemplateName = "UI/SettlementBoard";
    static constexpr const char* WinSound = "Audio/sound_win";

    engine::Handle<engine::Text> gameMode;
    engine::Handle<engine::Text> gameModeText;
    engine::Handle<engine::Text> currentGameTime;
    engine::Handle<engine::Text> bestTimeText;
    engine::Handle<engine::Text> bestTime;
    engine::Handle<engine::Text> dailyTip;
    /// "New best time!" under the card when the win beats the difficulty's best time.
    engine::Handle<engine::Text> newBestText;
    /// The puzzle's rating and hardest technique, as the game screen's rating card has them.
    engine::Handle<engine::Text> ratingText;
    /// The label before `currentGameTime`: "time" for an ordinary game, "date" for a daily one.
    engine::Handle<engine::Text> currentGameTimeText;
    /// The card of the result rows; a daily result shows one row, so the card closes up.
    engine::Handle<engine::RectTransform> resultCard;

    SettlementBoard() = default;
    SettlementBoard(const SettlementBoard&) = default;

    /// Called by the board once the solved board's wave has run.
    static void Show();

    void Awake() override;
    /// The settlement: statistics, the saved game, the daily finish flag and the labels.
    void OnUIShowArgs();

    void OnNewGameBtnClick();
    void OnHoneBtnClick();
    bool OnUIBack() override;
    void OnShareBtnClick();

    /// The rating-prompt rule after a win: counts the win and shows the prompt when it is due.
    static void CheckReview();
    /// The server configuration's member naming how many players solved the daily puzzle of a
    /// day: an object from "yyyy-M-d" to a whole count, {"2026-6-15": 1834}.
    static constexpr const char* SolvedCountKey = "DailySolvedCount";
    /// The players who solved the daily puzzle of `day` as the server layer `serverConfig` gives
    /// them; none without a positive whole figure for that day (a malformed one is logged).
    [[nodiscard]] static std::optional<std::int64_t> SolvedCount(const fw::JObjectPtr& serverConfig,
                                                                 const Date& day);

private:
    void SettleDaily(const DataGame& game);
    void SettleOrdinary(const DataGame& game);
    /// One row (the date) or all three in the result card.
    void LayOutCard(bool singleRow);

    // The card as authored, for the three-row layout after a daily result on the same instance.
    float cardHeight_ = 0;
    float timeRowY_ = 0;
    float cardMargin_ = 0;
    float tipY_ = 0;
};

} // namespace game
