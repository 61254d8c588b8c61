/*
 * Tests the on-disk event log by itself, with no network, in a temporary folder and with a clock
 * the tests set by hand. Events are JSON arrays in files under kelgame/event. TakeBatch hands out
 * up to fifty of them, and Accepted or Failed must follow before the next batch. Events added in
 * between go to a pending file. Building a second log on the same folder plays the part of a
 * restarted process, which has to recover everything from the files.
 */
#include "services/analytics/ReporterLog.hpp"

#include "engine/prefs/Prefs.hpp"
#include "framework/json/Json.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace {

namespace fs = std::filesystem;

class ReporterLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The random suffix keeps test processes that run at the same time out of each other's
        // folders.
        std::random_device seed;
        data = fs::temp_directory_path() / ("sudoku-reporter-" + std::to_string(seed()));
        fs::create_directories(data);
    }
    void TearDown() override { fs::remove_all(data); }

    std::unique_ptr<game::ReporterLog> Start(engine::Prefs* plain = nullptr)
    {
        // The lambda reads the fixture's now on each call, so moving now forward also affects a
        // log that already exists.
        auto log = std::make_unique<game::ReporterLog>(data, [this] { return now; });
        log->ReadValues(plain);
        return log;
    }

    // Every event waiting in the event files, oldest file first.
    std::vector<fw::JTokenPtr> Waiting(const game::ReporterLog& log)
    {
        std::vector<fw::JTokenPtr> events;
        for (const fs::path& file : log.EventFiles()) {
            std::ifstream in(file);
            std::string text((std::istreambuf_iterator<char>(in)), {});
            auto array = fw::JArray::OptParse(text);
            for (int i = 0; i < array->Count(); ++i) {
                events.push_back(array->Item(i));
            }
        }
        return events;
    }

    // The number n is stored as the event's time and serves as a tag by which tests recognise an
    // event and check the order.
    static fw::JObjectPtr Event(int n)
    {
        auto e = fw::JObject::New();
        e->Add("type", "close");
        e->Add("sid", "x");
        e->Add("time", n);
        return e;
    }

    fs::path data;
    std::int64_t now = 1'800'000'000;
};

TEST_F(ReporterLogTest, FirstStartLogsOneOpenAndOneLogin)
{
    auto log = Start();
    log->StartOrResume(std::nullopt);
    log->SetAccount("device-1", "none");
    auto events = Waiting(*log);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]->Item("type")->OptString(), "open");
    // The open event is written before SetAccount has run, so it has no uid yet, while the login
    // that follows carries one.
    EXPECT_FALSE(events[0]->AsObject()->Has("uid"));
    EXPECT_EQ(events[0]->Item("sid")->OptString().size(), 32u);
    EXPECT_EQ(events[1]->Item("type")->OptString(), "login");
    EXPECT_EQ(events[1]->Item("uid")->OptString(), "device-1");
    EXPECT_EQ(events[1]->Item("name")->OptString(), "none");
    EXPECT_EQ(events[1]->Item("sid")->OptString(), log->SessionId());
}

TEST_F(ReporterLogTest, SessionsEndAfterThirtySecondsAway)
{
    struct Case
    {
        int away;
        bool newSession;
    };
    // The limit is inclusive: 30 seconds away still continues the session, and 31 starts a new
    // one.
    for (Case c : {Case{29, false}, Case{30, false}, Case{31, true}}) {
        SCOPED_TRACE(c.away);
        // The three cases share one data folder, so the events and session of the previous case
        // must go before the next one counts.
        fs::remove_all(data / "kelgame");
        auto first = Start();
        first->StartOrResume(std::nullopt);
        std::string id = first->SessionId();
        now += 10;
        // Records the session as alive ten seconds after its start, which makes the alive time
        // differ from the time of the open event.
        first->TouchSession();
        std::int64_t lastAlive = now;
        // The first log is destroyed before the second opens the same folder, as with a process
        // that ended.
        first.reset();

        now += c.away;
        auto second = Start();
        second->StartOrResume(std::nullopt);
        EXPECT_EQ(second->SessionId() != id, c.newSession);
        auto events = Waiting(*second);
        if (c.newSession) {
            ASSERT_EQ(events.size(), 3u);
            EXPECT_EQ(events[1]->Item("type")->OptString(), "close");
            EXPECT_EQ(events[1]->Item("sid")->OptString(), id);
            // The closing event is written at the restart but dated to the last sign of life, 31
            // seconds earlier, so the time away does not count as play.
            EXPECT_EQ(events[1]->Item("time")->OptLong(0), lastAlive);
            EXPECT_EQ(events[2]->Item("type")->OptString(), "open");
        } else {
            EXPECT_EQ(events.size(), 1u);
        }
    }
}

TEST_F(ReporterLogTest, BatchesOfFiftyAndTheRestStays)
{
    auto log = Start();
    // 51 events in one file, as an old version or a merge can leave it.
    auto many = fw::JArray::New();
    for (int i = 0; i < 51; ++i) {
        many->Add(Event(i));
    }
    // Written after Start, which must have made the event folder, because an ofstream does not
    // create directories.
    std::ofstream(data / "kelgame/event/100") << many->ToString();
    auto batch = log->TakeBatch();
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->events->Count(), 50);
    ASSERT_TRUE(batch->rest);
    EXPECT_EQ(batch->rest->Count(), 1);
    EXPECT_FALSE(log->TakeBatch()) << "one upload at a time";
    // An event that arrives while a batch is out goes to a separate file, so the settling of the
    // batch cannot remove it.
    log->AddLog(Event(99)); // during the upload: pending
    EXPECT_TRUE(fs::exists(data / "kelgame/event/pending"));
    // Drops the fifty sent events, numbered 0 to 49, keeps number 50 from the rest and merges the
    // pending 99 behind it.
    log->Accepted(*batch);
    EXPECT_FALSE(fs::exists(data / "kelgame/event/pending"));
    auto left = Waiting(*log);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0]->Item("time")->OptInt(-1), 50);
    EXPECT_EQ(left[1]->Item("time")->OptInt(-1), 99);
}

