/*
 * Plays puzzles to the end and checks what a win writes and what the settlement screen shows for
 * it. Random games go into the statistics of their difficulty, while daily games go into the
 * Setting counters, a finish mark for their date and, when the win fills a month, a cup. The
 * helper Win runs the whole path from opening to settlement and leaves that screen open, so tests
 * that play several games go back through HomeBtn before the next one. Today is 2026-06-15 in
 * these tests, which decides what counts as an earlier day. The rating prompt is tested through
 * CheckReview directly, without playing.
 */
#include "screens/endgame/SettlementBoard.hpp"

#include "tests/screens/EndGameScene.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "play/HintText.hpp"
#include "play/Setting.hpp"
#include "screens/daily/DailyProgress.hpp"
#include "screens/hall/DifficultySelectDialog.hpp"
#include "common/Defines.hpp"

#include <algorithm>
#include <optional>

namespace endgame_test {
namespace {

class SettlementBoardTest : public EndGameScene
{
protected:
    /// Plays `data` to the end and returns the time the settlement saw.
    float Win(std::shared_ptr<game::DataGame> data, float timeSpend = 125.0f, int mistakes = 0)
    {
        // The game has to be open before the counters are set, since they are written to the
        // record the board is playing.
        Open(std::move(data));
        Board().game->timeSpend = timeSpend;
        Board().game->mistakeSpend = mistakes;
        Solve();
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be
        // used in a function that returns a float.
        EXPECT_NE(Shown<game::SettlementBoard>(), nullptr);
        // The clock can move on while the cells are filled, so the final time may lie a little
        // above timeSpend. Callers compare with this value, not with the one they passed in.
        return Board().game->timeSpend;
    }
    // False for a path that finds nothing as well as for a hidden object, and also when only a
    // parent is hidden.
    bool Active(const std::string& path)
    {
        engine::GameObject* found = driver->Find(path);
        return found && found->activeInHierarchy();
    }
    std::string Text(const std::string& path) { return driver->TextOf(path).value_or("<none>"); }
};

TEST_F(SettlementBoardTest, AWinIsRecordedTheSavedGameDeletedAndHomeIsTheHall)
{
    const float time = Win(Easy(42), 125.0f);
    EXPECT_EQ(TopGroups(), (std::vector<std::string>{"UI/SettlementBoard"}));
    // A finished game must not be offered for continuing, so its save is gone as soon as the
    // settlement shows.
    EXPECT_FALSE(fw::PlayerPrefsAES::HasKey(game::Defines::SavedRandomGameKey));

    const auto stored = game::StatisData::FromJson(fw::PlayerPrefsAES::GetString("Statis_Easy"));
    EXPECT_EQ(stored.CompleteNum, 1);
    EXPECT_EQ(stored.CurrentCombo, 1);
    EXPECT_EQ(stored.MaxCombo, 1);
    ASSERT_TRUE(stored.BestTime.has_value());
    // With no earlier win, the best time and the total time are both just this game's time.
    EXPECT_NEAR(*stored.BestTime, time, 0.01f);
    EXPECT_NEAR(stored.TotalGameTime, time, 0.01f);

    EXPECT_EQ(Text("*/SettlementBoard/Column/GreateBG/GreateText"), "Well done!");
    EXPECT_EQ(Text("*/SettlementBoard/Column/Card/ModeRow"), "Difficulty");
    EXPECT_EQ(Text("*/SettlementBoard/Column/Card/ModeRow/Value"), game::GameMainData::LevelNames()[game::GameDifficulty::Easy]);
    EXPECT_EQ(Text("*/SettlementBoard/Column/Card/TimeRow"), "Time");
    EXPECT_EQ(Text("*/SettlementBoard/Column/Card/TimeRow/Value"), game::SudokuManager::GetTimeString(time));
    EXPECT_EQ(Text("*/SettlementBoard/Column/Card/BestRow/Value"), game::SudokuManager::GetTimeString(time));
    EXPECT_FALSE(Active("*/SettlementBoard/Column/DailyTip"));
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Audio/sound_win"), sounds.end());
    const std::string win = "胜利 {\"mode\":\"Easy\",\"modeTime\":";
    // The time follows the prefix and is not fixed, so only the start of the text is compared:
    // rfind with position 0 finds a match at the beginning or nowhere.
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [&](const std::string& e) { return e.rfind(win, 0) == 0; }));

