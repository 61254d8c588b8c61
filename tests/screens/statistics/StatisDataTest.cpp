/*
 * Exercises the win records kept per difficulty and the daily streak, against an in-memory store
 * and a clock set by hand. Wins go in through the recording calls, and results are read from the
 * loaded table and, through Reloaded, from what was stored, so a change that was never saved makes
 * a test fail. The table is static state shared by the tests, so the fixture unloads it before and
 * after each one. Text planted straight into the store is seen only after an unload. Tests of the
 * streak set the clock first, because a streak is judged against today.
 */
#include "engine/core/Application.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/prefs/Prefs.hpp"
#include "framework/json/Json.hpp"
#include "framework/security/PlayerPrefsAES.hpp"
#include "play/Setting.hpp"
#include "screens/statistics/StatisData.hpp"
#include "tests/support/ExpectLogError.hpp"

#include <limits>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using game::Date;
using game::GameDifficulty;
using game::Setting;
using game::StatisData;

class StatisDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetStderrEnabled(false);
        // The committed key record is all the encrypted store needs from the resources.
        engine::Application::Configure({.identifier = "statis-test", .resourcesPath = SUDOKU_RESOURCES_DIR});
        // The store lives in memory and is closed in TearDown, so no test sees records that
        // another one wrote.
        engine::Prefs::Open(":memory:");
        // The runtime takes ownership of the clock; the raw pointer is kept only to move the date
        // and must not outlive the runtime's hold on it.
        auto owned = std::make_unique<engine::ManualClock>();
        clock = owned.get();
        runtime.SetClock(std::move(owned));
        SetToday({2026, 3, 1});
        // Drops a table left loaded by an earlier test, so the first AllData call reads the store
        // opened above.
        StatisData::Unload();
    }
    void TearDown() override
    {
        StatisData::Unload();
        engine::Prefs::Close();
        engine::Application::Configure({});
        engine::Log::SetStderrEnabled(true);
    }

    // Noon keeps the time well away from the change of day on either side.
    void SetToday(const Date& d) { clock->SetLocal({d.year, d.month, d.day, 12, 0, 0, 0}); }

    /// What the next run of the game would read.
    static StatisData Reloaded(GameDifficulty diff)
    {
        // Without the unload AllData would hand back the table in memory, and the test would prove
        // nothing about the store. The result is a copy, so it stays usable after a later unload.
        StatisData::Unload();
        return StatisData::AllData()[diff];
    }

    engine::Runtime runtime;
    engine::ManualClock* clock = nullptr;
};

TEST_F(StatisDataTest, WinsAddUpAndTheRunEndsOnlyWhenAsked)
{
    // The fastest win comes second, so keeping simply the first or the last time would fail. The
    // total is 300 + 240 + 330 = 870, and 870 / 3 gives the average of 290.
    for (float t : {300.0f, 240.0f, 330.0f}) {
        StatisData::RecordWin(GameDifficulty::Easy, t);
    }
    // A braced list is evaluated from left to right, so the first copy is taken from memory before
    // Reloaded throws the table away. Both copies must agree.
    for (const StatisData& easy : {StatisData::AllData()[GameDifficulty::Easy], Reloaded(GameDifficulty::Easy)}) {
        EXPECT_EQ(easy.CompleteNum, 3);
        ASSERT_TRUE(easy.BestTime.has_value());
        EXPECT_FLOAT_EQ(*easy.BestTime, 240.0f);
        EXPECT_FLOAT_EQ(easy.TotalGameTime, 870.0f);
        EXPECT_FLOAT_EQ(easy.AverageTime(), 290.0f); // shown as 04:50
        EXPECT_EQ(easy.CurrentCombo, 3);
        EXPECT_EQ(easy.MaxCombo, 3);
    }

    StatisData::EndRun(GameDifficulty::Easy); // lost and restarted from the game-over dialog
    EXPECT_EQ(Reloaded(GameDifficulty::Easy).CurrentCombo, 0);
    EXPECT_EQ(Reloaded(GameDifficulty::Easy).MaxCombo, 3);

    // Two wins after the ended run give a combo of 2, which leaves the longest at 3. The 200
    // replaces the earlier best of 240, and the total number of wins goes on from 3 to 5.
    StatisData::RecordWin(GameDifficulty::Easy, 500.0f);
    StatisData::RecordWin(GameDifficulty::Easy, 200.0f);
    const StatisData easy = Reloaded(GameDifficulty::Easy);
    EXPECT_EQ(easy.CurrentCombo, 2);
    EXPECT_EQ(easy.MaxCombo, 3);
    EXPECT_FLOAT_EQ(*easy.BestTime, 200.0f);
    EXPECT_EQ(easy.CompleteNum, 5);

    // Other difficulties were never touched, in memory or in the store.
    for (GameDifficulty other : {GameDifficulty::Medium, GameDifficulty::Hard, GameDifficulty::Expert}) {
        EXPECT_EQ(StatisData::AllData()[other].CompleteNum, 0);
        // No key may appear for a difficulty that was only read: loading its default record does
        // not write it.
        EXPECT_FALSE(fw::PlayerPrefsAES::HasKey(StatisData::StoreKey(other)));
    }
}

