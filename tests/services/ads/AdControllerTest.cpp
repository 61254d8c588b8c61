/*
 * Checks when the advert policy asks the host for an interstitial: on entering the game, and after
 * a stretch without input. A test calls Start to bring up the client and the controller, sets the
 * entry count or the stored date, then moves time by frames or by the hand-set wall clock. The
 * requests are read back from the calls the host recorded, so clearing those calls marks the start
 * of each new check. Two of the tests also cover the freeze and mute around an advert and the
 * values the menu scene supplies.
 */
#include "services/ads/AdController.hpp"
#include "services/ads/AdPlayHooks.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "framework/security/PlayerPrefsAES.hpp"
#include "play/DataGame.hpp"
#include "play/GameBoard.hpp"
#include "play/PlayHooks.hpp"
#include "play/Setting.hpp"
#include "services/ads/RegisterAdComponents.hpp"
#include "shell/Client.hpp"
#include "shell/MenuScene.hpp"
#include "startup/GameClient.hpp"
#include "startup/MenuStart.hpp"
#include "tests/support/ExpectLogError.hpp"
#include "tests/support/GameFixture.hpp"

namespace game {
namespace {

// 2026-03-07 10:00 UTC; the clock's local time is UTC.
constexpr std::int64_t Morning = 1772877600;
constexpr double Step = 0.25; // seconds per frame: exact in binary, so limits are hit exactly

class AdControllerTest : public tests::GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        auto clock = std::make_unique<engine::ManualClock>(Morning);
        // The runtime takes ownership of the clock on the next line; this borrowed pointer lets
        // tests move the date afterwards.
        wallClock = clock.get();
        runtime->SetClock(std::move(clock));
        // A fixed seed makes the draws against the configured chances the same on each run.
        engine::Random::Seed(7);
        RegisterAdComponents();
        PlayHooks::Install(std::make_unique<MuteRecorder>(mutes));
    }

    // The advert hooks as the game has them, with the music mutes recorded.
    class MuteRecorder : public AdPlayHooks
    {
    public:
        // The hooks take ownership of the recorder, so it writes into the fixture's vector, which
        // the tests can still read.
        explicit MuteRecorder(std::vector<bool>& mutes) : mutes_(mutes) {}
        void SetMusicMute(bool mute) override { mutes_.push_back(mute); }

    private:
        std::vector<bool>& mutes_;
    };

    // The client (with `config` as the host's configuration layer) and the policy component.
    void Start(const std::string& config = "{}")
    {
        // config is raw JSON text pasted in under "Config", so it must be an object. The answer
        // has to be in place before Init asks for it.
        host->SetInitAnswer(R"({"Config": )" + config + "}");
        GameClient::Create().Init(nullptr);
        Frames(3);
        ASSERT_TRUE(Client::IsInited());
        engine::GameObject::Create("AdController").AddComponent<AdController>();
        Frames(1);
        ASSERT_NE(AdController::Ins, nullptr);
        // Drops what start-up sent to the host, so the tests see their own requests alone.
        host->ClearCalls();
    }

    // Runs whole frames of a quarter second: 59.75 gives 239 frames and 61 gives 244. Sums of 0.25
    // carry no rounding error, so the loop can't run a frame too many.
    void Seconds(double seconds)
    {
        for (double t = 0; t < seconds; t += Step) {
            runtime->Frame(static_cast<float>(Step));
        }
    }

    // The game screen's entry with a record saved `sinceSave` seconds ago (new game: never saved).
    void EnterGame(std::optional<std::int64_t> sinceSave = std::nullopt)
    {
        auto game = std::make_shared<DataGame>();
        // A save time of 0 stands for a game never saved; 299 gives a save 299 seconds before the
        // fixture's clock.
        game->saveTime = sinceSave ? wallClock->UnixSeconds() - *sinceSave : 0;
        // Only the entry's advert decision matters here; there is no screen stack to show on.
        tests::ExpectLogError noStack("no screen stack to put the game screen on");
        GameBoard::Show(game);
    }

