/*
 * Ties C++ screen classes to the UI templates by name: a registration gives the type's text name,
 * then pairs the text names of its fields and handlers with the member pointers behind them. A
 * single function does this in one pass. It first lets the share button set and the daily panel
 * register themselves, then adds the hall's own types, and last hands over the callback that puts
 * the hall on screen. The hall itself is not shown here.
 */
#include "screens/hall/RegisterHallComponents.hpp"

#include "framework/ui/templates/ComponentTypes.hpp"
#include "play/PlayHooks.hpp"
#include "screens/daily/RegisterDailyComponents.hpp"
#include "screens/effects/ReachScreenSides.hpp"
#include "screens/hall/DifficultySelectDialog.hpp"
#include "screens/hall/HallBoard.hpp"
#include "screens/statistics/StatisBoard.hpp"
#include "services/share/SNSButtonSet.hpp"
#include "shell/HallEntry.hpp"
#include "startup/ModMenu.hpp"

namespace game {

void RegisterHallComponents()
{
    SNSButtonSet::Register(); // the share button's set
    // The daily panel is part of the hall's template.
    RegisterDailyComponents();
    fw::ComponentTypes::Register<ReachScreenSides>("ReachScreenSides");

    // The names are plain strings, which the compiler cannot compare with the members. Renaming a
    // member therefore leaves its string as it was, and changing a string also means changing each
    // template that uses it. MethodBool takes the handlers with a bool parameter, here the three
    // panel switches, while Method takes those without parameters.
    fw::ComponentTypes::Register<HallBoard>("HallBoard")
        .Field("dailyText", &HallBoard::dailyText)
        .Field("ContinueGameBtn", &HallBoard::ContinueGameBtn)
        .Field("gameMode", &HallBoard::gameMode)
        .Field("currentTime", &HallBoard::currentTime)
        .Field("layout", &HallBoard::layout)
        .Field("Home", &HallBoard::Home)
        .Field("Daily", &HallBoard::Daily)
        .Field("Statis", &HallBoard::Statis)
        .Field("holders", &HallBoard::holders)
        .Field("defaultToggle", &HallBoard::defaultToggle)
        .Field("tabGraphics", &HallBoard::tabGraphics)
        .Method("OnNewGameBtnClick", &HallBoard::OnNewGameBtnClick)
        .Method("OnContinueGameBtnClick", &HallBoard::OnContinueGameBtnClick)
        .Method("OnEveryDayChallengeStartBtnClick", &HallBoard::OnEveryDayChallengeStartBtnClick)
        .Method("OnSettingsBtnClick", &HallBoard::OnSettingsBtnClick)
        .Method("OnRankBtnClick", &HallBoard::OnRankBtnClick)
        .Method("OnFeedBackBtnClick", &HallBoard::OnFeedBackBtnClick)
        .Method("OnServiceFeedBackClick", &HallBoard::OnServiceFeedBackClick)
        .Method("OnShareBtnClick", &HallBoard::OnShareBtnClick)
        .MethodBool("OnHomeActiveChange", &HallBoard::OnHomeActiveChange)
        .MethodBool("OnDailyActiveChange", &HallBoard::OnDailyActiveChange)
        .MethodBool("OnStatisActiveChange", &HallBoard::OnStatisActiveChange);

    // OnDifficultyClick goes in through MethodInt, so the number it receives can tell the choices
    // apart. ShowArgs names the function that gets the arguments when the dialog is shown.
    fw::ComponentTypes::Register<DifficultySelectDialog>("DifficultySelectDialog")
        .MethodInt("OnDifficultyClick", &DifficultySelectDialog::OnDifficultyClick)
        .Method("OnCloseBtnClick", &DifficultySelectDialog::OnCloseBtnClick)
        .ShowArgs(&DifficultySelectDialog::OnUIShowArgs);

    fw::ComponentTypes::Register<HistoryChart>("HistoryChart")
        .Field("plot", &HistoryChart::plot)
        .Field("summaryText", &HistoryChart::summaryText)
        .Field("bestText", &HistoryChart::bestText)
        .Field("averageText", &HistoryChart::averageText)
        .Field("emptyText", &HistoryChart::emptyText);

    // Spellings such as haveConpleteText and cotinuous_days are the same in the string and in the
    // member. Correcting the string alone would break the match with a template that still uses
    // the old spelling.
    fw::ComponentTypes::Register<StatisBoard>("StatisBoard")
        .Field("haveConpleteText", &StatisBoard::haveConpleteText)
        .Field("bestTimeText", &StatisBoard::bestTimeText)
        .Field("averageTimeText", &StatisBoard::averageTimeText)
        .Field("winningText", &StatisBoard::winningText)
        .Field("ori_content", &StatisBoard::ori_content)
        .Field("daily_content", &StatisBoard::daily_content)
        .Field("_ori_toggles", &StatisBoard::_ori_toggles)
        .Field("_daily_toggle", &StatisBoard::_daily_toggle)
        .Field("gain_cups_num", &StatisBoard::gain_cups_num)
        .Field("win_games_num", &StatisBoard::win_games_num)
        .Field("zero_mistakes_win_num", &StatisBoard::zero_mistakes_win_num)
        .Field("cotinuous_days", &StatisBoard::cotinuous_days)
        .Field("best_time", &StatisBoard::best_time)
        .Field("historyChart", &StatisBoard::historyChart)
        .MethodInt("OnToggleGroupValueChanged", &StatisBoard::OnToggleGroupValueChanged)
        .Method("OnDailyToggleOn", &StatisBoard::OnDailyToggleOn)
        .Method("OnResetStatisticsBtnClick", &StatisBoard::OnResetStatisticsBtnClick);

    // The lambda is only handed over here; HallBoard::Show runs when HallEntry calls it. This way
    // the shell can open the hall without knowing the HallBoard class.
    HallEntry::SetShow([] { HallBoard::Show(); });
}

} // namespace game