TEST_F(ReporterLogTest, AFailedUploadKeepsEveryEventAndDamagedFilesStepAside)
{
    auto log = Start();
    for (int i = 0; i < 3; ++i) {
        log->AddLog(Event(i));
    }
    // The low names put both files ahead of the good one, so TakeBatch has to get past them to
    // reach the three events. An empty array counts as damaged too, since it holds nothing to
    // send.
    std::ofstream(data / "kelgame/event/5") << "{not json";
    std::ofstream(data / "kelgame/event/6") << "[]";
    auto batch = log->TakeBatch();
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->events->Count(), 3);
    EXPECT_TRUE(fs::exists(data / "kelgame/event/5.damaged"));
    EXPECT_TRUE(fs::exists(data / "kelgame/event/6.damaged"));
    // Ends the upload without touching the event files, so the next TakeBatch can hand out the
    // same three events again.
    log->Failed();
    EXPECT_FALSE(log->Sending());
    EXPECT_EQ(Waiting(*log).size(), 3u);
    auto again = log->TakeBatch();
    ASSERT_TRUE(again);
    log->Accepted(*again);
    EXPECT_TRUE(Waiting(*log).empty());
    log->AddLog(Event(7));
    EXPECT_EQ(Waiting(*log).size(), 1u);
}

TEST_F(ReporterLogTest, AFullFileRollsOverAndDropsFilesOlderThanTwoWeeks)
{
    // The file name is its age in clock seconds. This one sits exactly on the limit and is
    // dropped, while old + 1 is a second younger and stays.
    std::int64_t old = now - game::ReporterLog::KeepSeconds;
    // No log exists yet at this point, so the test makes the folder itself.
    fs::create_directories(data / "kelgame/event");
    std::ofstream(data / ("kelgame/event/" + std::to_string(old))) << R"([{"type":"close","sid":"o","time":1}])";
    std::ofstream(data / ("kelgame/event/" + std::to_string(old + 1))) << R"([{"type":"close","sid":"o","time":2}])";
    auto log = Start();
    for (int i = 0; i < 51; ++i) {
        log->AddLog(Event(i));
    }
    auto files = log->EventFiles();
    // The younger file was not full, so it took events until it held 50; at the roll-over the
    // file exactly 14 days old went and a new one took the last two.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].filename().string(), std::to_string(old + 1));
    // The surviving file's one event plus the 51 new ones make 52: 49 of them fill that file to 50
    // and two go into the next. The event of the dropped file is gone.
    EXPECT_EQ(Waiting(*log).size(), 52u);
}

TEST_F(ReporterLogTest, EventsOfAProcessThatDiedMidUploadAreMergedAtStart)
{
    {
        auto log = Start();
        log->AddLog(Event(1));
        auto batch = log->TakeBatch();
        ASSERT_TRUE(batch);
        // The scope ends with neither Accepted nor Failed called, so event 1 is still in its file
        // and event 2 in pending. The next start has to bring both together.
        log->AddLog(Event(2)); // pending; then the process dies
    }
    auto log = Start();
    EXPECT_FALSE(fs::exists(data / "kelgame/event/pending"));
    EXPECT_EQ(Waiting(*log).size(), 2u);
}

TEST_F(ReporterLogTest, ValuesOfTheOldPlainStoreMoveToFiles)
{
    auto plain = std::make_unique<engine::Prefs>(":memory:");
    plain->SetInt("Kel_HB_INTERVAL", 90);
    plain->SetString("Kel_CONFIG", R"({"SupportSNS":true})");
    plain->SetString("Kel_ALIVE", std::to_string(now - 5));
    // The old store keeps the session as its id and a time joined by a comma. The alive value
    // above is five seconds old, within the thirty-second limit.
    plain->SetString("Kel_SESSION_NOW", "abc," + std::to_string(now - 100));
    plain->SetString("Kel_SESSION_LOG", R"([{"type":"open","sid":"abc","time":1}])");
    auto log = Start(plain.get());
    EXPECT_EQ(log->HeartbeatInterval(), 90);
    EXPECT_TRUE(log->Config()->Item("SupportSNS")->OptBool(false));
    for (const char* key : {"Kel_HB_INTERVAL", "Kel_CONFIG", "Kel_ALIVE", "Kel_SESSION_NOW", "Kel_SESSION_LOG"}) {
        // The values are moved and not copied, so a later start cannot import the old ones over
        // newer files.
        EXPECT_FALSE(plain->HasKey(key)) << key;
    }
    log->StartOrResume(std::nullopt); // 5 s away: the old session goes on
    EXPECT_EQ(log->SessionId(), "abc");
    // Only the imported open event is there: continuing a session adds neither a close nor another
    // open.
    EXPECT_EQ(Waiting(*log).size(), 1u);
}

} // namespace