TEST_F(StatisDataTest, WinsWithoutTheMistakeLimitAreCountedApartAndBestTimesAreTold)
{
    EXPECT_TRUE(StatisData::RecordWin(GameDifficulty::Hard, 400.0f));
    // The member is left out of the JSON while its count is zero, so the stored text keeps its
    // five usual members.
    EXPECT_EQ(StatisData::AllData()[GameDifficulty::Hard].ToJson().find("NoLimitNum"), std::string::npos);
    // Passing false marks a win without the limit. It still counts in CompleteNum and may set the
    // best time: of the four wins here two are such, and the one at 300 beats 400.
    EXPECT_FALSE(StatisData::RecordWin(GameDifficulty::Hard, 450.0f, false));
    EXPECT_TRUE(StatisData::RecordWin(GameDifficulty::Hard, 300.0f, false));
    EXPECT_FALSE(StatisData::RecordWin(GameDifficulty::Hard, 300.0f)); // a tie is no new best
    const StatisData hard = Reloaded(GameDifficulty::Hard);
    EXPECT_EQ(hard.CompleteNum, 4);
    EXPECT_EQ(hard.NoLimitNum, 2);
    EXPECT_FLOAT_EQ(*hard.BestTime, 300.0f);
}

TEST_F(StatisDataTest, NewRecordHasNoTimesAndWritesNullBestTime)
{
    const StatisData fresh;
    EXPECT_EQ(fresh.CompleteNum, 0);
    EXPECT_FALSE(fresh.BestTime.has_value());
    EXPECT_FLOAT_EQ(fresh.AverageTime(), 0.0f);
    // The text is compared whole, which pins the order of the members, the null for a missing best
    // time and the decimal point in a zero total.
    EXPECT_EQ(fresh.ToJson(), R"({"CompleteNum":0,"BestTime":null,"TotalGameTime":0.0,"MaxCombo":0,"CurrentCombo":0})");

    StatisData won;
    won.CompleteNum = 2;
    won.BestTime = 61.5f;
    won.TotalGameTime = 130.25f;
    won.MaxCombo = 2;
    won.CurrentCombo = 1;
    EXPECT_EQ(won.ToJson(), R"({"CompleteNum":2,"BestTime":61.5,"TotalGameTime":130.25,"MaxCombo":2,"CurrentCombo":1})");
    const StatisData back = StatisData::FromJson(won.ToJson());
    EXPECT_EQ(back.CompleteNum, 2);
    EXPECT_FLOAT_EQ(*back.BestTime, 61.5f);
    EXPECT_FLOAT_EQ(back.TotalGameTime, 130.25f);
    EXPECT_EQ(back.MaxCombo, 2);
    EXPECT_EQ(back.CurrentCombo, 1);

    // A missing BestTime is read like null, whereas a missing CompleteNum is an error, as the
    // damaged cases in the next test show.
    const StatisData noBest =
        StatisData::FromJson(R"({"CompleteNum":0,"TotalGameTime":0,"MaxCombo":0,"CurrentCombo":0})");
    EXPECT_FALSE(noBest.BestTime.has_value());
}

TEST_F(StatisDataTest, FromJsonRejectsDamagedText)
{
    // The cases cover text that does not parse, an array in place of the object, a missing
    // CompleteNum and members of the wrong type. Each must throw instead of yielding a half-filled
    // record.
    const std::string cases[] = {
        "",
        "{",
        "not json",
        "[1,2,3]",
        R"({"BestTime":null,"TotalGameTime":0,"MaxCombo":0,"CurrentCombo":0})",
        R"({"CompleteNum":"three","BestTime":null,"TotalGameTime":0,"MaxCombo":0,"CurrentCombo":0})",
        R"({"CompleteNum":1,"BestTime":"fast","TotalGameTime":0,"MaxCombo":0,"CurrentCombo":0})",
        R"({"CompleteNum":1,"BestTime":null,"TotalGameTime":{},"MaxCombo":0,"CurrentCombo":0})",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)StatisData::FromJson(text), fw::JsonException);
    }
}

