// The hall's daily panel through the headless driver: the month pages, selection, Play from the
// selected day, resuming a saved day from the panel and from the hall, the finish animation with
// its cup, a clock outside the catalogue, and damaged stored values.

#include "tests/screens/HallTestScene.hpp"
#include "tests/support/ExpectLogError.hpp"
#include "engine/anim/Animation.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "play/LvUtil.hpp"
#include "play/Setting.hpp"
#include "play/SudokuManager.hpp"
#include "screens/daily/DailyContainerItem.hpp"
#include "screens/daily/DailyController.hpp"
#include "screens/daily/DailyGameCell.hpp"
#include "screens/daily/DailyProgress.hpp"
#include "screens/endgame/RegisterEndGameComponents.hpp"

namespace hall_test {
namespace {

using game::Date;
using game::DailyController;

// Common start of the driver paths into the panel. It ends with a slash, so callers append the
// rest directly.
constexpr const char* kPanel = "*/HallBoard/Layout/Daily/Column/";

// Adds to the hall scene a record of tips and sounds, and helpers that open the panel, reach its
// cells and prepare saved days.
class DailyPanelTest : public HallScene
{
protected:
    std::vector<std::string> tips;
    std::vector<std::string> sounds;

    void SetUp() override
    {
        // The base sets up first, because the hooks filled in below belong to it.
        HallScene::SetUp();
        hooks->onTip = [this](const std::string& t) { tips.push_back(t); };
        hooks->onSound = [this](const std::string& s) { sounds.push_back(s); };
    }
    // Replaces the runtime's clock. Call it before OpenDaily, since the panel picks its month and
    // day from today as it opens.
    void SetToday(std::int64_t unix)
    {
        runtime->SetClock(std::make_unique<engine::ManualClock>(unix));
    }

    // Starts the game, switches to the Daily tab and waits half a second for the panel. A function
    // that returns a reference cannot use ASSERT, so if the panel is absent the failure is
    // recorded and a blank static controller returned, which keeps the test from dereferencing
    // null.
    DailyController& OpenDaily()
    {
        StartUp();
        Click("*/HallBoard/TabBar/Row/Daily");
        Seconds(0.5f);
        EXPECT_NE(DailyController::Ins, nullptr);
        static DailyController none;
        return DailyController::Ins ? *DailyController::Ins : none;
    }
    game::DailyContainerItem* Page(DailyController& panel) { return panel.PageFor(panel.nowIndex); }
    // Days count from 1 and cells from 0. A missing page or a day out of range records a failure
    // and gives a blank cell, so the caller still gets a valid reference.
    game::DailyGameCell& Cell(DailyController& panel, int day)
    {
        game::DailyContainerItem* page = Page(panel);
        if (!page || day < 1 || static_cast<std::size_t>(day) > page->DailyGameCells.size()) {
            ADD_FAILURE() << "no cell for day " << day;
            static game::DailyGameCell none;
            return none;
        }
        return *page->DailyGameCells[static_cast<std::size_t>(day - 1)];
    }
    // An empty handle counts as not shown. Only the object's own flag is read, so a hidden parent
    // goes unnoticed.
    static bool Shown(const engine::Handle<engine::GameObject>& object) { return object && object->activeSelf(); }
    std::string Title() { return driver->TextOf(std::string(kPanel) + "Month/Title").value_or("<none>"); }