    // Placements of the interstitials requested since the last clear.
    std::vector<std::string> Interstitials() const
    {
        std::vector<std::string> placements;
        for (const auto& call : host->Calls()) {
            if (call.function == "showInterAds") {
                placements.push_back(call.args[0].AsString());
            }
        }
        return placements;
    }

    engine::ManualClock* wallClock = nullptr;
    std::vector<bool> mutes;
};

using Placements = std::vector<std::string>;

TEST_F(AdControllerTest, TheFirstFourEntriesAreProtected)
{
    // Every entry would show one without the protection: both chances are certain.
    Start(R"({"firstEnterGameInterProbability": 1, "secondEnterGameInterProbability": 1})");
    for (int entry = 0; entry < 4; ++entry) {
        SCOPED_TRACE(entry);
        // No idle interstitial while the count is this low...
        Seconds(61);
        // 61 seconds is past the 60 second idle limit, so the low entry count is what holds the
        // advert back.
        EXPECT_TRUE(Interstitials().empty());
        // ...and no entry interstitial: the decisions see the counts 0 to 3.
        engine::LogCapture log;
        EnterGame();
        EXPECT_TRUE(log.Contains("======01>3"));
        EXPECT_TRUE(log.Contains("EnterGameNum:" + std::to_string(entry)));
        EXPECT_TRUE(log.Contains("处于保护期，不显示插屏"));
        EXPECT_TRUE(Interstitials().empty());
    }
    EXPECT_EQ(Setting::EnterGameNum(), 4);
    Seconds(61);
    EXPECT_EQ(Interstitials(), Placements{"per_minute"});
    host->ClearCalls();
    EnterGame();
    // The placement is the one for later entries, although the first entry's chance is 1 too: the
    // protected entries had already used up the day's first.
    EXPECT_EQ(Interstitials(), Placements{"second_enter_game"});
}

TEST_F(AdControllerTest, DefaultConfigurationKeepsTheFirstFourEntriesFree)
{
    Start();
    for (int entry = 0; entry < 4; ++entry) {
        EnterGame();
    }
    EXPECT_TRUE(Interstitials().empty());
    EnterGame(); // the count is 4 now: the protection is over
    EXPECT_EQ(Interstitials(), Placements{"second_enter_game"});
}

TEST_F(AdControllerTest, FirstEntryOfTheDayUsesItsOwnChance)
{
    Start(); // first 0, later 1
    // Ten entries is past the protection, which ends at a count of 4, so the chances alone decide
    // from here on.
    Setting::SetEnterGameNum(10);
    {
        engine::LogCapture log;
        AdController::Ins->ShowInterForEnterGame("ignored");
        EXPECT_TRUE(log.Contains("今天第一次进入游戏"));
        EXPECT_TRUE(log.Contains("概率随机到不弹出广告"));
        EXPECT_TRUE(Interstitials().empty());
        // The date is stored even though the draw showed nothing, so the next call is no longer
        // the first of the day. Month and day have no leading zeros.
        EXPECT_EQ(fw::PlayerPrefsAES::GetString(AdController::LastEnterGameDateKey), "2026-3-7");
    }
    {
        engine::LogCapture log;
        AdController::Ins->ShowInterForEnterGame("ignored");
        EXPECT_TRUE(log.Contains("今天不是第一次进入游戏..."));
        EXPECT_TRUE(log.Contains("===>SecondEnterGameInterProbability:1"));
        EXPECT_EQ(Interstitials(), Placements{"second_enter_game"});
    }
    // Past midnight it is the first entry again.
    host->ClearCalls();
    // 10:00 plus 14 hours is exactly 00:00 on 8 March, so the new day begins at midnight itself.
    wallClock->Advance(14 * 3600);
    AdController::Ins->ShowInterForEnterGame();
    // The first-entry chance of 0 applies again; the later chance of 1 would have shown an advert.
    EXPECT_TRUE(Interstitials().empty());
    EXPECT_EQ(fw::PlayerPrefsAES::GetString(AdController::LastEnterGameDateKey), "2026-3-8");
}