    Click("*/SettlementBoard/Column/Buttons/HomeBtn");
    ASSERT_NE(mod->TopPage(), nullptr);
    EXPECT_EQ(mod->TopPage()->LastGroup(), hall);
    EXPECT_EQ(game::GameBoard::Ins, nullptr) << "the game screen went with the way back";
}

TEST_F(SettlementBoardTest, TheShareButtonFollowsTheSocialSwitchAndGoesToTheHost)
{
    Win(Easy(42));
    Seconds(1.1f);
    EXPECT_FALSE(Active("*/SettlementBoard/Column/ShareSet/ShareBtn")) << "the scripted host offers no sharing";
    // Switched on while the settlement is already open. The button has to appear within the next
    // 1.1 s, so the screen must look at the setting again while it runs.
    game::Client::Ins()->Config->SupportSNS = true;
    game::Client::Ins()->Config->ShareURL = "https://example.org/get";
    Seconds(1.1f);
    ASSERT_TRUE(Active("*/SettlementBoard/Column/ShareSet/ShareBtn"));
    host->ClearCalls();
    Click("*/SettlementBoard/Column/ShareSet/ShareBtn");
    Frames(2);
    ASSERT_NE(host->Last("share"), nullptr);
    // The first argument is the localized text and the third is the address to share, taken from
    // ShareURL.
    EXPECT_EQ(host->Last("share")->args[0].AsString(), fw::LocalizedUtil::T("UI_HALLBOARD_ONSHAREBTNCLICK"));
    EXPECT_EQ(host->Last("share")->args[2].AsString(), "https://example.org/get");
    EXPECT_NE(std::find(events.begin(), events.end(), "点击分享 {}"), events.end());
}

TEST_F(SettlementBoardTest, TheBestTimeShownIsTheRecordsNotThisGames)
{
    // The record of 90 s is shown as 01:30 although this game took 300 s.
    game::StatisData::RecordWin(game::GameDifficulty::Easy, 90.0f);
    Win(Easy(), 300.0f);
    EXPECT_EQ(Text("*/SettlementBoard/Column/Card/BestRow/Value"), "01:30");
    // The earlier win and this one make a run of 2; a slower time does not break it.
    EXPECT_EQ(game::StatisData::AllData()[game::GameDifficulty::Easy].CurrentCombo, 2);
}

