/*
 * Exercises the hall screen by tapping its objects and then reading labels, active flags, the menu
 * stack and the stored preferences. The saved game under SavedRandomGameKey is the state many of
 * the tests turn on: they write or delete it, let the hall open or come back into view, and look
 * at the continue card. Time is driven by hand through Frames and Seconds, so slides and
 * once-a-second checks are tested at chosen moments. Games are entered through the picker, the
 * continue card and the daily card, and each route is checked against the entry counter.
 */
#include "tests/screens/HallTestScene.hpp"
#include "engine/core/AssetArchive.hpp"
#include "framework/resources/ResManager.hpp"
#include "tests/support/ExpectLogError.hpp"
#include "play/Setting.hpp"
#include "play/SudokuManager.hpp"
#include "screens/hall/DifficultySelectDialog.hpp"
#include "shell/Client.hpp"
#include "common/Defines.hpp"
#include "tests/support/ExpectLogError.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

namespace hall_test {
namespace {

using game::GameDifficulty;
using game::HallBoard;

// Adds a look at the continue card and a round trip away from the hall, the event on which the
// hall reads the saved game again.
class HallBoardTest : public HallScene
{
protected:
    // Reads the card's own flag, so the answer does not depend on which panel of the strip is
    // showing.
    bool ContinueShown() { return HallObject("Layout/Home/Column/ContinueBtn").activeSelf(); }
    /// Covers the hall with another page and comes back, as any screen returning to it does.
    void LeaveAndReturn()
    {
        // Without a covering page the return below would prove nothing. A failed ASSERT leaves
        // only this helper, and the calling test goes on.
        ASSERT_NE(Menu()->Cover(std::vector<std::string>{"UI/DifficultySelectDialog"}, false, fw::MakeArgs(false)),
                  nullptr);
        Frames(1);
        Menu()->BackTo(HallBoard::Group());
        Frames(1);
    }
};

TEST_F(HallBoardTest, StartUpPutsTheHallAtTheBottomOfTheMenuStack)
{
    HallBoard& hall = OpenHall();
    // One request, one page and one group: start-up must not open the hall twice or leave another
    // screen beneath it.
    ASSERT_EQ(game::HallEntry::Requests(), 1);
    ASSERT_EQ(Menu()->Pages.size(), 1u);
    ASSERT_EQ(Menu()->Pages[0]->Groups.size(), 1u);
    EXPECT_EQ(Menu()->TopGroup(), HallBoard::Group());
    EXPECT_EQ(game::PlayHooks::GetHallGroup(), HallBoard::Group()) << "the game screen's way back";
    EXPECT_TRUE(hall.Home->activeSelf());
    EXPECT_FALSE(hall.Daily->activeSelf());
    EXPECT_FALSE(hall.Statis->activeSelf());
    EXPECT_EQ(TextAt(HallObject("Layout/Home/Column/NewGameBtn/Text")), "New Game");
    EXPECT_EQ(TextAt(HallObject("Layout/Home/Column/DailyCard/Date")), "March 14");
    // The strip is three hall widths wide, whatever the screen.
    EXPECT_FLOAT_EQ(hall.layout->rect().width, 3 * engine::RectTransform::Of(hall.gameObject()).rect().width);
}

TEST_F(HallBoardTest, ContinueCardShowsTheSavedGameOnEveryReturn)
{
    OpenHall();
    EXPECT_FALSE(ContinueShown());
    EXPECT_EQ(Hall()->savedGame, nullptr);

    struct Case
    {
        GameDifficulty difficulty;
        float time;
        const char* mode;
        const char* shown;
    };
    // The first two times sit on either side of the hour: 3599 s is 59 min 59 s and has no hour
    // field, while 3600 s brings in the third field. 75.4 s is 1 min 15 s, with the fraction not
    // shown.
    const Case cases[] = {
        {GameDifficulty::Medium, 3599.0f, "Medium", "59:59"},
        {GameDifficulty::Expert, 3600.0f, "Expert", "01:00:00"},
        {GameDifficulty::Easy, 75.4f, "Easy", "01:15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Each save replaces the one before, so a card that kept its old text would fail from the
        // second round on.
        SaveGame(NewGame(c.difficulty, c.time));
        LeaveAndReturn();
        ASSERT_TRUE(ContinueShown());
        EXPECT_EQ(TextAt(HallObject("Layout/Home/Column/ContinueBtn/Mode")), c.mode);
        EXPECT_EQ(TextAt(HallObject("Layout/Home/Column/ContinueBtn/TimePill/Time")), c.shown);
        ASSERT_NE(Hall()->savedGame, nullptr);
        EXPECT_EQ(Hall()->savedGame->difficulty, c.difficulty);
    }
    // A game finished elsewhere (its key deleted) is gone when the hall comes back.
    fw::PlayerPrefsAES::DeleteKey(game::Defines::SavedRandomGameKey);
    LeaveAndReturn();
    EXPECT_FALSE(ContinueShown());
    EXPECT_EQ(Hall()->savedGame, nullptr);
}

// A patch of the hall's template that does not load or does not build leaves the built-in hall.
TEST_F(HallBoardTest, ADamagedHallPatchFallsBackToTheBuiltInHall)
{
    // The patches break at different depths: five bytes that make no whole archive, a proper
    // archive whose JSON is a lone opening brace, and JSON that parses but describes no hall.
    const std::vector<std::pair<const char*, std::vector<std::byte>>> patches = {
        {"bad archive", {std::byte{'S'}, std::byte{'P'}, std::byte{'A'}, std::byte{'K'}, std::byte{1}}},
        {"bad JSON inside", engine::AssetArchive::Write({{"HallBoard", "json", {std::byte{'{'}}}})},
        {"an empty object", engine::AssetArchive::Write({{"HallBoard", "json", {std::byte{'{'}, std::byte{'}'}}}})},
    };
    for (const auto& [name, bytes] : patches) {
        SCOPED_TRACE(name);
        std::filesystem::create_directories(data / "Update");
        // The stream is a temporary and closes at the end of this statement, so the bytes are in
        // the file before ReadDownloadDir looks at the folder. Truncating drops the previous
        // round's patch, which used the same file name.
        std::ofstream(data / "Update" / "UI_!_HallBoard", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        fw::ResManager::Ins().ReadDownloadDir();
        engine::LogCapture log;
        // Optional because only one of the three cases expects this error; when filled, it lasts
        // until the end of the round.
        std::optional<tests::ExpectLogError> readerSaysSo; // the template reader names the bad text itself
        if (std::string_view(name) == "bad JSON inside") {
            readerSaysSo.emplace("UI/HallBoard: bad JSON");
        }
        StartUp();
        EXPECT_TRUE(HallObject("Layout/Home/Column/NewGameBtn").activeInHierarchy());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "HallBoard")) << "the patch is named";
        // Clears away this round's hall, so the next StartUp has to build one with its own patch
        // in place.
        runtime->Scenes().DestroyAll();
        Frames(1);
    }
}

TEST_F(HallBoardTest, DamagedSavedGameCountsAsNoneAndStaysInTheStore)
{
    tests::ExpectLogError claim("the saved game cannot be read");
    std::string valid = NewGame(GameDifficulty::Hard, 10.0f).ToJson()->ToString();
    // Half of a valid save: the text begins properly and then breaks off.
    const std::string truncated = valid.substr(0, valid.size() / 2);
    std::string wrongKind = valid;
    // The 12 characters replaced are the key with its two quotes. The result reads
    // "difficulty":"x","_d": followed by the old value, so the text is still valid JSON but the
    // difficulty is a string.
    wrongKind.replace(wrongKind.find("\"difficulty\""), 12, "\"difficulty\":\"x\",\"_d\"");
    // Covers text that is not JSON, JSON that is not an object, an object with hardly any fields,
    // and raw bytes. The length 12 of the last one takes in the literal's closing zero byte, so
    // that text ends in a zero.
    const std::string texts[] = {"{",
                                 "[]",
                                 "null",
                                 "{\"difficulty\":1}",
                                 truncated,
                                 wrongKind,
                                 std::string("\x01\xff\xfe garbage", 12)};
    OpenHall();
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        fw::PlayerPrefsAES::SetString(game::Defines::SavedRandomGameKey, text);
        // Read back before the hall sees it and compared again at the end of the round: the hall
        // must neither delete nor rewrite a save it cannot read.
        const auto stored = fw::PlayerPrefsAES::GetString(game::Defines::SavedRandomGameKey, std::nullopt);
        ASSERT_TRUE(stored.has_value());
        engine::LogCapture log;
        LeaveAndReturn();
        EXPECT_FALSE(ContinueShown());
        EXPECT_EQ(Hall()->savedGame, nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the saved game cannot be read"));
        EXPECT_EQ(fw::PlayerPrefsAES::GetString(game::Defines::SavedRandomGameKey, std::nullopt), stored);
    }
}

TEST_F(HallBoardTest, ContinueOpensTheSavedGame)
{
    game::DataGame saved = NewGame(GameDifficulty::Hard, 421.0f);
    // A mark made by the player. Finding it on the board after the tap shows that the stored game
    // was opened and not a new one of the same difficulty.
    saved.blocks[2].userAnswer = 4;
    SaveGame(saved);
    OpenHall();
    const int entries = game::Setting::EnterGameNum();
    Tap(HallObject("Layout/Home/Column/ContinueBtn"));
    Frames(2);
    ASSERT_NE(game::GameBoard::Ins, nullptr);
    // The game screen gets a page of its own on top of the hall's.
    ASSERT_EQ(Menu()->Pages.size(), 2u);
    auto* manager = game::SudokuManager::Ins();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->game, nullptr);
    EXPECT_EQ(manager->game->difficulty, GameDifficulty::Hard);
    EXPECT_EQ(manager->game->index, 17);
    EXPECT_EQ(manager->game->blocks[2].userAnswer, 4);
    EXPECT_EQ(game::Setting::EnterGameNum(), entries + 1);
}

TEST_F(HallBoardTest, TabsSlideTheStripAndSwitchPanelsWhenTheSlideEnds)
{
    HallBoard& hall = OpenHall();
    const float width = engine::RectTransform::Of(hall.gameObject()).rect().width;
    struct Case
    {
        const char* tab;
        float seconds;
        float x;
        int panel; // 0 daily, 1 home, 2 statistics
    };
    // Home rests at x 0 with daily to its left and statistics to its right, so showing daily moves
    // the strip right by one width and showing statistics moves it left by one. The last row goes
    // from daily straight to statistics, two widths in the same 0.3 s, passing over home.
    const Case cases[] = {{"Statis", 0.3f, -width, 2},
                          {"Home", 0.15f, 0.0f, 1},
                          {"Daily", 0.3f, width, 0},
                          {"Statis", 0.3f, -width, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        // In the order of the panel numbers in Case, which is also the order of hall.holders.
        engine::GameObject* panels[] = {hall.Daily.Get(), hall.Home.Get(), hall.Statis.Get()};
        Tap(HallObject(std::string("TabBar/Row/") + c.tab));
        // At once: the chosen panel on, its holder hidden.
        EXPECT_TRUE(panels[c.panel]->activeSelf());
        EXPECT_FALSE(hall.holders[static_cast<size_t>(c.panel)]->activeSelf());
        EXPECT_NE(hall.layout->localPosition().x, c.x) << "still sliding";
        // 0.2 s after the tap the home slide (0.15 s) is over and the side slides (0.3 s) are not.
        Seconds(0.2f);
        // True for the home row alone, since 0.15 is below 0.2 and 0.3 is not.
        const bool over = c.seconds < 0.2f;
        EXPECT_EQ(std::abs(hall.layout->localPosition().x - c.x) < 0.01f, over);
        int on = 0;
        for (engine::GameObject* p : panels) {
            on += p->activeSelf() ? 1 : 0;
        }
        // While sliding, the two are the panel left and the panel chosen. On the way from daily to
        // statistics, home stays off although the strip passes it.
        EXPECT_EQ(on, over ? 1 : 2) << "the panel left behind stays on while the strip moves";
        // Brings the time since the tap to 0.35 s, past the longest slide of 0.3 s.
        Seconds(0.15f);
        EXPECT_FLOAT_EQ(hall.layout->localPosition().x, c.x);
        // A panel and its holder are opposites once the strip is at rest: one of the two is on in
        // each of the three places.
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(panels[p]->activeSelf(), p == c.panel) << "panel " << p;
            EXPECT_EQ(hall.holders[static_cast<size_t>(p)]->activeSelf(), p != c.panel) << "holder " << p;
        }
    }
}

TEST_F(HallBoardTest, AQuickSecondTabKeepsItsPanel)
{
    HallBoard& hall = OpenHall();
    Tap(HallObject("TabBar/Row/Statis"));
    Tap(HallObject("TabBar/Row/Home")); // before the statistics slide ended
    // Longer than both slides together. If the end of the statistics slide still switched panels,
    // home would be off and statistics on by now.
    Seconds(1);
    EXPECT_TRUE(hall.Home->activeSelf());
    EXPECT_FALSE(hall.Statis->activeSelf());
    EXPECT_FLOAT_EQ(hall.layout->localPosition().x, 0.0f);
}

TEST_F(HallBoardTest, NewGameGoesThroughThePickerAndBackToTheHallRemovesIt)
{
    OpenHall();
    const int entries = game::Setting::EnterGameNum();
    Tap(HallObject("Layout/Home/Column/NewGameBtn"));
    Frames(1);
    ASSERT_NE(TopObject("", 1), nullptr);
    ASSERT_NE(TopObject("", 1)->GetComponent<game::DifficultySelectDialog>(), nullptr);
    EXPECT_EQ(Menu()->Pages.size(), 1u) << "the picker lies over the hall";
    Tap(*TopObject("Card/HardBtn", 1));
    Frames(2);
    ASSERT_NE(game::GameBoard::Ins, nullptr);
    ASSERT_NE(game::SudokuManager::Ins(), nullptr);
    EXPECT_EQ(game::SudokuManager::Ins()->game->difficulty, GameDifficulty::Hard);
    EXPECT_EQ(game::Setting::EnterGameNum(), entries + 1);
    // The picker shared the hall's page, so the game screen brings the second page and not a
    // third.
    EXPECT_EQ(Menu()->Pages.size(), 2u);

    // The game screen's back button returns to the hall's own group: the picker goes too.
    game::GameBoard::Ins->OnBackBtnClick();
    Frames(2);
    ASSERT_EQ(Menu()->Pages.size(), 1u);
    EXPECT_EQ(Menu()->TopGroup(), HallBoard::Group());
    ASSERT_TRUE(ContinueShown()) << "the game left is saved and offered";
    EXPECT_EQ(TextAt(HallObject("Layout/Home/Column/ContinueBtn/Mode")), "Hard");
}

TEST_F(HallBoardTest, DailyChallengeCountsTwoEntriesAndResumesTheSavedDailyGame)
{
    OpenHall();
    const int entries = game::Setting::EnterGameNum();
    Tap(HallObject("Layout/Home/Column/DailyCard/PlayBtn"));
    Frames(2);
    ASSERT_NE(game::SudokuManager::Ins(), nullptr);
    auto first = game::SudokuManager::Ins()->game;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->difficulty, GameDifficulty::Daily);
    EXPECT_EQ(first->date.year, 2026);
    EXPECT_EQ(first->date.month, 3);
    EXPECT_EQ(first->date.day, 14);
    // A daily start adds two to the counter, where the picker and the continue card add one. The
    // second start below is measured from the same base and so makes four.
    EXPECT_EQ(game::Setting::EnterGameNum(), entries + 2);
    // Play one cell, leave, start again: the same game comes back.
    int blank = 0;
    // Cells with trap set are the ones the player fills in. The loop has no bound of its own and
    // counts on the puzzle having at least one.
    while (!first->blocks[static_cast<size_t>(blank)].trap) {
        ++blank;
    }
    auto* manager = game::SudokuManager::Ins();
    // The order matters: the cell is chosen first, then pencil mode is switched on, so that the 5
    // becomes a pencil mark and not an answer.
    manager->OnBlockClick(manager->blocks[static_cast<size_t>(blank)].Get());
    manager->PencilClick();
    manager->SetNumber(5);
    game::GameBoard::Ins->OnBackBtnClick();
    Frames(2);
    EXPECT_TRUE(fw::PlayerPrefsAES::HasKey(game::Defines::GetSaveDayGameKeyForDate(2026, 3, 14)));
    EXPECT_FALSE(ContinueShown()) << "daily games never show on the continue card";
    Tap(HallObject("Layout/Home/Column/DailyCard/PlayBtn"));
    Frames(2);
    auto second = game::SudokuManager::Ins()->game;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->difficulty, GameDifficulty::Daily);
    // Pencil marks are indexed from zero, so the mark for digit 5 is at index 4.
    EXPECT_TRUE(second->blocks[static_cast<size_t>(blank)].hintNum[4]);
    EXPECT_EQ(game::Setting::EnterGameNum(), entries + 4);
}

