/*
 * Drives the statistics page of the hall through its tabs, its reset button and its chart of
 * recent games. The tests first write counters, wins or game records through Setting, StatisData
 * and GameHistory, then open the page and compare the texts and shapes it shows with those
 * numbers. The order matters, because the page is filled when it is opened or a tab is chosen.
 * Resets are checked on both sides, in the shown values and in the stored data, including that
 * other pages keep theirs.
 */
#include "screens/statistics/StatisBoard.hpp"

#include "tests/screens/HallTestScene.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "play/GameHistory.hpp"
#include "play/Setting.hpp"
#include "play/SudokuManager.hpp"
#include "play/ThemeManager.hpp"
#include "screens/dialogs/CommonDialog.hpp"

namespace hall_test {
namespace {

using game::GameDifficulty;
using game::StatisBoard;
using game::StatisData;

class StatisBoardTest : public HallScene
{
protected:
    // Store the values to be shown before calling this. The half second lets the change of tab
    // finish. EXPECT is used because ASSERT needs a function that returns void.
    StatisBoard& OpenStatistics()
    {
        OpenHall();
        Tap(HallObject("TabBar/Row/Statis"));
        Seconds(0.5f);
        auto* board = HallObject("Layout/Statis").GetComponent<StatisBoard>();
        EXPECT_NE(board, nullptr);
        return *board;
    }
    // `card` includes its group, as in "DailyStats/Cups" or "Original/Best", so the text can be
    // read whichever page is showing.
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
        // The gap of three tells the two runs apart: with a streak of 5 the longest is 8, so a
        // page showing the wrong one fails.
        game::Setting::SetContinuous_Win_Times(streak + 3);
        // A win today keeps the run alive. A test that needs an older win sets the date again
        // after this call.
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
    // 262 s are 4 minutes and 22 seconds.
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
    // The stored run is 4 in each row and only the date of the last win moves. Yesterday's win
    // still counts, since today can yet be won; at two days a whole day lies between, and the run
    // reads 0.
    const Case cases[] = {
        {"won today", 0, "4"}, {"won yesterday, today still open", 1, "4"}, {"a day missed", 2, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetDaily(0, 9, 0, 4, 0.0f);
        // Has to follow SetDaily, which writes today's date.
        game::Setting::SetLast_Win_Date(game::Date::Today().AddDays(-c.lastWinDaysAgo));
        OpenStatistics();
        EXPECT_EQ(Value("DailyStats/Continuous"), c.shown);
        // Leaving the tab makes the next round open the page anew and read the new date.
        Tap(HallObject("TabBar/Row/Home"));
        Seconds(0.5f);
    }
}

TEST_F(StatisBoardTest, DifficultyTabsShowTheirRecords)
{
    // Three wins add up to 870 s, so the average is 290 s or 04:50, and the best is 240 s or
    // 04:00.
    for (float t : {300.0f, 240.0f, 330.0f}) {
        StatisData::RecordWin(GameDifficulty::Easy, t);
    }
    // Over an hour, to bring out the longer format: 4000 s are 1 h, 6 min and 40 s.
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
        {"Medium", GameDifficulty::Medium, "0", "–", "–", "0"}, // no time yet: no 00:00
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
    // A fourth win of 100 s, faster than the 240 s before, so both the count and the best time
    // must change.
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
    // The Hard win and the daily counters are there to show that a reset of Easy leaves them
    // alone.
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
    // The dialog is open but unanswered, so both wins must still be there.
    EXPECT_EQ(StatisData::AllData()[GameDifficulty::Easy].CompleteNum, 2);
    Tap(dialog->BtnConfirm->gameObject());
    Frames(2);
    EXPECT_EQ(StatisData::AllData()[GameDifficulty::Easy].CompleteNum, 0);
    EXPECT_FALSE(fw::PlayerPrefsAES::HasKey("Statis_Easy")) << "deleted, not rewritten";
    EXPECT_EQ(Value("Original/Complete"), "0");
    EXPECT_EQ(Value("Original/Best"), "–");
    EXPECT_EQ(Value("Original/Average"), "–");
    EXPECT_EQ(StatisData::AllData()[GameDifficulty::Hard].CompleteNum, 1);
    // The daily counters are kept in Setting, apart from the records per difficulty, and still
    // hold the 9 wins.
    EXPECT_EQ(game::Setting::Game_Win_Times(), 9);

    // The daily page: every counter goes to 0, the current and the longest run included.
    Choose("Daily");
    Tap(HallObject("Layout/Statis/Column/ResetBtn"));
    Frames(1);
    // Looked up again, as the first dialog was confirmed and this is a new one.
    dialog = TopObject("", 1) ? TopObject("", 1)->GetComponent<game::CommonDialog>() : nullptr;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->ContentText->text(), "Clear all Daily Challenge statistics? This cannot be undone.");
    Tap(dialog->BtnConfirm->gameObject());
    Frames(2);
    EXPECT_EQ(Value("DailyStats/Wins"), "0");
    EXPECT_EQ(Value("DailyStats/Continuous"), "0");
    EXPECT_EQ(Value("DailyStats/BestTime"), "–");
    // The page shows just the current run, so the longest one is checked in the settings.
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
    // TopObject can return null. The pointer is then null too, and the ASSERT reports it before
    // anything is read through it.
    auto* dialog = TopObject("", 1) ? TopObject("", 1)->GetComponent<game::CommonDialog>() : nullptr;
    ASSERT_NE(dialog, nullptr);
    Tap(dialog->BtnCancel->gameObject());
    Frames(2);
    // The record, its stored key and the shown value must all have survived.
    EXPECT_EQ(StatisData::AllData()[GameDifficulty::Medium].CompleteNum, 1);
    EXPECT_TRUE(fw::PlayerPrefsAES::HasKey("Statis_Medium"));
    EXPECT_EQ(Value("Original/Complete"), "1");
}

TEST_F(StatisBoardTest, TheChartShowsTheRecentGamesOfThePageShown)
{
    // Ten Medium games: times 100, 200, ... 1000 s; every third one lost.
    for (int i = 1; i <= 10; ++i) {
        game::GameRecord r;
        r.date = game::Date::Today();
        r.difficulty = GameDifficulty::Medium;
        r.time = 100.0f * static_cast<float>(i);
        // Games 3, 6 and 9 are lost, which leaves seven wins.
        r.won = i % 3 != 0;
        game::GameHistory::Append(r);
    }
    // Starts are counted apart from finished games. Twelve against ten lets the summary show which
    // of the two it uses.
    for (int i = 0; i < 12; ++i) {
        game::GameHistory::CountStart(GameDifficulty::Medium);
    }
    OpenStatistics();
    const std::string chart = "Layout/Statis/Column/Original/History/";
    Choose("Easy");
    // Ten Medium games exist by now, so an empty Easy chart shows that the games are filtered by
    // page.
    EXPECT_TRUE(HallObject(chart + "Empty").activeSelf());
    EXPECT_FALSE(HallObject(chart + "Plot").activeSelf());
    EXPECT_EQ(TextAt(HallObject(chart + "Summary")), "No finished games yet · 0 started");

    Choose("Medium");
    EXPECT_FALSE(HallObject(chart + "Empty").activeSelf());
    engine::GameObject& plot = HallObject(chart + "Plot");
    int filled = 0;
    int outlined = 0;
    float lastTop = 0;
    // The plot has a bar object for each of the ChartGames places. Games fill them from the left,
    // oldest first, and the places left over are inactive.
    for (int i = 0; i < static_cast<int>(game::GameHistory::ChartGames); ++i) {
        engine::GameObject* bar = plot.Find("Bar" + std::to_string(i));
        ASSERT_NE(bar, nullptr);
        if (!bar->activeSelf()) {
            EXPECT_GE(i, 10) << "only the ten games have bars";
            continue;
        }
        const auto* image = bar->GetComponent<engine::Image>();
        // Bar i stands for game i + 1, so bars 2, 5 and 8 are the lost ones.
        const bool lost = (i + 1) % 3 == 0;
        // A lost game differs by its outline as well as by its colour.
        EXPECT_EQ(image->outlineWidth() > 0, lost) << "bar " << i;
        EXPECT_EQ(image->color(), game::ThemeManager::Current().Of(lost ? game::ThemeRole::Error : game::ThemeRole::Accent));
        (lost ? outlined : filled) += 1;
        // Longer games, taller bars; the slowest reaches the top share.
        const float top = engine::RectTransform::Of(*bar).anchorMax().y;
        // lastTop starts at 0, so even the first bar must have some height.
        EXPECT_GT(top, lastTop) << "bar " << i;
        lastTop = top;
    }
    EXPECT_EQ(filled, 7);
    EXPECT_EQ(outlined, 3);
    // The last bar is the slowest game, 1000 s, and ends at 0.9 of the plot's height.
    EXPECT_FLOAT_EQ(lastTop, 0.9f);
    // Wins: 100 200 400 500 700 800 1000 s; best 01:40, average 528.6 s.
    EXPECT_EQ(TextAt(HallObject(chart + "Best")), "Best 01:40");
    // Lost games stay out of the average: the seven wins give 3700 / 7, while all ten games would
    // give 550 s.
    EXPECT_EQ(TextAt(HallObject(chart + "Average")), "Average " + game::SudokuManager::GetTimeString(3700.0f / 7));
    // The rate is taken from finished games, 7 of 10. Against the 12 started it would be 58 %.
    EXPECT_EQ(TextAt(HallObject(chart + "Summary")), "Win rate 70% · 12 games started");
    // The line for the best time shares the scale of the bars: 100 / 1000 * 0.9 = 0.09.
    EXPECT_NEAR(engine::RectTransform::Of(*plot.Find("Best")).anchorMin().y, 0.09f, 1e-4f);

    // The reset of the page clears its chart too.
    Tap(HallObject("Layout/Statis/Column/ResetBtn"));
    Frames(1);
    auto* dialog = TopObject("", 1) ? TopObject("", 1)->GetComponent<game::CommonDialog>() : nullptr;
    ASSERT_NE(dialog, nullptr);
    Tap(dialog->BtnConfirm->gameObject());
    Frames(2);
    EXPECT_TRUE(HallObject(chart + "Empty").activeSelf());
    // Medium games were the only ones recorded, so clearing that page leaves the history empty.
    EXPECT_TRUE(game::GameHistory::Load().empty());
}

} // namespace
} // namespace hall_test
