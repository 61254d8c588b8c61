/*
 * Brings a board to its third mistake and checks what the game-over dialog does next: a second
 * chance paid for with a video, a restart of the same puzzle, or a new game through the difficulty
 * picker. A test opens a game, makes the mistakes, clicks a button of the dialog, then compares
 * the live board with the stored preferences and with the calls and events the scene has recorded.
 * Saved games and statistics are read back from PlayerPrefsAES, so a change that stays in memory
 * is not enough to pass.
 */
#include "screens/endgame/GameOverDialog.hpp"

#include "tests/screens/EndGameScene.hpp"
#include "play/NumberBtns.hpp"
#include "screens/hall/DifficultySelectDialog.hpp"
#include "common/Defines.hpp"

#include <algorithm>

namespace endgame_test {
namespace {

class GameOverDialogTest : public EndGameScene
{
protected:
    // Needs an open board, as it goes through GameBoard::Ins. A null entry counts as disabled,
    // while an empty list would count as enabled, because all_of is true when there is nothing to
    // test.
    bool PadEnabled()
    {
        const auto& buttons = game::GameBoard::Ins->numberBtns->Buttons;
        return std::all_of(buttons.begin(), buttons.end(), [](const auto& b) { return b && b->enabled(); });
    }
    // Compares the whole recorded text, event name and JSON together, so the right event with
    // another mode does not match.
    bool EventSeen(const std::string& text)
    {
        return std::find(events.begin(), events.end(), text) != events.end();
    }
    // The mistakes of the saved game under `key`; -1 when there is none.
    static int SavedMistakes(const std::string& key)
    {
        auto saved = game::SudokuManager::LoadSavedGame(key);
        // -1 keeps "no saved game" apart from a saved game with 0 mistakes, which the daily test
        // below needs to tell a fresh copy from a deleted one.
        return saved ? static_cast<int>(saved->mistakeSpend) : -1;
    }
    static game::StatisData StoredEasy()
    {
        // Parses the stored text instead of asking AllData(), so the restart test can check the
        // copy in memory and the copy in the store separately.
        return game::StatisData::FromJson(fw::PlayerPrefsAES::GetString("Statis_Easy"));
    }
};

TEST_F(GameOverDialogTest, ThreeMistakesThenASecondChancePlaysOn)
{
    Open(Easy());
    // Gives the board's periodic save time to run, so the key exists before the first mistake and
    // the later check can show that losing did not delete it.
    Seconds(1.2f);
    ASSERT_TRUE(fw::PlayerPrefsAES::HasKey(game::Defines::SavedRandomGameKey));
    MakeThreeMistakes();

    ASSERT_NE(Shown<game::GameOverDialog>(), nullptr);
    // The whole stack is compared, from the bottom to the top, so a missing or left-over group
    // fails as well as a wrong order.
    EXPECT_EQ(TopGroups(), (std::vector<std::string>{"UI/GameBoard", "UI/AlphaBGBlock", "UI/GameOverDialog"}));
    EXPECT_EQ(driver->TextOf("*/GameOverDialog/Content/title"), "Game Over");
    ASSERT_TRUE(fw::PlayerPrefsAES::HasKey(game::Defines::SavedRandomGameKey)) << "kept while the dialog is open";
    EXPECT_EQ(SavedMistakes(std::string(game::Defines::SavedRandomGameKey)), 3);
    EXPECT_TRUE(EventSeen(R"(游戏失败 {"mode":"Easy"})"));
    EXPECT_TRUE(Board().isGamePause);
    EXPECT_FALSE(PadEnabled());
    ASSERT_NE(driver->Find("*/GameOverDialog/Content/Layout/NewGameBtn"), nullptr);

    // Drops the calls made so far; the counts below then belong to the second chance alone.
    host->ClearCalls();
    Click("*/GameOverDialog/Content/Layout/SecondChanceBtn");
    Frames(3);
    ASSERT_EQ(host->CountOf("showVideoAds"), 1);
    EXPECT_EQ(host->Last("showVideoAds")->args[0].AsString(), "relive");
    EXPECT_TRUE(EventSeen(R"(复活 {"mode":"Easy"})"));
    // Muted for the video and then unmuted, in this order; without the closing false the game
    // would stay silent after the advert.
    EXPECT_EQ(musicMutes, (std::vector<bool>{true, false}));
    EXPECT_EQ(Shown<game::GameOverDialog>(), nullptr);
    EXPECT_EQ(TopGroups(), (std::vector<std::string>{"UI/GameBoard"}));
    // The reward takes back one mistake and not all of them: 3 - 1 = 2.
    EXPECT_EQ(Board().game->mistakeSpend, 2);
    EXPECT_EQ(driver->TextOf("*/GameBoard/Column/Info/Mistakes"), "Mistakes: 2/3");
    EXPECT_FALSE(Board().isGamePause);
    EXPECT_TRUE(PadEnabled());
    EXPECT_GE(host->CountOf("hideBannerAds"), 1);

    // The board takes digits again and saves the game on its next tick.
    const int cell = Blanks()[0];
    Enter(cell, AnswerOf(cell));
    EXPECT_EQ(Board().game->blocks[static_cast<size_t>(cell)].userAnswer, AnswerOf(cell));
    Seconds(1.2f);
    EXPECT_TRUE(fw::PlayerPrefsAES::HasKey(game::Defines::SavedRandomGameKey));

    // The next mistake ends the game again.
    const int next = Blanks()[0];
    // From 2 mistakes a single wrong digit is enough to reach the limit of 3 again.
    Enter(next, WrongFor(next));
    Seconds(0.5f);
    EXPECT_NE(Shown<game::GameOverDialog>(), nullptr);
    EXPECT_EQ(Board().game->mistakeSpend, 3);
}

// Closed on the game-over dialog (or killed there): the game comes back at its limit, with the dialog.
TEST_F(GameOverDialogTest, AGameReopenedAtItsMistakeLimitShowsTheDialogAgain)
{
    // A fixed index, so that the same puzzle can be built a second time below.
    Open(Easy(321));
    MakeThreeMistakes();
    ASSERT_NE(Shown<game::GameOverDialog>(), nullptr);
    Click("*/GameOverDialog/Content/Layout/ReStartBtn"); // leave the screen the way a new start would find it
    driver->Click("*/GameBoard/Column/Top/Back");
    Frames(2);
    // What the store held when the player closed the game on the dialog.
    auto saved = Easy(321);
    // Only the counter is set and no wrong digit is entered after opening, so the dialog has to
    // come from the check of the loaded game and not from a move.
    saved->mistakeSpend = 3;
    Open(saved);
    EXPECT_NE(Shown<game::GameOverDialog>(), nullptr);
    EXPECT_TRUE(Board().isGamePause);
    EXPECT_FALSE(PadEnabled());
    EXPECT_EQ(Board().game->mistakeSpend, 3);
}

TEST_F(GameOverDialogTest, ASecondChanceWithoutARewardChangesNothing)
{
    struct Case
    {
        const char* name;
        bool ready;
        std::optional<std::string> answer;
        // Whether the player is told something: only when no video could be offered. A video that
        // was shown but earned nothing ends without a tip.
        bool tip;
    };
    const Case cases[] = {
        {"closed early", true, R"({"Status":false})", false},
        {"empty answer", true, "", false},
        {"no video ready", false, std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the click, because these members script what the host answers; they carry
        // over from one case to the next, as do the tips.
        videoReady = c.ready;
        videoAnswer = c.answer;
        tips.clear();
        Open(Easy());
        MakeThreeMistakes();
        ASSERT_NE(Shown<game::GameOverDialog>(), nullptr);
        host->ClearCalls();
        Click("*/GameOverDialog/Content/Layout/SecondChanceBtn");
        Frames(3);
        EXPECT_NE(Shown<game::GameOverDialog>(), nullptr) << "the dialog stays";
        EXPECT_EQ(Board().game->mistakeSpend, 3);
        EXPECT_TRUE(Board().isGamePause);
        EXPECT_FALSE(PadEnabled());
        // With no video ready the host is not even asked to show one, so the count is 0 and not a
        // failed call.
        EXPECT_EQ(host->CountOf("showVideoAds"), c.ready ? 1 : 0);
        EXPECT_EQ(tips.size(), c.tip ? 1u : 0u);
        // Leave through a restart for the next case.
        Click("*/GameOverDialog/Content/Layout/ReStartBtn");
        driver->Click("*/GameBoard/Column/Top/Back");
        Frames(2);
    }
}

TEST_F(GameOverDialogTest, RestartEndsTheWinningRunAndReloadsThePuzzle)
{
    // Two wins make a run: CurrentCombo, MaxCombo and CompleteNum are all 2 before the loss. The
    // restart may bring only the first down to 0.
    game::StatisData::RecordWin(game::GameDifficulty::Easy, 300);
    game::StatisData::RecordWin(game::GameDifficulty::Easy, 240);
    Open(Easy(777));
    // Taken before the mistakes, so the comparison after the restart shows that the wrong digits
    // are gone from the cells.
    const auto blanks = Blanks();
    MakeThreeMistakes();
    ASSERT_NE(Shown<game::GameOverDialog>(), nullptr);

    Click("*/GameOverDialog/Content/Layout/ReStartBtn");
    EXPECT_EQ(Shown<game::GameOverDialog>(), nullptr);
    // The run has to end in memory and in the store; if only one were reset, the old combo could
    // come back on the next start or stay visible until then.
    EXPECT_EQ(game::StatisData::AllData()[game::GameDifficulty::Easy].CurrentCombo, 0);
    EXPECT_EQ(StoredEasy().CurrentCombo, 0);
    EXPECT_EQ(StoredEasy().MaxCombo, 2);
    EXPECT_EQ(StoredEasy().CompleteNum, 2);
    EXPECT_EQ(Board().game->index, 777);
    EXPECT_EQ(Board().game->mistakeSpend, 0);
    EXPECT_EQ(Board().game->hintAvailable, 3);
    EXPECT_EQ(Blanks(), blanks);
    EXPECT_FALSE(Board().isGamePause);
    EXPECT_TRUE(PadEnabled());
    EXPECT_EQ(driver->TextOf("*/GameBoard/Column/Info/Mistakes"), "Mistakes: 0/3");
}

TEST_F(GameOverDialogTest, ALostDailyGameHidesNewGameAndLeavesTheStatisticsAlone)
{
    const game::Date day{2026, 6, 3};
    game::StatisData::RecordWin(game::GameDifficulty::Hard, 500);
    // The record is kept as raw text, so a change to any stored field shows up, not just one to
    // the combo.
    const std::string hardBefore = fw::PlayerPrefsAES::GetString("Statis_Hard");
    Open(Daily(day));
    Seconds(1.2f);
    ASSERT_TRUE(fw::PlayerPrefsAES::HasKey(game::Defines::GetSaveDayGameKeyForDate(day)));
    MakeThreeMistakes();
    ASSERT_NE(Shown<game::GameOverDialog>(), nullptr);
    EXPECT_EQ(SavedMistakes(game::Defines::GetSaveDayGameKeyForDate(day)), 3) << "kept while the dialog is open";
    EXPECT_EQ(driver->Find("*/GameOverDialog/Content/Layout/NewGameBtn"), nullptr);
    EXPECT_TRUE(EventSeen(R"(游戏失败 {"mode":"Daily"})"));

    Click("*/GameOverDialog/Content/Layout/ReStartBtn");
    EXPECT_EQ(Board().game->difficulty, game::GameDifficulty::Daily);
    EXPECT_EQ(Board().game->date, day);
    EXPECT_EQ(Board().game->mistakeSpend, 0);
    // Waits for the next save. A result of 3 would then mean the lost game is still stored, and -1
    // that nothing was saved at all.
    Seconds(1.2f);
    EXPECT_EQ(SavedMistakes(game::Defines::GetSaveDayGameKeyForDate(day)), 0) << "the fresh copy replaced it";
    EXPECT_EQ(fw::PlayerPrefsAES::GetString("Statis_Hard"), hardBefore);
    // Statis_Hard is not in this list because the win at the start wrote it; it is compared with
    // its earlier text above.
    for (const char* key : {"Statis_Easy", "Statis_Medium", "Statis_Expert", "Statis_Daily"}) {
        EXPECT_FALSE(fw::PlayerPrefsAES::HasKey(key)) << key;
    }
}

TEST_F(GameOverDialogTest, NewGameEndsTheRunAndOpensThePickerOverTheDialog)
{
    game::StatisData::RecordWin(game::GameDifficulty::Easy, 300);
    Open(Easy());
    MakeThreeMistakes();
    ASSERT_TRUE(fw::PlayerPrefsAES::HasKey(game::Defines::SavedRandomGameKey));
    Click("*/GameOverDialog/Content/Layout/NewGameBtn");
    // The saved game goes on the click itself, before a difficulty has been picked in the dialog
    // that opens.
    EXPECT_FALSE(fw::PlayerPrefsAES::HasKey(game::Defines::SavedRandomGameKey)) << "given up for a new game";
    // One win was recorded, so the run falls from 1 to 0 while the longest run stays at 1.
    EXPECT_EQ(StoredEasy().CurrentCombo, 0);
    EXPECT_EQ(StoredEasy().MaxCombo, 1);
    const auto groups = TopGroups();
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups.back(), game::DifficultySelectDialog::TemplateName);
    EXPECT_NE(std::find(groups.begin(), groups.end(), "UI/GameOverDialog"), groups.end()) << "the dialog stays below";
}

} // namespace
} // namespace endgame_test