TEST_F(AdControllerTest, LaterEntriesFollowTheirChanceAndTheFirstCanBeCertain)
{
    // The reverse of the defaults: the first entry is certain to show and later ones never do, so
    // each result names the rule that was used.
    Start(R"({"firstEnterGameInterProbability": 1, "secondEnterGameInterProbability": 0})");
    Setting::SetEnterGameNum(10);
    AdController::Ins->ShowInterForEnterGame();
    EXPECT_EQ(Interstitials(), Placements{"first_enter_game"});
    host->ClearCalls();
    engine::LogCapture log;
    AdController::Ins->ShowInterForEnterGame();
    EXPECT_TRUE(Interstitials().empty());
    EXPECT_TRUE(log.Contains("===>SecondEnterGameInterProbability:0"));
    EXPECT_TRUE(log.Contains("今天不是一次进入游戏的情况下，点击继续按钮弹出插屏广告的概率没有随机到可以弹出的程度"));
}

TEST_F(AdControllerTest, StoredDateThatIsNoDateCountsAsLongAgo)
{
    Start(R"({"firstEnterGameInterProbability": 1, "secondEnterGameInterProbability": 0})");
    Setting::SetEnterGameNum(10);
    // Empty text, plain words, a month 13, a missing day and bytes that are not UTF-8. Each must
    // read as an earlier day, show the first-entry advert and be replaced by today's date.
    for (const char* stored : {"", "garbage", "2026-13-40", "2026-3", "\xff\xfe"}) {
        SCOPED_TRACE(stored);
        host->ClearCalls();
        fw::PlayerPrefsAES::SetString(AdController::LastEnterGameDateKey, stored);
        AdController::Ins->ShowInterForEnterGame();
        EXPECT_EQ(Interstitials(), Placements{"first_enter_game"});
        EXPECT_EQ(fw::PlayerPrefsAES::GetString(AdController::LastEnterGameDateKey), "2026-3-7");
    }
}

TEST_F(AdControllerTest, ResumingSoonAfterTheSaveSkipsTheEntryRule)
{
    Start(R"({"firstEnterGameInterProbability": 1})");
    Setting::SetEnterGameNum(10);
    // Seconds since the save, and whether the entry rule runs. The default interval is 300: 299 is
    // still too soon, 300 is enough, a game never saved has no interval to wait for, and 0 is a
    // save made just now.
    const std::pair<std::optional<std::int64_t>, bool> cases[] = {
        {299, false}, {300, true}, {std::nullopt, true}, {0, false}};
    for (const auto& [sinceSave, runs] : cases) {
        SCOPED_TRACE(sinceSave ? std::to_string(*sinceSave) : std::string("new game"));
        // Without a stored date each case is the day's first entry, whose chance is 1. An advert
        // then depends on the interval alone, and the key being back afterwards proves that the
        // rule ran.
        fw::PlayerPrefsAES::DeleteKey(AdController::LastEnterGameDateKey);
        host->ClearCalls();
        engine::LogCapture log;
        EnterGame(sinceSave);
        EXPECT_EQ(log.Contains("继续游戏时，距离上次离开游戏的间隔过小，不显示插屏广告"), !runs);
        EXPECT_EQ(fw::PlayerPrefsAES::HasKey(AdController::LastEnterGameDateKey), runs);
        EXPECT_EQ(Interstitials().size(), runs ? 1u : 0u);
    }
}

TEST_F(AdControllerTest, HoldingATouchKeepsTheIdleClockAtZero)
{
    Start();
    Setting::SetEnterGameNum(10);
    runtime->InputState().Push({.type = engine::InputEvent::Type::PointerDown, .x = 500, .y = 900});
    // 150 seconds is well over the 60 second limit; the finger held down moves lastTime along with
    // the current time on each frame.
    Seconds(150);
    EXPECT_FLOAT_EQ(AdController::Ins->lastTime, static_cast<float>(engine::Time::time()));
    EXPECT_TRUE(Interstitials().empty());

    runtime->InputState().Push({.type = engine::InputEvent::Type::PointerUp, .x = 500, .y = 900});
    Seconds(59.75);
    EXPECT_TRUE(Interstitials().empty()) << "the count starts at the release";
    // 59.75 and 0.5 make 60.25 seconds since the release, which crosses the limit.
    Seconds(0.5);
    EXPECT_EQ(Interstitials(), Placements{"per_minute"});
}

