#include "screens/statistics/StatisBoard.hpp"

#include "tests/screens/HallTestScene.hpp"
#include "play/Setting.hpp"
#include "screens/dialogs/CommonDialog.hpp"

namespace hall_test {
namespace {

using game::GameDifficulty;
using game::StatisBoard;
using game::StatisData;

class StatisBoardTest : public HallScene
{
protected:
    StatisBoard& OpenStatistics()
    {
        OpenHall();
        Tap(HallObject("TabBar/Row/Statis"));
        Seconds(0.5f);
        auto* board = HallObject("Layout/Statis").GetComponent<StatisBoard>();
        EXPECT_NE(board, nullptr);
        return *board;
    }
    std::string Value(const std::string& card)
    {
        return TextAt(HallObject("Layout/Statis/Column/" + card + "/Value"));
    }
    void Choose(const std::string& tab) { Tap(HallObject("Layout/Statis/Column/Tabs/" + tab)); }

    static void SetDaily(int cups, int wins, int zero, int streak, float best)
    {
        game::Setting::SetWin_Cups_Num(cups);
        game::Setting::SetGame_Win_Times(wins);
        game::Setting::SetZero_Mistake_Win_Times(zero);
        // A run of `streak` days up to today, and a longer one in the past.
        game::Setting::SetContinuous_Win_Times_Cache(streak);
        game::Setting::SetContinuous_Win_Times(streak + 3);
        game::Setting::SetLast_Win_Date(game::Date::Today());
        game::Setting::SetDaily_Best_Time(best);
    }
};

TEST_F(StatisBoardTest, OpensOnTheDailyPageWithTheDailyCounters)
{
    SetDaily(2, 31, 12, 5, 262.0f);
    StatisBoard& board = OpenStatistics();
    EXPECT_TRUE(board.daily_content->activeSelf());
    EXPECT_FALSE(board.ori_content->activeSelf());
    EXPECT_TRUE(board._daily_toggle->isOn());
    for (const auto& toggle : board._ori_toggles) {
        EXPECT_FALSE(toggle->isOn());
    }
    EXPECT_EQ(board.currentSelect, GameDifficulty::Daily);
    EXPECT_EQ(Value("DailyStats/Cups"), "2");
    EXPECT_EQ(Value("DailyStats/Wins"), "31");
    EXPECT_EQ(Value("DailyStats/ZeroMistakes"), "12");
    EXPECT_EQ(Value("DailyStats/Continuous"), "5") << "the current run, not the longest";
    EXPECT_EQ(Value("DailyStats/BestTime"), "04:22");
    EXPECT_EQ(TextAt(HallObject("Layout/Statis/Column/DailyStats/Cups/Caption")), "Trophies");
    EXPECT_EQ(TextAt(HallObject("Layout/Statis/Column/DailyStats/Continuous/Caption")), "Day streak");
}

TEST_F(StatisBoardTest, TheDayStreakIsTheRunAsItStandsToday)
{
    struct Case
    {
        const char* name;
        int lastWinDaysAgo;
        const char* shown;
    };
    const Case cases[] = {
        {"won today", 0, "4"}, {"won yesterday, today still open", 1, "4"}, {"a day missed", 2, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetDaily(0, 9, 0, 4, 0.0f);
        game::Setting::SetLast_Win_Date(game::Date::Today().AddDays(-c.lastWinDaysAgo));
        OpenStatistics();
        EXPECT_EQ(Value("DailyStats/Continuous"), c.shown);
        Tap(HallObject("TabBar/Row/Home"));
        Seconds(0.5f);
    }
}

TEST_F(StatisBoardTest, DifficultyTabsShowTheirRecords)
{
    for (float t : {300.0f, 240.0f, 330.0f}) {
        StatisData::RecordWin(GameDifficulty::Easy, t);
    }
    StatisData::RecordWin(GameDifficulty::Expert, 4000.0f);
    StatisBoard& board = OpenStatistics();
    struct Case
    {
        const char* tab;
        GameDifficulty difficulty;
        const char* won;
        const char* best;
        const char* average;
        const char* streak;
    };
    const Case cases[] = {
        {"Easy", GameDifficulty::Easy, "3", "04:00", "04:50", "3"},
        {"Medium", GameDifficulty::Medium, "0", "00:00", "00:00", "0"},
        {"Expert", GameDifficulty::Expert, "1", "01:06:40", "01:06:40", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        Choose(c.tab);
        EXPECT_TRUE(board.ori_content->activeSelf());
        EXPECT_FALSE(board.daily_content->activeSelf());
        EXPECT_EQ(board.currentSelect, c.difficulty);
        EXPECT_EQ(Value("Original/Complete"), c.won);
        EXPECT_EQ(Value("Original/Best"), c.best);
        EXPECT_EQ(Value("Original/Average"), c.average);
        EXPECT_EQ(Value("Original/Streak"), c.streak);
    }
    Choose("Daily");
    EXPECT_TRUE(board.daily_content->activeSelf());
    EXPECT_EQ(board.currentSelect, GameDifficulty::Daily);
    // Coming back to the panel reads fresh values.
    Tap(HallObject("TabBar/Row/Home"));
    Seconds(0.5f);
    StatisData::RecordWin(GameDifficulty::Easy, 100.0f);
    Tap(HallObject("TabBar/Row/Statis"));
    Seconds(0.5f);
    Choose("Easy");
    EXPECT_EQ(Value("Original/Complete"), "4");
    EXPECT_EQ(Value("Original/Best"), "01:40");
}

TEST_F(StatisBoardTest, ResetAsksFirstAndClearsOnlyThePageShown)
{
    for (float t : {300.0f, 240.0f}) {
        StatisData::RecordWin(GameDifficulty::Easy, t);
    }
    StatisData::RecordWin(GameDifficulty::Hard, 500.0f);
    SetDaily(1, 9, 3, 4, 200.0f);
    OpenStatistics();
    Choose("Easy");
    Tap(HallObject("Layout/Statis/Column/ResetBtn"));
    Frames(1);
    // The confirmation names the page; nothing changes until it is confirmed.
    auto* dialog = TopObject("", 1) ? TopObject("", 1)->GetComponent<game::CommonDialog>() : nullptr;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->TitleText->text(), "Reset Statistics");
    EXPECT_EQ(dialog->ContentText->text(), "Clear all Easy statistics? This cannot be undone.");
    EXPECT_EQ(StatisData::AllData()[GameDifficulty::Easy].CompleteNum, 2);
    Tap(dialog->BtnConfirm->gameObject());
    Frames(2);
    EXPECT_EQ(StatisData::AllData()[GameDifficulty::Easy].CompleteNum, 0);
    EXPECT_FALSE(fw::PlayerPrefsAES::HasKey("Statis_Easy")) << "deleted, not rewritten";
    EXPECT_EQ(Value("Original/Complete"), "0");
    EXPECT_EQ(Value("Original/Best"), "00:00");
    EXPECT_EQ(StatisData::AllData()[GameDifficulty::Hard].CompleteNum, 1);
    EXPECT_EQ(game::Setting::Game_Win_Times(), 9);

    // The daily page: every counter goes to 0, the current and the longest run included.
    Choose("Daily");
    Tap(HallObject("Layout/Statis/Column/ResetBtn"));
    Frames(1);
    dialog = TopObject("", 1) ? TopObject("", 1)->GetComponent<game::CommonDialog>() : nullptr;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->ContentText->text(), "Clear all Daily Challenge statistics? This cannot be undone.");
    Tap(dialog->BtnConfirm->gameObject());
    Frames(2);
    EXPECT_EQ(Value("DailyStats/Wins"), "0");
    EXPECT_EQ(Value("DailyStats/Continuous"), "0");
    EXPECT_EQ(Value("DailyStats/BestTime"), "00:00");
    EXPECT_EQ(game::Setting::Continuous_Win_Times_Cache(), 0);
    EXPECT_EQ(game::Setting::Continuous_Win_Times(), 0);
    EXPECT_EQ(StatisData::AllData()[GameDifficulty::Hard].CompleteNum, 1);
}

TEST_F(StatisBoardTest, CancelledResetKeepsEverything)
{
    StatisData::RecordWin(GameDifficulty::Medium, 200.0f);
    OpenStatistics();
    Choose("Medium");
    Tap(HallObject("Layout/Statis/Column/ResetBtn"));
    Frames(1);
    auto* dialog = TopObject("", 1) ? TopObject("", 1)->GetComponent<game::CommonDialog>() : nullptr;
    ASSERT_NE(dialog, nullptr);
    Tap(dialog->BtnCancel->gameObject());
    Frames(2);
    EXPECT_EQ(StatisData::AllData()[GameDifficulty::Medium].CompleteNum, 1);
    EXPECT_TRUE(fw::PlayerPrefsAES::HasKey("Statis_Medium"));
    EXPECT_EQ(Value("Original/Complete"), "1");
}

} // namespace
} // namespace hall_test