TEST_F(StatisDataTest, UnreadableStoredRecordStartsAfreshUntilOverwritten)
{
    tests::ExpectLogError claim("cannot be read");
    StatisData::RecordWin(GameDifficulty::Easy, 100.0f);
    // This text decrypts well but breaks off in the middle of the JSON, so it fails in parsing;
    // the Medium entry goes around the encryption and fails a step earlier.
    fw::PlayerPrefsAES::SetString("Statis_Hard", R"({"CompleteNum":4,"BestTime":)");
    // Not even cipher text: the store cannot decrypt it.
    engine::Prefs::Current().SetString(fw::PlayerPrefsAES::EntryName("Statis_Medium"), "%%% not base64 %%%");
    // RecordWin has already loaded the table, so the damaged entries would go unnoticed without
    // this.
    StatisData::Unload();

    engine::LogCapture log;
    auto& all = StatisData::AllData();
    EXPECT_EQ(all[GameDifficulty::Hard].CompleteNum, 0);
    EXPECT_EQ(all[GameDifficulty::Medium].CompleteNum, 0);
    EXPECT_EQ(all[GameDifficulty::Easy].CompleteNum, 1) << "a damaged record must not cost the others";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Statis_Hard"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Statis_Medium"));
    // Loading leaves the damaged text as it was; only the next win for that difficulty replaces
    // it.
    EXPECT_EQ(fw::PlayerPrefsAES::GetString("Statis_Hard"), R"({"CompleteNum":4,"BestTime":)");

    // The new win counts from an empty record, so the result is 1 and not 5, and the entry then
    // loads without an error.
    StatisData::RecordWin(GameDifficulty::Hard, 400.0f);
    log.Clear();
    EXPECT_EQ(Reloaded(GameDifficulty::Hard).CompleteNum, 1);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Statis_Hard"));
}

// Counters at the top of the int range (an old store, an edited one) stay there on the next win.
TEST_F(StatisDataTest, CountersAtTheirLimitStayThere)
{
    // This is the same 2147483647 that the stored JSON spells out.
    constexpr int top = std::numeric_limits<int>::max();
    fw::PlayerPrefsAES::SetString("Statis_Easy", R"({"CompleteNum":2147483647,"BestTime":null,"TotalGameTime":1.0,)"
                                                 R"("MaxCombo":2147483647,"CurrentCombo":2147483647})");
    fw::PlayerPrefsAES::SetInt("Game_Win_Times", top);
    fw::PlayerPrefsAES::SetInt("Zero_Mistake_Win_Times", top);
    StatisData::Unload();
    // Adding one to the largest int is undefined behaviour in C++, so each counter must be held at
    // the top before it is raised.
    StatisData::RecordWin(GameDifficulty::Easy, 100.0f);
    // Zero mistakes makes this win count towards both daily counters, so both are tried at their
    // limit.
    StatisData::RecordDailyWin(Date::Today(), 100.0f, 0);
    const StatisData easy = Reloaded(GameDifficulty::Easy);
    EXPECT_EQ(easy.CompleteNum, top);
    EXPECT_EQ(easy.CurrentCombo, top);
    EXPECT_EQ(easy.MaxCombo, top);
    EXPECT_EQ(fw::PlayerPrefsAES::GetInt("Game_Win_Times"), top);
    EXPECT_EQ(fw::PlayerPrefsAES::GetInt("Zero_Mistake_Win_Times"), top);
}

TEST_F(StatisDataTest, ResetDeletesTheKey)
{
    StatisData::RecordWin(GameDifficulty::Expert, 900.0f);
    // A second record that must survive, to show that the reset touches one difficulty only.
    StatisData::RecordWin(GameDifficulty::Hard, 600.0f);
    ASSERT_TRUE(fw::PlayerPrefsAES::HasKey("Statis_Expert"));

    StatisData::Reset(GameDifficulty::Expert);
    EXPECT_FALSE(fw::PlayerPrefsAES::HasKey("Statis_Expert"));
    // The loaded table has to be cleared along with the key, or the old numbers would still show
    // until the next run of the game.
    EXPECT_EQ(StatisData::AllData()[GameDifficulty::Expert].CompleteNum, 0);
    EXPECT_FALSE(StatisData::AllData()[GameDifficulty::Expert].BestTime.has_value());
    EXPECT_EQ(Reloaded(GameDifficulty::Expert).CompleteNum, 0);
    EXPECT_EQ(Reloaded(GameDifficulty::Hard).CompleteNum, 1);
}