    // Loads the day's real puzzle and answers its first `filled` traps correctly. A number beyond
    // the trap count fills them all, as 81 does below.
    static game::DataGame HalfPlayed(const Date& day, int filled)
    {
        game::DataGame game = game::LvUtil::LoadDaily(day);
        int done = 0;
        for (auto& block : game.blocks) {
            if (block.trap && done < filled) {
                block.userAnswer = block.answer;
                ++done;
            }
        }
        return game;
    }
    // Stores the game encrypted under the day's own key. To be seen by the cells it has to be in
    // place before the panel opens.
    static void SaveDaily(const Date& day, const game::DataGame& game)
    {
        fw::PlayerPrefsAES::SetString(game::Defines::GetSaveDayGameKeyForDate(day), game.ToJson()->ToString());
    }
};

TEST_F(DailyPanelTest, OpensOnTodaysMonthWithTodaySelectedAndLaterDaysLocked)
{
    // Sets the first-visit flag by hand; opening the panel must show the welcome and clear the
    // flag.
    game::Setting::SetIsFirstInDaily(true);
    DailyController& panel = OpenDaily();
    EXPECT_NE(driver->Find("*/WelcomDialog/Card"), nullptr) << "the first visit is welcomed";
    EXPECT_FALSE(game::Setting::IsFirstInDaily());

    EXPECT_EQ(Title(), "March 2026");
    ASSERT_NE(panel.snapper, nullptr);
    EXPECT_EQ(panel.snapper->lastPage() - panel.snapper->firstPage() + 1, 3) << "January to March 2026";
    // Pages count from 0 at January 2026, so March is 2. It is also the last page, which is why
    // the right arrow is hidden.
    EXPECT_EQ(panel.nowIndex, 2);
    EXPECT_TRUE(Shown(panel.leftBtn));
    EXPECT_FALSE(Shown(panel.rightBtn));
    EXPECT_EQ(panel.selectdDate, (Date{2026, 3, 14}));
    ASSERT_NE(Page(panel), nullptr);
    EXPECT_TRUE(Page(panel)->placeHolders.empty()) << "1 March 2026 is a Sunday";
    EXPECT_TRUE(Shown(Cell(panel, 14).selectObj));
    EXPECT_TRUE(Cell(panel, 14).btn->interactable());
    EXPECT_FALSE(Cell(panel, 15).btn->interactable()) << "a later day is locked";
    EXPECT_EQ(Cell(panel, 15).num->color(), Cell(panel, 15).disactiveColor);
    EXPECT_EQ(Cell(panel, 13).num->color(), Cell(panel, 13).activeColor);
    // March uses all 31 cells, so the last one must be switched on.
    EXPECT_TRUE(Cell(panel, 31).gameObject().activeSelf());
}

TEST_F(DailyPanelTest, ArrowsMoveMonthsAndPlayStartsTheSelectedDay)
{
    DailyController& panel = OpenDaily();
    Click(std::string(kPanel) + "Month/Prev");
    // Lets the page turn settle before the title and the selection are read.
    Seconds(0.4f);
    EXPECT_EQ(Title(), "February 2026");
    EXPECT_EQ(panel.selectdDate, (Date{2026, 2, 28})) << "every day of a past month is open";
    Click(std::string(kPanel) + "Month/Prev");
    Seconds(0.4f);
    EXPECT_EQ(Title(), "January 2026");
    EXPECT_FALSE(Shown(panel.leftBtn)) << "the catalogue's first month";
    ASSERT_NE(Page(panel), nullptr);
    // Sunday-first, a Thursday start leaves four blanks: Sunday to Wednesday.
    EXPECT_EQ(Page(panel)->placeHolders.size(), 4u) << "1 January 2026 is a Thursday";

    // Opening January selected its last day, the 31st, so the tap must both mark the 10th and
    // clear that mark.
    Tap(Cell(panel, 10).gameObject());
    EXPECT_EQ(panel.selectdDate, (Date{2026, 1, 10}));
    EXPECT_TRUE(Shown(Cell(panel, 10).selectObj));
    EXPECT_FALSE(Shown(Cell(panel, 31).selectObj));
    EXPECT_EQ(sounds.back(), "Audio/sound_button");

    // Taken before Play because the check at the end is relative: one start from the panel adds
    // two to it.
    const int entries = game::Setting::EnterGameNum();
    Click(std::string(kPanel) + "PlayBtn");
    Seconds(1.0f);
    ASSERT_NE(game::SudokuManager::Ins(), nullptr);
    auto game = game::SudokuManager::Ins()->game;
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->difficulty, game::GameDifficulty::Daily);
    EXPECT_EQ(game->date, (Date{2026, 1, 10}));
    // Compares the blocks alone, since other fields, such as the time spent, may move on while the
    // game runs.
    EXPECT_EQ(game->ToJson()->Get("blocks")->ToString(),
              game::LvUtil::LoadDaily({2026, 1, 10}).ToJson()->Get("blocks")->ToString());
    EXPECT_EQ(game::Setting::EnterGameNum(), entries + 2);
}

TEST_F(DailyPanelTest, ADayLeftHalfWayShowsItsFillAndResumesFromThePanelAndTheHall)
{
    const Date today{2026, 3, 14};
    game::DataGame half = HalfPlayed(today, 20);
    // An unusual time marks this save. The later check allows two seconds, because time passes
    // once the game is open.
    half.timeSpend = 95.0f;
    SaveDaily(today, half);
    SaveDaily({2026, 3, 3}, HalfPlayed({2026, 3, 3}, 5));
    // Every cell filled, two of them wrong: still a game to go on with.
    game::DataGame wrong = HalfPlayed({2026, 3, 5}, 81);
    // Alters the first two traps. The loop has no bound on i, so it relies on the puzzle having at
    // least two.
    for (int i = 0, changed = 0; changed < 2; ++i) {
        auto& b = wrong.blocks[static_cast<std::size_t>(i)];
        if (b.trap) {
            // Takes the next digit, with 9 going to 1, so the cell stays filled but is wrong.
            b.userAnswer = b.answer % 9 + 1;
            ++changed;
        }
    }
    SaveDaily({2026, 3, 5}, wrong);

    DailyController& panel = OpenDaily();
    for (int day : {3, 5, 14}) {
        SCOPED_TRACE(day);
        EXPECT_TRUE(Shown(Cell(panel, day).progressObj));
        // Needed before the next line, which dereferences the cell's saved game.
        ASSERT_NE(Cell(panel, day).dataGame, nullptr);
        EXPECT_NEAR(Cell(panel, day).progressImage->fillAmount(),
                    game::DailyCalendar::Fill(*Cell(panel, day).dataGame), 1e-6);
    }
    EXPECT_FALSE(Shown(Cell(panel, 4).progressObj));

    Click(std::string(kPanel) + "PlayBtn");
    Seconds(1.0f);
    ASSERT_NE(game::SudokuManager::Ins(), nullptr);
    EXPECT_NEAR(game::SudokuManager::Ins()->game->timeSpend, 95.0f, 2.0f) << "the saved game, not a fresh one";
    // Kept as text, so that the same day resumed from the hall can be compared with it after this
    // board is closed.
    const auto fromPanel = game::SudokuManager::Ins()->game->ToJson()->Get("blocks")->ToString();
    Click("*/GameBoard/Column/Top/Back");
    Seconds(0.5f);
    EXPECT_EQ(panel.selectdDate, today);
    EXPECT_TRUE(Shown(Cell(panel, 14).progressObj)) << "the selected day shows its fill too";

    Click("*/HallBoard/TabBar/Row/Home");
    Seconds(0.5f);
    // The hall's card starts today's puzzle by another route, and must find the same saved board
    // as the panel did.
    Click("*/HallBoard/Layout/Home/Column/DailyCard/PlayBtn");
    Seconds(1.0f);
    ASSERT_NE(game::SudokuManager::Ins(), nullptr);
    EXPECT_EQ(game::SudokuManager::Ins()->game->ToJson()->Get("blocks")->ToString(), fromPanel);

    // The day whose board is full but wrong resumes as it was.
    Click("*/GameBoard/Column/Top/Back");
    Seconds(0.5f);
    Click("*/HallBoard/TabBar/Row/Daily");
    Seconds(0.5f);
    // Today is the selected day, so the 5th has to be tapped before Play.
    Tap(Cell(panel, 5).gameObject());
    Click(std::string(kPanel) + "PlayBtn");
    Seconds(1.0f);
    EXPECT_EQ(game::SudokuManager::Ins()->game->ToJson()->Get("blocks")->ToString(),
              wrong.ToJson()->Get("blocks")->ToString());
}

TEST_F(DailyPanelTest, FinishingTheLastOpenDayFliesTheMarkInAndRevealsTheCup)
{
    // The settlement board needs its components registered and the hook switched on before the
    // game is won.
    game::RegisterEndGameComponents();
    hooks->endGameScreens = true;
    SetToday(1774951200); // 31 March 2026, 10:00
    // Leaves the 31st as the one open day, so the panel selects it and winning it completes the
    // month.
    for (int day = 1; day <= 30; ++day) {
        game::DailyProgress::SetFinished({2026, 3, day});
    }
    DailyController& panel = OpenDaily();
    EXPECT_EQ(panel.selectdDate, (Date{2026, 3, 31}));
    // Index 2 is March's cup, and index 3 below is April's.
    game::MonthCup* cup = panel._cups[2].Get();
    ASSERT_NE(cup, nullptr);
    EXPECT_TRUE(cup->gameObject().activeSelf());
    EXPECT_FALSE(cup->cup->gameObject().activeSelf()) << "not won yet";
    EXPECT_FALSE(panel._cups[3]->gameObject().activeSelf()) << "only the shown month's cup";

    Click(std::string(kPanel) + "PlayBtn");
    Seconds(1.0f);
    game::SudokuManager* manager = game::SudokuManager::Ins();
    ASSERT_NE(manager, nullptr);
    // Solves the board through the manager's own input calls. Traps that already hold the right
    // digit are skipped, and the last correct number wins the game.
    for (std::size_t i = 0; i < manager->game->blocks.size(); ++i) {
        const game::DataBlock& block = manager->game->blocks[i];
        if (block.trap && block.userAnswer != block.answer) {
            // SetNumber acts on the selected cell, so the click must come first. The manager's
            // blocks and the game's blocks share the same index.
            manager->OnBlockClick(manager->blocks[i].Get());
            manager->SetNumber(block.answer);
        }
    }
    // Gives the win sequence time to bring up the settlement board.
    Seconds(4.0f);
    ASSERT_NE(driver->Find("*/SettlementBoard/Column/Buttons/HomeBtn"), nullptr);
    EXPECT_EQ(game::Setting::Win_Cups_Num(), 1) << "counted when the month became complete";

    // Cleared so that the sounds after the return to the panel can be compared as an exact list.
    sounds.clear();
    Click("*/SettlementBoard/Column/Buttons/HomeBtn");
    // Two frames are enough to start the flight but leave the mark near its beginning, still more
    // than four times its size.
    Frames(2);
    ASSERT_NE(panel.FinishAnimObject, nullptr);
    EXPECT_TRUE(panel.FinishAnimObject->gameObject().activeSelf());
    EXPECT_GT(panel.FinishAnimObject->localScale().x, 4.0f);
    EXPECT_FALSE(Shown(Cell(panel, 31).doneObj)) << "the mark is still on its way";
    // The pending date is used up as the animation starts, so a later visit does not replay it.
    EXPECT_FALSE(DailyController::needAnimDate().has_value());
    EXPECT_EQ(sounds, (std::vector<std::string>{"Audio/sound_dc_continue"}));
    // Halfway point: after 0.75 s the mark has shrunk to its normal size but is not yet put away.
    // At 1.5 s it is hidden, the day shows as done and the cup is revealed.
    Seconds(0.75f);
    EXPECT_NEAR(panel.FinishAnimObject->localScale().x, 1.0f, 0.01f);
    Seconds(0.75f);
    EXPECT_FALSE(panel.FinishAnimObject->gameObject().activeSelf());
    EXPECT_TRUE(Shown(Cell(panel, 31).doneObj));
    EXPECT_TRUE(cup->maskParent->activeSelf());
    EXPECT_TRUE(cup->cup->gameObject().activeSelf());
    EXPECT_TRUE(panel.CupFinishEffect->activeSelf());
    // The reveal plays on the mask's Animation component, so that is looked up to see which clip
    // is running.
    auto* player = cup->maskParent->GetComponent<engine::Animation>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsPlaying(game::MonthCup::RevealClipName));
    EXPECT_EQ(sounds.back(), "Audio/sound_dc_unlock_cup");
    EXPECT_EQ(game::Setting::Win_Cups_Num(), 1) << "the reveal counts nothing more";
    EXPECT_EQ(driver->TextOf(std::string(kPanel) + "Trophy/Status"), "Trophy won. Every day of the month solved!");
}

