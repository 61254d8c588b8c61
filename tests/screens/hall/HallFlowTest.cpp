// The whole loop through the headless driver, as a player would go: start-up, the hall, the
// picker, a game won cell by cell, the settlement, and home again.

#include "tests/screens/HallTestScene.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "play/SudokuManager.hpp"
#include "screens/dialogs/CommonDialog.hpp"
#include "shell/Client.hpp"
#include "screens/endgame/RegisterEndGameComponents.hpp"

namespace hall_test {
namespace {

using game::GameDifficulty;

// Works through the driver, which finds and clicks objects by path across all the screens that are
// up. SolveBoard supplies the one long step, filling in a whole puzzle.
class HallFlowTest : public HallScene
{
protected:
    /// Fills every empty cell of the game on the board with its answer.
    void SolveBoard()
    {
        game::SudokuManager* manager = game::SudokuManager::Ins();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(manager->game, nullptr);
        // One index serves both lists: game->blocks holds the data of a cell and manager->blocks
        // the object on the board that is clicked for it.
        for (std::size_t i = 0; i < manager->game->blocks.size(); ++i) {
            const game::DataBlock& block = manager->game->blocks[i];
            // Given cells and cells already right are passed over, so a board that is partly
            // filled can be finished too.
            if (block.trap && block.userAnswer != block.answer) {
                // SetNumber takes no cell and acts on the one chosen last, so the click has to
                // come first.
                manager->OnBlockClick(manager->blocks[i].Get());
                manager->SetNumber(block.answer);
            }
        }
        EXPECT_TRUE(manager->IsSolved());
    }
};

TEST_F(HallFlowTest, NewGameThroughThePickerIsWonAndLeadsHome)
{
    // With the components registered and the hook set before start-up, the win opens the real
    // settlement screen and not the fixture's recorder.
    game::RegisterEndGameComponents();
    hooks->endGameScreens = true;
    StartUp();
    ASSERT_EQ(Menu()->Pages.size(), 1u);
    // The card is part of the hall even without a saved game, only switched off; the driver's Find
    // passes over hidden objects and gives null.
    EXPECT_EQ(driver->Find("*/HallBoard/Layout/Home/Column/ContinueBtn"), nullptr) << "no saved game yet";

    Click("*/HallBoard/Layout/Home/Column/NewGameBtn");
    ASSERT_NE(driver->Find("*/DifficultySelectDialog/Card/MidBtn"), nullptr);
    Click("*/DifficultySelectDialog/Card/MidBtn");
    driver->Wait(1.0);
    ASSERT_NE(game::GameBoard::Ins, nullptr);
    ASSERT_EQ(Menu()->Pages.size(), 2u);
    EXPECT_EQ(driver->TextOf("*/GameBoard/Column/Top/Mode"), "Medium");

    SolveBoard();
    driver->Wait(3.0);
    ASSERT_NE(driver->Find("*/SettlementBoard/Column/Buttons/HomeBtn"), nullptr)
        << "the settlement screen is up";
    // The hall, the game and the settlement, each on its own page. The home button must take off
    // the upper two at once.
    EXPECT_EQ(Menu()->Pages.size(), 3u);
    // The win is checked in the loaded statistics and then, by its key, in the store.
    EXPECT_EQ(game::StatisData::AllData()[GameDifficulty::Medium].CompleteNum, 1);
    EXPECT_TRUE(fw::PlayerPrefsAES::HasKey("Statis_Medium"));
    EXPECT_FALSE(fw::PlayerPrefsAES::HasKey(game::Defines::SavedRandomGameKey)) << "the won game is deleted";

    Click("*/SettlementBoard/Column/Buttons/HomeBtn");
    driver->Wait(0.5);
    ASSERT_EQ(Menu()->Pages.size(), 1u);
    EXPECT_EQ(Menu()->TopGroup(), game::HallBoard::Group());
    EXPECT_EQ(driver->Find("*/HallBoard/Layout/Home/Column/ContinueBtn"), nullptr)
        << "nothing left to continue";

    // The statistics panel shows the win.
    Click("*/HallBoard/TabBar/Row/Statis");
    driver->Wait(0.5);
    Click("*/HallBoard/Layout/Statis/Column/Tabs/Medium");
    EXPECT_EQ(driver->TextOf("*/HallBoard/Layout/Statis/Column/Original/Complete/Value"), "1");
}

TEST_F(HallFlowTest, LeavingAGameOffersItOnTheHallAndContinuesIt)
{
    StartUp();
    Click("*/HallBoard/Layout/Home/Column/NewGameBtn");
    Click("*/DifficultySelectDialog/Card/ExpertBtn");
    driver->Wait(1.0);
    auto* manager = game::SudokuManager::Ins();
    ASSERT_NE(manager, nullptr);
    // Kept for comparing the time and index after the game screen is gone. The local shares its
    // name with the namespace, but a name before :: is never looked up as a variable, so
    // game::SudokuManager still works below.
    auto game = manager->game;
    // One right digit, then back to the hall.
    for (std::size_t i = 0; i < game->blocks.size(); ++i) {
        if (game->blocks[i].trap) {
            manager->OnBlockClick(manager->blocks[i].Get());
            manager->SetNumber(game->blocks[i].answer);
            break;
        }
    }
    driver->Wait(2.0);
    Click("*/GameBoard/Column/Top/Back");
    driver->Wait(0.5);
    ASSERT_EQ(Menu()->Pages.size(), 1u) << "back to the hall, the picker gone too";
    ASSERT_NE(driver->Find("*/HallBoard/Layout/Home/Column/ContinueBtn"), nullptr);
    EXPECT_EQ(driver->TextOf("*/HallBoard/Layout/Home/Column/ContinueBtn/Mode"), "Expert");
    // How much time the game counted is not fixed here, so the label is compared with the left
    // game's own time put through the same formatting.
    EXPECT_EQ(driver->TextOf("*/HallBoard/Layout/Home/Column/ContinueBtn/TimePill/Time"),
              game::SudokuManager::GetTimeString(game->timeSpend));

    Click("*/HallBoard/Layout/Home/Column/ContinueBtn");
    driver->Wait(1.0);
    ASSERT_NE(game::SudokuManager::Ins(), nullptr);
    EXPECT_EQ(game::SudokuManager::Ins()->game->difficulty, GameDifficulty::Expert);
    // The same index as well as the same difficulty: a new Expert game would not be enough.
    EXPECT_EQ(game::SudokuManager::Ins()->game->index, game->index);
}

TEST_F(HallFlowTest, WithoutTheSettlementScreenTheWinIsStillAskedFor)
{
    StartUp(); // the settlement hook stays the fixture's recorder
    Click("*/HallBoard/Layout/Home/Column/NewGameBtn");
    Click("*/DifficultySelectDialog/Card/EasyBtn");
    driver->Wait(1.0);
    SolveBoard();
    driver->Wait(3.0);
    // Exactly one request, even after three seconds of waiting on a finished board.
    EXPECT_EQ(settlements, 1);
    game::GameBoard::Ins->OnBackBtnClick();
    driver->Frames(2);
    EXPECT_EQ(Menu()->TopGroup(), game::HallBoard::Group());
}

TEST_F(HallFlowTest, NewGameWithAGameInProgressAsksFirst)
{
    SaveGame(NewGame(GameDifficulty::Hard, 754.0f));
    StartUp();
    // Cancelling comes first because it must leave the hall and the saved game as they were; the
    // second round then meets the same question again.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
        Click("*/HallBoard/Layout/Home/Column/NewGameBtn");
        // If the picker had come up at once, GetComponent would find no CommonDialog on it and the
        // next line would stop the test.
        auto* dialog = TopObject("", 1) ? TopObject("", 1)->GetComponent<game::CommonDialog>() : nullptr;
        ASSERT_NE(dialog, nullptr) << "no question before the picker";
        EXPECT_EQ(dialog->TitleText->text(), "New Game");
        // 754 s is 12 times 60 plus 34, hence 12:34.
        EXPECT_EQ(dialog->ContentText->text(), "Your Hard game at 12:34 will be replaced. Start a new game?");
        Tap((confirm ? dialog->BtnConfirm : dialog->BtnCancel)->gameObject());
        Frames(2);
        EXPECT_EQ(driver->Find("*/DifficultySelectDialog/Card/EasyBtn") != nullptr, confirm);
        EXPECT_TRUE(fw::PlayerPrefsAES::HasKey(game::Defines::SavedRandomGameKey)) << "the game stays until one is picked";
    }
}

TEST_F(HallFlowTest, ShareAndRankGoToTheHost)
{
    StartUp();
    game::ClientConfig& config = *game::Client::Ins()->Config;
    config.SupportLeaderboard = true;
    config.SupportSNS = true;
    // The switches were changed after start-up. Resuming by hand makes the hall look at them again
    // for the rank button, while the share button catches up by its own timer.
    Hall()->OnUIResume(false);
    Seconds(1.1f); // the share button's set looks once a second
    // Drops the calls made during start-up, so what Last finds below comes from the two clicks.
    host->ClearCalls();
    Click("*/HallBoard/Layout/Home/Column/Top/ShareSet/Share");
    Click("*/HallBoard/Layout/Home/Column/Top/Rank");
    driver->Frames(2);
    ASSERT_NE(host->Last("share"), nullptr);
    EXPECT_EQ(host->Last("share")->args[0].AsString(), fw::LocalizedUtil::T("UI_HALLBOARD_ONSHAREBTNCLICK"));
    EXPECT_EQ(host->Last("share")->args[1].AsString(), "");
    ASSERT_NE(host->Last("showLeaderboard"), nullptr);
    EXPECT_EQ(host->Last("showLeaderboard")->args[0].AsString(), "");
    EXPECT_EQ(events, (std::vector<std::string>{"点击分享"}));
}

TEST_F(HallFlowTest, ButtonsOfServicesTheHostLacksAreHidden)
{
    StartUp();
    struct Case
    {
        bool leaderboard;
        bool share;
    };
    // The order takes each button through both changes, from shown to hidden and from hidden to
    // shown, so a flag that sticks either way is noticed.
    for (const Case c : {Case{false, true}, Case{true, false}, Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(std::string("leaderboard ") + (c.leaderboard ? "on" : "off") + ", share " + (c.share ? "on" : "off"));
        game::ClientConfig& config = *game::Client::Ins()->Config;
        config.SupportLeaderboard = c.leaderboard;
        config.SupportSNS = c.share;
        Hall()->OnUIResume(false);
        // The rank button follows the resume at once and is checked before any time passes.
        EXPECT_EQ(HallObject("Layout/Home/Column/Top/Rank").activeSelf(), c.leaderboard);
        Seconds(1.1f); // the share button's set looks once a second
        EXPECT_EQ(HallObject("Layout/Home/Column/Top/ShareSet/Share").activeSelf(), c.share);
    }
}

} // namespace
} // namespace hall_test