TEST_F(StatisDataTest, DailyStreakCountsConsecutiveDays)
{
    struct Step
    {
        int day;
        bool won;
        int shown; // the day streak as the page shows it that day
        int run;   // the stored run length
        int best;  // the longest run
    };
    // Day 3 is missed: on day 3 the run still stands (today's win may come), on day 4 it is
    // gone; day 4's win starts a new run, which outgrows the old one on day 6.
    const Step steps[] = {{1, true, 1, 1, 1}, {2, true, 2, 2, 2}, {3, false, 2, 2, 2}, {4, false, 0, 2, 2},
                          {4, true, 1, 1, 2}, {5, true, 2, 2, 2}, {6, true, 3, 3, 3},  {8, false, 0, 3, 3}};
    // The steps share one store and build on each other. On day 8 the last win is day 6 and day 7
    // was missed, so 0 is shown while the stored run stays 3 until another win replaces it.
    for (const Step& step : steps) {
        SCOPED_TRACE("day " + std::to_string(step.day) + (step.won ? " won" : ""));
        const Date day{2026, 3, step.day};
        SetToday(day);
        // Steps without a win only read. Day 4 is visited twice: first it shows 0 with the stored
        // run still 2, then its win sets both to 1.
        if (step.won) {
            StatisData::UpdateDailyStreak(day);
            EXPECT_EQ(fw::PlayerPrefsAES::GetString("Last_Win_Date"), day.ToKeyText());
        }
        EXPECT_EQ(StatisData::DailyStreak(), step.shown);
        EXPECT_EQ(Setting::Continuous_Win_Times_Cache(), step.run);
        EXPECT_EQ(Setting::Continuous_Win_Times(), step.best);
    }
}

TEST_F(StatisDataTest, StreakAcrossMonthEnd)
{
    // 2026 is not a leap year, so 1 March directly follows 28 February; comparing day numbers
    // alone would break the run.
    SetToday({2026, 2, 28});
    StatisData::UpdateDailyStreak({2026, 2, 28});
    SetToday({2026, 3, 1});
    StatisData::UpdateDailyStreak({2026, 3, 1});
    EXPECT_EQ(StatisData::DailyStreak(), 2);
    EXPECT_EQ(Setting::Continuous_Win_Times(), 2);
}

TEST_F(StatisDataTest, ASecondWinTheSameDayChangesNoStreak)
{
    for (int day : {1, 2}) {
        SetToday({2026, 3, day});
        StatisData::UpdateDailyStreak({2026, 3, day});
    }
    // Day 2 is already counted, so the run must neither grow to 3 nor fall back to 1.
    StatisData::UpdateDailyStreak({2026, 3, 2});
    EXPECT_EQ(Setting::Continuous_Win_Times_Cache(), 2);
    EXPECT_EQ(Setting::Continuous_Win_Times(), 2);
    EXPECT_EQ(StatisData::DailyStreak(), 2);
    SetToday({2026, 3, 3});
    StatisData::UpdateDailyStreak({2026, 3, 3});
    EXPECT_EQ(StatisData::DailyStreak(), 3) << "the run goes on the next day";
}

TEST_F(StatisDataTest, AnUnreadableLastWinDateRestartsTheRun)
{
    // A run of 7 up to yesterday, but the date that says so is damaged (or lies ahead of a
    // clock set back): the run cannot be extended from it.
    const char* stored[] = {"garbage", "2026-13-40", "2026-3", "", "2026-3-9"};
    for (const char* text : stored) {
        SCOPED_TRACE(std::string("Last_Win_Date \"") + text + "\"");
        SetToday({2026, 3, 5});
        // Set again for each text, because the previous round ended with a run of 1 and a good
        // date.
        Setting::SetContinuous_Win_Times_Cache(7);
        Setting::SetContinuous_Win_Times(7);
        fw::PlayerPrefsAES::SetString("Last_Win_Date", text);
        // The stored run of 7 is not shown, since the date does not bear it out.
        EXPECT_EQ(StatisData::DailyStreak(), 0);
        StatisData::UpdateDailyStreak({2026, 3, 5});
        EXPECT_EQ(Setting::Continuous_Win_Times_Cache(), 1);
        EXPECT_EQ(StatisData::DailyStreak(), 1);
        EXPECT_EQ(Setting::Continuous_Win_Times(), 7) << "the longest run stays";
        EXPECT_EQ(fw::PlayerPrefsAES::GetString("Last_Win_Date"), "2026-3-5");
    }
}