// A clock outside the catalogue, with the title and page the panel should fall back to and the
// beginning of the tip it should give.
struct ClockCase
{
    const char* name;
    std::int64_t unix;
    const char* title;
    int nowIndex;
    // Matched as a prefix, so the real tip may go on after it.
    const char* tip;
};

// Runs the panel fixture once for each clock, with all its helpers available.
class DailyClockTest : public DailyPanelTest, public ::testing::WithParamInterface<ClockCase>
{
};

TEST_P(DailyClockTest, AClockOutsideTheCatalogueGivesATipAndTheNearestMonth)
{
    const ClockCase c = GetParam();
    SetToday(c.unix);
    DailyController& panel = OpenDaily();
    EXPECT_EQ(Title(), c.title);
    EXPECT_EQ(panel.nowIndex, c.nowIndex);
    // No later month is open in either case: one clock stops at the last page, the other has a
    // single page.
    EXPECT_FALSE(Shown(panel.rightBtn));
    // Must stop the test if no tip came, as back() on an empty vector is undefined.
    ASSERT_FALSE(tips.empty());
    // Searching backwards from position 0 can match only at the start of the text.
    EXPECT_EQ(tips.back().rfind(c.tip, 0), 0u) << tips.back();
    // Drops the opening tip, so the one Play gives can be compared exactly.
    tips.clear();
    Click(std::string(kPanel) + "PlayBtn");
    Seconds(1.0f);
    if (c.nowIndex == 0) {
        // Before the catalogue every day is still to come: Play says so and starts nothing.
        EXPECT_EQ(tips, (std::vector<std::string>{"This puzzle unlocks on its day."}));
        EXPECT_EQ(game::GameBoard::Ins, nullptr);
    } else {
        ASSERT_NE(game::SudokuManager::Ins(), nullptr);
        // The catalogue's last month lies wholly in the past here, so its final day is selected
        // and playable.
        EXPECT_EQ(game::SudokuManager::Ins()->game->date, (Date{2035, 12, 31}));
    }
}