TEST_F(HallBoardTest, DateLabelsFollowTheDayWhileTheHallStaysUp)
{
    HallBoard& hall = OpenHall();
    ASSERT_TRUE(hall.dailyText);
    EXPECT_EQ(hall.dailyText->text(), "March 14");
    auto& clock = dynamic_cast<engine::ManualClock&>(runtime->WallClock());
    clock.Advance(13 * 3600.0); // 23:00 the same day
    Frames(2);
    EXPECT_EQ(hall.dailyText->text(), "March 14");
    // From 23:00 one more hour lands exactly on midnight, the first moment of March 15. The hall
    // is not left in between, so the label has to change while it is showing.
    clock.Advance(3600.0);
    Frames(2);
    EXPECT_EQ(hall.dailyText->text(), "March 15");
}

// An idle hall must let the window sleep: nothing it does each frame may ask for a redraw,
// whichever panel is up.
TEST_F(HallBoardTest, SettledHallRequestsNoRedraw)
{
    // With a saved game the continue card is up too, so the check for needless redraws covers it
    // as well.
    SaveGame(NewGame(GameDifficulty::Hard, 75.0f));
    OpenHall();
    for (const char* tab : {"Home", "Daily", "Statis", "Home"}) {
        SCOPED_TRACE(tab);
        Tap(HallObject(std::string("TabBar/Row/") + tab));
        Seconds(1);
        // Taking the request also clears it, so each frame below begins with none pending and any
        // found there was made by that frame.
        EXPECT_TRUE(engine::Runtime::Current().TakeRedrawRequest()) << "the slide drew";
        for (int frame = 0; frame < 5; ++frame) {
            SCOPED_TRACE(frame);
            Frames(1);
            EXPECT_FALSE(engine::Runtime::Current().TakeRedrawRequest());
        }
    }
}

