#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "framework/ui/stack/UIBehaviour.hpp"
#include "common/GameDifficulty.hpp"
#include "screens/statistics/HistoryChart.hpp"

#include <optional>
#include <string>
#include <vector>

namespace game {

/// The hall's statistics panel: a page per ordinary difficulty (wins, best and average time,
/// longest winning run), a daily page, and the reset of the page shown. It lives inside the
/// hall, not on the stack: switching its object on fills it, switching it off hides the
/// native advert.
class StatisBoard : public engine::Cloneable<StatisBoard, fw::UIBehaviour>
{
public:
    /// Shown for a best or average time that does not exist yet.
    static constexpr const char* NoTime = "–";

    engine::Handle<engine::Text> haveConpleteText;
    engine::Handle<engine::Text> bestTimeText;
    engine::Handle<engine::Text> averageTimeText;
    engine::Handle<engine::Text> winningText;
    engine::Handle<engine::GameObject> ori_content;
    engine::Handle<engine::GameObject> daily_content;
    /// The difficulty tabs, Easy to Expert.
    std::vector<engine::Handle<engine::Toggle>> _ori_toggles;
    engine::Handle<engine::Toggle> _daily_toggle;
    engine::Handle<engine::Text> gain_cups_num;
    engine::Handle<engine::Text> win_games_num;
    engine::Handle<engine::Text> zero_mistakes_win_num;
    engine::Handle<engine::Text> cotinuous_days;
    engine::Handle<engine::Text> best_time;
    /// The recent games of the ordinary page's difficulty.
    engine::Handle<HistoryChart> historyChart;

    /// The page shown.
    GameDifficulty currentSelect = GameDifficulty::Easy;

    StatisBoard() = default;
    StatisBoard(const StatisBoard&) = default;

    /// A difficulty tab (0 Easy .. 3 Expert) changed; only the one coming on counts.
    void OnToggleGroupValueChanged(int diff);
    /// The daily tab changed; only its coming on counts.
    void OnDailyToggleOn();
    /// Asks for confirmation, then clears the statistics of the page shown.
    void OnResetStatisticsBtnClick();

    /// Fills the ordinary page with the record of `diff`.
    void ShowOriginal(GameDifficulty diff);
    /// Fills the daily page from the daily counters.
    void ShowDaily();
    /// "mm:ss" (or longer) for a time, NoTime for none.
    [[nodiscard]] static std::string TimeOrDash(std::optional<float> seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    void SelectDaily();
    void ResetConfirmed();
};

} // namespace game
