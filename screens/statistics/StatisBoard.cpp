#include "screens/statistics/StatisBoard.hpp"

#include "common/GameMainData.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "play/GameHistory.hpp"
#include "play/Setting.hpp"
#include "play/SudokuManager.hpp"
#include "screens/dialogs/CommonDialog.hpp"
#include "screens/statistics/StatisData.hpp"
#include "services/ads/AdsModule.hpp"
#include "shell/Client.hpp"

#include <string>

namespace game {
namespace {

void SetLabel(engine::Handle<engine::Text>& label, const std::string& text)
{
    if (label) {
        label->SetText(text);
    }
}

// While the panel is being switched on its toggles have not joined their group again, and the
// group would keep a toggle on that is switched off (a group may not be left with none on):
// set the state outside the group.
void SetTabQuietly(engine::Handle<engine::Toggle>& toggle, bool on)
{
    if (!toggle) {
        return;
    }
    engine::ToggleGroup* group = toggle->group();
    toggle->SetGroup(nullptr);
    toggle->SetIsOnWithoutNotify(on);
    toggle->SetGroup(group);
}

void SetShown(engine::Handle<engine::GameObject>& object, bool shown)
{
    if (object) {
        object->SetActive(shown);
    }
}

} // namespace

void StatisBoard::OnEnable()
{
    ShowOriginal(currentSelect == GameDifficulty::Daily ? GameDifficulty::Easy : currentSelect);
    for (auto& toggle : _ori_toggles) {
        SetTabQuietly(toggle, false);
    }
    SetTabQuietly(_daily_toggle, true);
    SelectDaily();
}

void StatisBoard::OnDisable()
{
    if (Client* client = Client::Ins(); client && client->Ads) {
        client->Ads->HideNative();
    }
}

void StatisBoard::SelectDaily()
{
    SetShown(daily_content, true);
    SetShown(ori_content, false);
    // The page shown is the daily one, so the reset button acts on it.
    currentSelect = GameDifficulty::Daily;
    ShowDaily();
}

void StatisBoard::OnToggleGroupValueChanged(int diff)
{
    if (diff < 0 || diff > static_cast<int>(GameDifficulty::Expert)) {
        engine::Log::Error("StatisBoard: no difficulty tab " + std::to_string(diff));
        return;
    }
    const auto index = static_cast<std::size_t>(diff);
    if (index < _ori_toggles.size() && _ori_toggles[index] && !_ori_toggles[index]->isOn()) {
        return; // the tab going off as another comes on
    }
    SetShown(ori_content, true);
    SetShown(daily_content, false);
    currentSelect = static_cast<GameDifficulty>(diff);
    ShowOriginal(currentSelect);
}

void StatisBoard::OnDailyToggleOn()
{
    if (_daily_toggle && !_daily_toggle->isOn()) {
        return;
    }
    SelectDaily();
}

std::string StatisBoard::TimeOrDash(std::optional<float> seconds)
{
    // A time that does not exist yet is not a time of 00:00.
    return seconds ? SudokuManager::GetTimeString(*seconds) : std::string(NoTime);
}

void StatisBoard::ShowOriginal(GameDifficulty diff)
{
    const StatisData& data = StatisData::AllData()[diff];
    SetLabel(haveConpleteText, std::to_string(data.CompleteNum));
    SetLabel(bestTimeText, TimeOrDash(data.BestTime));
    SetLabel(averageTimeText,
             TimeOrDash(data.CompleteNum > 0 ? std::optional<float>(data.AverageTime()) : std::nullopt));
    SetLabel(winningText, std::to_string(data.MaxCombo));
    if (historyChart) {
        historyChart->Show(GameHistory::Summarise(GameHistory::Load(), diff));
    }
}

void StatisBoard::ShowDaily()
{
    SetLabel(gain_cups_num, std::to_string(Setting::Win_Cups_Num()));
    SetLabel(win_games_num, std::to_string(Setting::Game_Win_Times()));
    SetLabel(zero_mistakes_win_num, std::to_string(Setting::Zero_Mistake_Win_Times()));
    SetLabel(cotinuous_days, std::to_string(StatisData::DailyStreak()));
    // Nothing stored reads 0: no daily game has been won yet.
    const float dailyBest = Setting::Daily_Best_Time();
    SetLabel(best_time, TimeOrDash(dailyBest > 0 ? std::optional<float>(dailyBest) : std::nullopt));
}

void StatisBoard::OnResetStatisticsBtnClick()
{
    const std::string name = GameMainData::LevelName(currentSelect);
    engine::Handle<StatisBoard> self(this);
    CommonDialog::Confirm(
        fw::LocalizedUtil::T("UI_STATISDATA_ONRESETSTATISTICSBTNCLICK"),
        fw::LocalizedUtil::T("UI_STATISDATA_ONRESETSTATISTICSBTNCLICK_1", name),
        [self] {
            if (self) {
                self->ResetConfirmed();
            }
        },
        nullptr);
}

void StatisBoard::ResetConfirmed()
{
    const GameDifficulty diff = currentSelect;
    StatisData::Reset(diff);
    if (diff == GameDifficulty::Daily) {
        ShowDaily();
    } else {
        ShowOriginal(diff);
    }
}

} // namespace game
