/*
 * Checks the stored history of finished games: its order, encryption, size bound, handling of
 * damaged text, summaries and clearing by difficulty. Records made by Game mostly go in through
 * Append and come back through Load, and the summary is worked out from that loaded list. The
 * tests of the bound and of damage write the stored text themselves, under the same key and
 * through the same encrypting store. Starts are counted apart from finished games, by CountStart.
 * Each test begins with a new in-memory store, so nothing carries over from one to the next.
 */
#include "play/GameHistory.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/prefs/Prefs.hpp"
#include "framework/json/JsonException.hpp"
#include "framework/security/PlayerPrefsAES.hpp"
#include "tests/support/ExpectLogError.hpp"

#include <gtest/gtest.h>

namespace {

using game::GameDifficulty;
using game::GameHistory;
using game::GameRecord;

// Builds a finished game with a fixed date and two hints; a win gets one mistake and a loss three.
// Tests vary just the figures they check, and `ended` also serves to tell records apart.
GameRecord Game(GameDifficulty d, float time, bool won, std::int64_t ended = 1700000000)
{
    GameRecord r;
    r.date = {2026, 3, 1};
    r.ended = ended;
    r.difficulty = d;
    r.time = time;
    r.mistakes = won ? 1 : 3;
    r.hints = 2;
    r.won = won;
    return r;
}

class GameHistoryTest : public ::testing::Test
{
protected:
    // The runtime is a member, so it exists before this runs and outlives TearDown. The store is
    // opened after the application is configured and closed before that configuration is reset.
    void SetUp() override
    {
        engine::Log::SetStderrEnabled(false);
        engine::Application::Configure({.identifier = "history-test", .resourcesPath = SUDOKU_RESOURCES_DIR});
        engine::Prefs::Open(":memory:");
    }
    void TearDown() override
    {
        engine::Prefs::Close();
        engine::Application::Configure({});
        engine::Log::SetStderrEnabled(true);
    }
    engine::Runtime runtime;
};

TEST_F(GameHistoryTest, AppendedGamesComeBackInOrderWithEveryFigure)
{
    const GameRecord first = Game(GameDifficulty::Hard, 612.5f, true, 1700000000);
    const GameRecord second = Game(GameDifficulty::Daily, 99.25f, false, 1700003600);
    GameHistory::Append(first);
    GameHistory::Append(second);
    EXPECT_EQ(GameHistory::Load(), (std::vector<GameRecord>{first, second}));
    // Reads the entry without decrypting it. The check that it is not empty matters: a wrong entry
    // name would give no text, and the search for "won" would then pass for nothing.
    const std::string raw = engine::Prefs::Current().GetString(fw::PlayerPrefsAES::EntryName(GameHistory::StoreKey));
    EXPECT_FALSE(raw.empty());
    EXPECT_EQ(raw.find("won"), std::string::npos) << "stored encrypted, not in the clear";
}

TEST_F(GameHistoryTest, TheOldestGamesGoPastTheBound)
{
    std::vector<GameRecord> full;
    // Numbers the records from 0 by `ended` and stores them in a single write, filling the history
    // exactly to its bound. One more game must then push out record 0 and leave record 1 in front.
    for (std::size_t i = 0; i < GameHistory::MaxRecords; ++i) {
        full.push_back(Game(GameDifficulty::Easy, 100, true, static_cast<std::int64_t>(i)));
    }
    fw::PlayerPrefsAES::SetString(GameHistory::StoreKey, GameHistory::ToJson(full));
    GameHistory::Append(Game(GameDifficulty::Easy, 100, true, 999999));
    const auto kept = GameHistory::Load();
    ASSERT_EQ(kept.size(), GameHistory::MaxRecords);
    EXPECT_EQ(kept.front().ended, 1) << "the oldest one went";
    EXPECT_EQ(kept.back().ended, 999999);
}

TEST_F(GameHistoryTest, ADamagedHistoryIsLoggedReadAsEmptyAndReplacedByTheNextGame)
{
    // In turn: text that is no JSON, an object in place of the list, an unknown difficulty, a
    // negative time, an unreadable date, and a record without its mistakes. The last four are
    // otherwise complete, so one bad field is enough to reject the whole history.
    const char* damaged[] = {
        "not json",
        R"({"a":1})",
        R"([{"date":"2026-3-1","ended":1,"difficulty":"Impossible","time":1,"mistakes":0,"hints":0,"won":true}])",
        R"([{"date":"2026-3-1","ended":1,"difficulty":"Easy","time":-5,"mistakes":0,"hints":0,"won":true}])",
        R"([{"date":"yesterday","ended":1,"difficulty":"Easy","time":5,"mistakes":0,"hints":0,"won":true}])",
        R"([{"date":"2026-3-1","ended":1,"difficulty":"Easy","time":5,"hints":0,"won":true}])",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // Parse throws on damage, whereas Load below logs it and returns an empty list, so callers
        // of Load need no handler.
        EXPECT_THROW((void)GameHistory::Parse(text), fw::JsonException);
        fw::PlayerPrefsAES::SetString(GameHistory::StoreKey, text);
        {
            tests::ExpectLogError expect("Game history is damaged");
            EXPECT_TRUE(GameHistory::Load().empty());
        }
        {
            // Append reads the stored list before adding to it, so it meets the damage too and has
            // an expectation of its own.
            tests::ExpectLogError expect("Game history is damaged");
            GameHistory::Append(Game(GameDifficulty::Easy, 10, true));
        }
        // A size of one shows that the new game replaced the damaged text, which now loads without
        // an error.
        EXPECT_EQ(GameHistory::Load().size(), 1u);
    }
}

TEST_F(GameHistoryTest, SummaryOfTheLastGamesOfOneDifficulty)
{
    // Easy: an old slow win outside the last three, then win 300, loss 50, win 200.
    for (const GameRecord& r : {Game(GameDifficulty::Easy, 900, true), Game(GameDifficulty::Hard, 10, true),
                                Game(GameDifficulty::Easy, 300, true), Game(GameDifficulty::Easy, 50, false),
                                Game(GameDifficulty::Easy, 200, true)}) {
        GameHistory::Append(r);
    }
    // With the six in the loop, this makes seven starts for Easy against four finished games.
    GameHistory::CountStart(GameDifficulty::Easy);
    for (int i = 0; i < 6; ++i) {
        GameHistory::CountStart(GameDifficulty::Easy);
    }
    const auto all = GameHistory::Load();
    struct Case
    {
        GameDifficulty difficulty;
        // The number of recent games asked for; `shown` is how many come back, fewer when the
        // history is shorter.
        std::size_t last;
        std::size_t shown;
        std::optional<float> best;
        std::optional<float> average;
        std::optional<int> rate;
        int started;
    };
    // For Easy, the last three games are 300, a lost 50 and 200: the best is 200 and the average
    // of the wins is 250. With a window of 30 the old win of 900 joins in, giving 1400 / 3. Three
    // wins out of four games make 75 percent in both cases.
    const Case cases[] = {
        // The loss's quick time is no best; the rate counts every kept game.
        {GameDifficulty::Easy, 3, 3, 200.0f, 250.0f, 75, 7},
        {GameDifficulty::Easy, 30, 4, 200.0f, 1400.0f / 3, 75, 7},
        // Started before the count existed: at least the finished ones.
        {GameDifficulty::Hard, 30, 1, 10.0f, 10.0f, 100, 1},
        {GameDifficulty::Expert, 30, 0, std::nullopt, std::nullopt, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(game::ToString(c.difficulty)) + " last " + std::to_string(c.last));
        const auto s = GameHistory::Summarise(all, c.difficulty, c.last);
        ASSERT_EQ(s.recent.size(), c.shown);
        EXPECT_EQ(s.best.has_value(), c.best.has_value());
        // A mismatch in the line before does not stop the test, so both values are checked before
        // they are read.
        if (c.best && s.best) {
            EXPECT_FLOAT_EQ(*s.best, *c.best);
        }
        EXPECT_EQ(s.average.has_value(), c.average.has_value());
        if (c.average && s.average) {
            EXPECT_NEAR(*s.average, *c.average, 0.01f);
        }
        EXPECT_EQ(s.WinRate(), c.rate);
        EXPECT_EQ(s.started, c.started);
    }
    EXPECT_EQ(GameHistory::Summarise(all, GameDifficulty::Easy, 3).recent.back().time, 200.0f) << "newest last";
}

TEST_F(GameHistoryTest, ClearForgetsOnlyOneDifficulty)
{
    GameHistory::Append(Game(GameDifficulty::Easy, 100, true));
    GameHistory::Append(Game(GameDifficulty::Hard, 200, false));
    GameHistory::CountStart(GameDifficulty::Easy);
    GameHistory::CountStart(GameDifficulty::Hard);
    // Clearing has to remove the records of a difficulty and its start count together, while those
    // of Hard stay as they were.
    GameHistory::Clear(GameDifficulty::Easy);
    const auto kept = GameHistory::Load();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].difficulty, GameDifficulty::Hard);
    EXPECT_EQ(GameHistory::Started(GameDifficulty::Easy), 0);
    EXPECT_EQ(GameHistory::Started(GameDifficulty::Hard), 1);
}

} // namespace