TEST_F(AdControllerTest, IdleLimitFollowsTheScreen)
{
    Start();
    Setting::SetEnterGameNum(10);
    // Hall: every 60 s without input.
    Seconds(59.75);
    EXPECT_TRUE(Interstitials().empty());
    Seconds(0.5);
    EXPECT_EQ(Interstitials(), Placements{"per_minute"});
    // And again a minute later, not sooner.
    Seconds(59.5);
    // The first advert came after 59.75 and by 60.25 seconds. At 119.75 less than 60 seconds have
    // passed since then; one second later at least 60.5 have.
    EXPECT_EQ(Interstitials().size(), 1u);
    Seconds(1);
    EXPECT_EQ(Interstitials(), (Placements{"per_minute", "per_minute"}));

    // A key press restarts the count; the game screen waits 120 s.
    host->ClearCalls();
    Seconds(30);
    runtime->InputState().Push({.type = engine::InputEvent::Type::KeyDown, .key = engine::Key::A});
    runtime->InputState().Push({.type = engine::InputEvent::Type::KeyUp, .key = engine::Key::A});
    Seconds(59.75);
    // 89.75 seconds have passed since the calls were cleared, so without the key press an advert
    // would have been due.
    EXPECT_TRUE(Interstitials().empty());
    PlayHooks::IdleInterTime(true);
    EXPECT_FLOAT_EQ(AdController::Ins->idleShowInterTime, 120);
    Seconds(119.5);
    // 59.75 seconds before the switch and 119.5 after it make 179.25 without input, more than 120.
    // Nothing has shown, so changing the screen also restarts the count.
    EXPECT_TRUE(Interstitials().empty());
    Seconds(0.75);
    EXPECT_EQ(Interstitials(), Placements{"per_minute"});
    PlayHooks::IdleInterTime(false);
    EXPECT_FLOAT_EQ(AdController::Ins->idleShowInterTime, 60);
}

TEST_F(AdControllerTest, AnInterstitialFreezesAndMutesUntilItCloses)
{
    Start();
    Setting::SetEnterGameNum(10);
    AdController::Ins->ShowInter("per_minute");
    const auto* call = host->Last("showInterAds");
    ASSERT_NE(call, nullptr);
    // The second and third arguments are the ids under which the host answers: one when the advert
    // opens, one when it closes.
    const int start = call->args[1].AsInt();
    const int finish = call->args[2].AsInt();

    // The opening is what freezes time and mutes the music; asking for the advert is not enough.
    host->SendCallback(start, "{}");
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(mutes, std::vector<bool>{true});
    // Frozen time also stops the idle clock: no second interstitial stacks up.
    host->ClearCalls();
    Seconds(90);
    EXPECT_TRUE(Interstitials().empty());

    engine::LogCapture log;
    // The closing answer is not valid JSON on purpose: time and music must come back whatever the
    // host sends, or the game would stay frozen.
    host->SendCallback(finish, "not json");
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(mutes, (std::vector<bool>{true, false}));
    EXPECT_TRUE(log.Contains("--->ShowInter"));
}

TEST_F(AdControllerTest, TheMenuSceneCarriesThePolicy)
{
    // Start is not used here: loading the scene has to create the controller by itself.
    RegisterMenuScene();
    runtime->Scenes().LoadSceneNow(MenuScene::Name);
    Frames(5);
    ASSERT_NE(AdController::Ins, nullptr);
    EXPECT_EQ(AdController::Ins->gameBoardInterDelay, 120);
    EXPECT_EQ(AdController::Ins->normalBoardInterDelay, 60);
    // The same 300 seconds that separate the 299 and 300 cases of the resume test.
    EXPECT_EQ(PlayHooks::InterInterval(), 300);
    AdController::Ins->continueShowInterInterval = 200;
    // The hook reads the component's field at the time of the call, so a changed value counts at
    // once.
    EXPECT_EQ(PlayHooks::InterInterval(), 200);
}

} // namespace
} // namespace game