TEST_F(StatisDataTest, EarlierDayCountsForWinsAndBestTimeButNotTheStreak)
{
    SetToday({2026, 3, 10});
    StatisData::RecordDailyWin({2026, 3, 10}, 250.0f, 0);
    EXPECT_FLOAT_EQ(Setting::Daily_Best_Time(), 250.0f);

    SetToday({2026, 3, 11});
    // The win is for 4 March while today is the 11th. It raises the win count and improves the
    // best time from 250 to 200, but the last win date stays on the 10th.
    StatisData::RecordDailyWin({2026, 3, 4}, 200.0f, 2);
    EXPECT_EQ(Setting::Game_Win_Times(), 2);
    EXPECT_FLOAT_EQ(Setting::Daily_Best_Time(), 200.0f);
    EXPECT_EQ(Setting::Zero_Mistake_Win_Times(), 1) << "a win with mistakes is not a clean one";
    EXPECT_EQ(Setting::Continuous_Win_Times(), 1);
    EXPECT_EQ(Setting::Continuous_Win_Times_Cache(), 1);
    EXPECT_EQ(Setting::Last_Win_Date(), (Date{2026, 3, 10}));

    // The 11th follows the 10th, so the run becomes 2. Had the win for the 4th moved the last win
    // date, the run would have started again at 1.
    StatisData::RecordDailyWin({2026, 3, 11}, 300.0f, 0); // slower: the best stays
    EXPECT_FLOAT_EQ(Setting::Daily_Best_Time(), 200.0f);
    EXPECT_EQ(Setting::Zero_Mistake_Win_Times(), 2);
    EXPECT_EQ(Setting::Continuous_Win_Times_Cache(), 2);
}

TEST_F(StatisDataTest, DailyResetClearsTheRunSoTheNextWinStartsAtOne)
{
    for (int day = 1; day <= 5; ++day) {
        SetToday({2026, 3, day});
        StatisData::RecordDailyWin({2026, 3, day}, 100.0f + day, 0);
    }
    // Written by hand so that the reset has a cup count and a stored daily record to clear.
    Setting::SetWin_Cups_Num(1);
    fw::PlayerPrefsAES::SetString("Statis_Daily", StatisData{}.ToJson());
    ASSERT_EQ(StatisData::DailyStreak(), 5);

    StatisData::Reset(GameDifficulty::Daily);
    EXPECT_EQ(StatisData::DailyStreak(), 0);
    EXPECT_EQ(Setting::Continuous_Win_Times(), 0);
    EXPECT_EQ(Setting::Continuous_Win_Times_Cache(), 0);
    EXPECT_EQ(Setting::Game_Win_Times(), 0);
    EXPECT_EQ(Setting::Zero_Mistake_Win_Times(), 0);
    EXPECT_EQ(Setting::Win_Cups_Num(), 0);
    EXPECT_FLOAT_EQ(Setting::Daily_Best_Time(), 0.0f);
    EXPECT_FALSE(fw::PlayerPrefsAES::HasKey("Statis_Daily"));

    struct Case
    {
        const char* name;
        Date win;
    };
    // The day of the reset already had a win. If its date still counted as the last one, a new win
    // that day would be taken for a repeat and leave the run at 0.
    const Case cases[] = {{"the next day", {2026, 3, 6}}, {"the day of the reset", {2026, 3, 5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own reset, or the second would begin with the run made by the first.
        StatisData::Reset(GameDifficulty::Daily);
        SetToday(c.win);
        StatisData::UpdateDailyStreak(c.win);
        EXPECT_EQ(StatisData::DailyStreak(), 1);
        EXPECT_EQ(Setting::Continuous_Win_Times_Cache(), 1);
        EXPECT_EQ(Setting::Continuous_Win_Times(), 1);
    }
}

} // namespace