TEST_F(HallBoardTest, SettingsAndShareButtons)
{
    OpenHall();
    Tap(HallObject("Layout/Home/Column/Top/Settings"));
    EXPECT_EQ(settingsShown, 1);
    // The share button follows the host's social-network switch within a second.
    EXPECT_FALSE(HallObject("Layout/Home/Column/Top/ShareSet/Share").activeSelf()) << "the scripted host offers none";
    game::Client::Ins()->Config->SupportSNS = true;
    // A little over a second, so the once-a-second look at the switch is sure to have happened.
    Seconds(1.1f);
    Tap(HallObject("Layout/Home/Column/Top/ShareSet/Share"));
    // The whole list is compared, so the settings tap before it must not have recorded an event.
    EXPECT_EQ(events, (std::vector<std::string>{"点击分享"}));
}

// A host whose share copies to the clipboard (so its init answer says) gets a tip saying
// whether the text is there; a host with a share sheet gets none.
TEST_F(HallBoardTest, ShareSaysWhatTheHostDid)
{
    struct Case
    {
        const char* name;
        const char* initAnswer;
        bool copied;
        std::vector<std::string> tips;
    };
    // The third case also returns false from share, as the refused clipboard does, yet shows no
    // tip: the init answer decides whether the returned value is reported at all.
    const Case cases[] = {
        {"clipboard, copied", R"({"Share": "clipboard"})", true, {"Copied to the clipboard"}},
        {"clipboard, refused", R"({"Share": "clipboard"})", false, {"Could not copy to the clipboard"}},
        {"share sheet", "{}", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the hall opens, so that start-up already finds this round's init answer.
        host->SetInitAnswer(c.initAnswer);
        host->Returns("share", engine::HostValue(c.copied));
        OpenHall();
        game::Client::Ins()->Config->SupportSNS = true;
        Seconds(1.1f);
        std::vector<std::string> tips;
        hooks->onTip = [&](const std::string& text) { tips.push_back(text); };
        Tap(HallObject("Layout/Home/Column/Top/ShareSet/Share"));
        EXPECT_EQ(tips, c.tips);
        // The callback refers to the local tips list, which ends with this round, so it must not
        // stay installed.
        hooks->onTip = nullptr;
        // Gives each case a fresh fixture inside one test body. SetUp comes last because the test
        // framework calls TearDown once more after the body.
        TearDown();
        SetUp();
    }
}

} // namespace
} // namespace hall_test