TEST_F(SettlementBoardTest, ANewBestTimeIsToldAndTheRatingIsTheGradersOwn)
{
    struct Case
    {
        const char* name;
        // The record to beat, or nothing for a player who has not won at this difficulty yet.
        std::optional<float> earlierBest;
        float time;
        bool newBest;
    };
    // New means strictly faster, or no record at all: 150 beats 200, but not 100 and not an equal
    // 150.
    const std::vector<Case> cases = {
        {"first win", std::nullopt, 300.0f, true},
        {"faster than the record", 200.0f, 150.0f, true},
        {"slower than the record", 100.0f, 150.0f, false},
        {"as fast as the record", 150.0f, 150.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The win of the case before has stored its own time, which would otherwise be the record
        // this case is measured against.
        game::StatisData::Clear(game::GameDifficulty::Easy);
        if (c.earlierBest) {
            game::StatisData::RecordWin(game::GameDifficulty::Easy, *c.earlierBest);
        }
        auto data = Easy(42);
        // Taken from the puzzle before any cell is filled, so the screen must rate the puzzle as
        // it was given and not the solved board.
        const game::RatingText rating = game::RatingText::Of(*data);
        Win(data, c.time);
        EXPECT_EQ(Active("*/SettlementBoard/Column/NewBest"), c.newBest);
        if (c.newBest) {
            EXPECT_EQ(Text("*/SettlementBoard/Column/NewBest"), "New best time!");
        }
        EXPECT_EQ(Text("*/SettlementBoard/Column/Rating"), rating.title + " · " + rating.hardest);
        // Guards the comparison above, which two empty ratings would also pass.
        EXPECT_EQ(rating.title.rfind("Rating ", 0), 0u);
        Click("*/SettlementBoard/Column/Buttons/HomeBtn");
    }
}

TEST_F(SettlementBoardTest, NewGameOpensThePicker)
{
    Win(Easy());
    Click("*/SettlementBoard/Column/Buttons/NewGameBtn");
    ASSERT_FALSE(TopGroups().empty());
    EXPECT_EQ(TopGroups().back(), game::DifficultySelectDialog::TemplateName);
}

TEST_F(SettlementBoardTest, TodaysDailyPuzzleFirstTimeAndReplay)
{
    const game::Date today{2026, 6, 15};
    const std::string finishKey = game::Defines::GetSaveDayGameFinishKeyForDate(today);
    const float first = Win(Daily(today), 250.0f, 0);
    EXPECT_FALSE(fw::PlayerPrefsAES::HasKey(game::Defines::GetSaveDayGameKeyForDate(today)));
    // The finish mark outlives the deleted save and is what makes the next win on this date a
    // replay.
    EXPECT_TRUE(fw::PlayerPrefsAES::GetBool(finishKey));
    EXPECT_EQ(animDates, (std::vector<game::Date>{today}));
    // A first win without a mistake, on today's puzzle, raises all three counters to 1.
    EXPECT_EQ(game::Setting::Game_Win_Times(), 1);
    EXPECT_EQ(game::Setting::Zero_Mistake_Win_Times(), 1);
    EXPECT_EQ(game::Setting::Continuous_Win_Times(), 1);
    EXPECT_NEAR(game::Setting::Daily_Best_Time(), first, 0.01f);
    // A daily settlement uses the time row for the puzzle's date and hides the mode and best rows.
    EXPECT_EQ(Text("*/SettlementBoard/Column/Card/TimeRow/Value"), "2026-06-15");
    EXPECT_EQ(Text("*/SettlementBoard/Column/Card/TimeRow"), "Date");
    EXPECT_FALSE(Active("*/SettlementBoard/Column/Card/ModeRow"));
    EXPECT_FALSE(Active("*/SettlementBoard/Column/Card/BestRow"));
    EXPECT_FALSE(Active("*/SettlementBoard/Column/DailyTip")) << "no figure from the server, no count";
    // A daily win must not count towards the record of any ordinary difficulty.
    for (const char* key : {"Statis_Easy", "Statis_Medium", "Statis_Hard", "Statis_Expert"}) {
        EXPECT_FALSE(fw::PlayerPrefsAES::HasKey(key)) << key;
    }

    Click("*/SettlementBoard/Column/Buttons/HomeBtn");
    // The replay is slower and has 2 mistakes: the number of wins goes from 1 to 2, while the
    // faultless wins stay at 1 and the best time stays at the first result.
    Win(Daily(today), 300.0f, 2);
    EXPECT_EQ(animDates.size(), 1u) << "the finish animation plays once per day";
    EXPECT_EQ(game::Setting::Game_Win_Times(), 2);
    EXPECT_EQ(game::Setting::Zero_Mistake_Win_Times(), 1);
    EXPECT_NEAR(game::Setting::Daily_Best_Time(), first, 0.01f) << "the slower replay leaves the best time";
    EXPECT_FALSE(Active("*/SettlementBoard/Column/DailyTip")) << "a replay shows no count";
}

TEST_F(SettlementBoardTest, AnEarlierDaysPuzzleCountsButNotForTheStreak)
{
    const game::Date earlier{2026, 6, 2};
    Win(Daily(earlier), 400.0f, 1);
    EXPECT_TRUE(fw::PlayerPrefsAES::GetBool(game::Defines::GetSaveDayGameFinishKeyForDate(earlier)));
    EXPECT_EQ(animDates, (std::vector<game::Date>{earlier}));
    EXPECT_EQ(game::Setting::Game_Win_Times(), 1);
    EXPECT_EQ(game::Setting::Zero_Mistake_Win_Times(), 0);
    // The win itself is counted, but only today's puzzle can carry the streak on, so it stays at
    // 0.
    EXPECT_EQ(game::Setting::Continuous_Win_Times(), 0);
    EXPECT_FALSE(Active("*/SettlementBoard/Column/DailyTip"));
    EXPECT_EQ(Text("*/SettlementBoard/Column/Card/TimeRow/Value"), "2026-06-02");
}

TEST_F(SettlementBoardTest, ThePlayersLineShowsOnlyTheServersFigureForTheDay)
{
    // Today is 2026-6-15; the figure must come from the server layer, for that day, as a count.
    struct Case
    {
        const char* name;
        const char* serverConfig;
        const char* nativeConfig;
        const char* line; // none: hidden
    };
    // The line needs a whole number above zero, under today's date, in the server's table. The
    // keys have no leading zeros, as in 2026-6-15, unlike the date shown on the settlement,
    // 2026-06-15. The other rows each break one of these conditions and expect the line hidden.
    const Case cases[] = {
        {"the figure for today", R"({"DailySolvedCount":{"2026-6-15":1834}})", "{}",
         "1834 players solved today's puzzle"},
        {"today's among other days", R"({"DailySolvedCount":{"2026-6-14":900,"2026-6-15":2}})", "{}",
         "2 players solved today's puzzle"},
        {"no figure at all", "{}", "{}", nullptr},
        {"only another day's", R"({"DailySolvedCount":{"2026-6-14":900}})", "{}", nullptr},
        {"from the host, not the server", "{}", R"({"DailySolvedCount":{"2026-6-15":1834}})", nullptr},
        {"zero", R"({"DailySolvedCount":{"2026-6-15":0}})", "{}", nullptr},
        {"negative", R"({"DailySolvedCount":{"2026-6-15":-5}})", "{}", nullptr},
        {"a fraction", R"({"DailySolvedCount":{"2026-6-15":12.5}})", "{}", nullptr},
        {"text", R"({"DailySolvedCount":{"2026-6-15":"1834"}})", "{}", nullptr},
        {"null", R"({"DailySolvedCount":{"2026-6-15":null}})", "{}", nullptr},
        {"not a table", R"({"DailySolvedCount":1834})", "{}", nullptr},
    };
    const game::Date today{2026, 6, 15};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game::ClientConfig& config = *game::Client::Ins()->Config;
        // Both layers are replaced in each case, so a figure from the case before cannot make the
        // next one pass.
        config.ServerConfig = fw::JObject::Parse(c.serverConfig);
        config.NativeConfig = fw::JObject::Parse(c.nativeConfig);
        // Without this, each case after the first would be a replay, and a replay hides the line
        // even when the figure is good.
        fw::PlayerPrefsAES::DeleteKey(game::Defines::GetSaveDayGameFinishKeyForDate(today));
        Win(Daily(today));
        if (c.line) {
            EXPECT_TRUE(Active("*/SettlementBoard/Column/DailyTip"));
            EXPECT_EQ(Text("*/SettlementBoard/Column/DailyTip"), c.line);
        } else {
            EXPECT_FALSE(Active("*/SettlementBoard/Column/DailyTip"));
        }
        Click("*/SettlementBoard/Column/Buttons/HomeBtn");
    }
}