// The case name becomes part of the test's name, so it must be unique and made of letters and
// digits. Index 119 is the 120th page, counted from 0 at January 2026.
INSTANTIATE_TEST_SUITE_P(Clocks, DailyClockTest,
                         ::testing::Values(ClockCase{"after", 2083140000, "December 2035", 119,
                                                     "This version has daily puzzles up to December 2035."},
                                           ClockCase{"before", 1749981600, "January 2026", 0,
                                                     "Daily puzzles begin in January 2026."}),
                         [](const ::testing::TestParamInfo<ClockCase>& p) { return std::string(p.param.name); });

TEST_F(DailyPanelTest, DamagedStoredDaysCountAsAbsentAndThePanelDraws)
{
    const Date today{2026, 3, 14};
    // Not the encrypted form at all, and an encrypted value that is no boolean.
    engine::Prefs::Current().SetString(fw::PlayerPrefsAES::EntryName(game::Defines::GetSaveDayGameFinishKeyForDate({2026, 3, 2})),
                                       "%%% not base64 %%%");
    fw::PlayerPrefsAES::SetString(game::Defines::GetSaveDayGameFinishKeyForDate({2026, 3, 3}), "maybe");
    // This one decrypts but breaks off in the middle of its JSON, so it fails at a later step than
    // the entry for 2 March.
    fw::PlayerPrefsAES::SetString(game::Defines::GetSaveDayGameKeyForDate(today), "{\"difficulty\": 100, \"blo");
    // Both claims are made before the panel opens, because reading the stored days there logs the
    // errors.
    tests::ExpectLogError unreadable("the saved game cannot be read (DailyGame-2026-3-14)");
    tests::ExpectLogError undecryptable("(key \"DailyGameFinish-2026-3-2\") cannot be read");
    DailyController& panel = OpenDaily();
    EXPECT_EQ(Title(), "March 2026");
    EXPECT_FALSE(Shown(Cell(panel, 2).doneObj));
    EXPECT_FALSE(Shown(Cell(panel, 3).doneObj));
    EXPECT_FALSE(Shown(Cell(panel, 14).progressObj));
    // The unreadable text stays stored after the panel has drawn; it is checked here before Play
    // starts a new game for that day.
    EXPECT_TRUE(fw::PlayerPrefsAES::HasKey(game::Defines::GetSaveDayGameKeyForDate(today))) << "nothing is deleted";
    Click(std::string(kPanel) + "PlayBtn");
    Seconds(1.0f);
    ASSERT_NE(game::SudokuManager::Ins(), nullptr);
    EXPECT_EQ(game::SudokuManager::Ins()->game->date, today) << "a fresh puzzle in place of the unreadable one";
}

TEST_F(DailyPanelTest, QuickFinishWinsTheShownMonthButItsLastDay)
{
    // With this hook on, the Help button wins days as well as opening the welcome dialog.
    hooks->quickFinish = true;
    SetToday(1775037600); // 1 April 2026: a 30-day month
    DailyController& panel = OpenDaily();
    Click(std::string(kPanel) + "Help");
    EXPECT_NE(driver->Find("*/WelcomDialog/Card"), nullptr);
    EXPECT_TRUE(game::DailyProgress::IsFinished({2026, 4, 1}));
    // Days after today are won too, although the clock stands at the 1st. The 30th stays open, so
    // the month still lacks one day.
    EXPECT_TRUE(game::DailyProgress::IsFinished({2026, 4, 29}));
    EXPECT_FALSE(game::DailyProgress::IsFinished({2026, 4, 30}));
    // The cells already on screen must be redrawn by the click, without opening the panel again.
    EXPECT_TRUE(Shown(Cell(panel, 29).doneObj));
}

} // namespace
} // namespace hall_test