TEST_F(SettlementBoardTest, ThePlayersLineStaysHiddenForAReplayAndAnEarlierDay)
{
    // The earlier day has a figure too, so its hidden line is down to the date and not to a
    // missing number.
    game::Client::Ins()->Config->ServerConfig =
        fw::JObject::Parse(R"({"DailySolvedCount":{"2026-6-15":1834,"2026-6-2":700}})");
    Win(Daily({2026, 6, 15}));
    ASSERT_TRUE(Active("*/SettlementBoard/Column/DailyTip"));
    Click("*/SettlementBoard/Column/Buttons/HomeBtn");
    Win(Daily({2026, 6, 15}));
    EXPECT_FALSE(Active("*/SettlementBoard/Column/DailyTip")) << "a replay";
    Click("*/SettlementBoard/Column/Buttons/HomeBtn");
    Win(Daily({2026, 6, 2}));
    EXPECT_FALSE(Active("*/SettlementBoard/Column/DailyTip")) << "an earlier day's puzzle";
}

// The rating prompt over a run of wins: which wins ask, for each way the player answers.
TEST_F(SettlementBoardTest, TheRatingPromptRule)
{
    enum class Answer { Close, LowStars, HighStars };
    struct Case
    {
        const char* name;
        Answer answer;
        std::vector<int> asks; // the wins (1-based) on which the prompt shows, over 45 wins
    };
    // The pattern fits a threshold of 10 counted wins for each earlier refusal. Closing keeps the
    // count running, so the prompts come at 10, 20, 30 and 40. Low stars set the count back to 0:
    // the second prompt is 10 wins after win 1, at 11, the third 20 wins later, at 31, and the
    // next would fall beyond 45.
    const Case cases[] = {
        {"always closed", Answer::Close, {1, 10, 20, 30, 40}},
        {"three stars or fewer", Answer::LowStars, {1, 11, 31}},
        {"four or five stars", Answer::HighStars, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the stored answers and counts, so each case starts as a player who has never been
        // asked.
        for (const char* key : {"AlreadyComment", "CommentCancleNum", "CompleteGameNum"}) {
            fw::PlayerPrefsAES::DeleteKey(key);
        }
        std::vector<int> asked;
        for (int win = 1; win <= 45; ++win) {
            const int before = reviews;
            game::SettlementBoard::CheckReview();
            // CheckReview is judged only by whether the scene's counter moved; a win without a
            // prompt stores no answer.
            if (reviews == before) {
                continue;
            }
            asked.push_back(win);
            // What the rating dialog's buttons store.
            switch (c.answer) {
            case Answer::Close:
                // Only the number of refusals grows. The count of wins is left alone, which is why
                // the gaps here stay at 10.
                game::Setting::SetCommentRefuseNum(game::Setting::CommentRefuseNum() + 1);
                break;
            case Answer::LowStars:
                game::Setting::SetCommentRefuseNum(game::Setting::CommentRefuseNum() + 1);
                game::Setting::SetAlreadyComment(false);
                // The restart of the count makes the waits grow, to 10 and then 20 wins.
                game::Setting::SetCompleteGameNumAfterRefuseComment(0);
                break;
            case Answer::HighStars:
                // Ends the prompts for good: the list for this answer has only win 1 in it.
                game::Setting::SetAlreadyComment(true);
                break;
            }
        }
        EXPECT_EQ(asked, c.asks);
    }
}

TEST_F(SettlementBoardTest, NoRatingPromptWhenSwitchedOffAndTheWinIsNotCounted)
{
    supportReview = false;
    Win(Easy());
    EXPECT_EQ(reviews, 0);
    // Still 0, so a win made while the prompt is off does not bring a later prompt closer.
    EXPECT_EQ(game::Setting::CompleteGameNumAfterRefuseComment(), 0);

    supportReview = true;
    Click("*/SettlementBoard/Column/Buttons/HomeBtn");
    Win(Easy());
    EXPECT_EQ(reviews, 1) << "the first counted win asks";
    EXPECT_EQ(game::Setting::CompleteGameNumAfterRefuseComment(), 1);
}

// A cup is counted when the win completes its month, whichever way the player came (the daily
// panel's reveal may never be seen); a replay or a month still open counts none.
TEST_F(SettlementBoardTest, TheWinThatCompletesAMonthCountsItsCup)
{
    const game::Date lastOpen{2026, 6, 2}; // an earlier day of the current month
    // June has 30 days. All but the 2nd and the 3rd are marked here, the days after today
    // included, so two wins are missing for the cup.
    for (int day = 1; day <= 30; ++day) {
        if (day != lastOpen.day && day != 3) {
            game::DailyProgress::SetFinished({2026, 6, day});
        }
    }
    Win(Daily(lastOpen));
    EXPECT_EQ(game::Setting::Win_Cups_Num(), 0) << "the 3rd is still open";
    Click("*/SettlementBoard/Column/Buttons/HomeBtn");
    // The last open day of the month, so this win completes it and the cup count goes from 0 to 1.
    Win(Daily({2026, 6, 3}));
    EXPECT_EQ(game::Setting::Win_Cups_Num(), 1);
    Click("*/SettlementBoard/Column/Buttons/HomeBtn");
    Win(Daily({2026, 6, 3}));
    EXPECT_EQ(game::Setting::Win_Cups_Num(), 1) << "a replay wins no second cup";

    // The statistics reset leaves the cups the calendar still shows.
    game::StatisData::Reset(game::GameDifficulty::Daily);
    EXPECT_EQ(game::Setting::Win_Cups_Num(), 1);
    // The three daily wins above are wiped by the same reset that keeps the cup.
    EXPECT_EQ(game::Setting::Game_Win_Times(), 0);
}

} // namespace
} // namespace endgame_test
