/*
 * Pauses a running game with the board's own button and checks what the dialog holds back and what
 * it gives back: the clock, the covered cells, a restart of the same puzzle, an extra hint for a
 * watched video and a native advert that comes with a delay. Time is moved on by hand with
 * Seconds, so a standing clock shows as an unchanged timeSpend and the advert's delay can be
 * tested from both sides. The video cases script the host's answer through videoReady and
 * videoAnswer before the click that asks for it.
 */
#include "screens/endgame/PauseGameDialog.hpp"

#include "play/PlayHooks.hpp"
#include "play/Setting.hpp"
#include "shell/Client.hpp"
#include "shell/ClientConfig.hpp"
#include "tests/screens/EndGameScene.hpp"

namespace endgame_test {
namespace {

class PauseGameDialogTest : public EndGameScene
{
protected:
    // Takes a cell index from 0 to 80 without checking it. A cell that has no cover object counts
    // as uncovered.
    bool Covered(int cell)
    {
        game::Block* block = Board().blocks[static_cast<size_t>(cell)].Get();
        return block->upperBg && block->upperBg->gameObject().activeSelf();
    }
    void Pause()
    {
        Click("*/GameBoard/Column/Top/Pause");
        // ASSERT_NE is allowed here because Pause returns void. A failure leaves this helper only,
        // and the test that called it runs on.
        ASSERT_NE(Shown<game::PauseGameDialog>(), nullptr);
    }
};

TEST_F(PauseGameDialogTest, ContinueResumesTheClockAndUncoversTheBoard)
{
    Open(Easy());
    Seconds(2);
    Pause();
    EXPECT_EQ(TopGroups(), (std::vector<std::string>{"UI/GameBoard", "UI/AlphaBGBlock", "UI/PauseGameDialog"}));
    EXPECT_TRUE(Board().isGamePause);
    EXPECT_TRUE(Covered(0));
    EXPECT_EQ(driver->TextOf("*/PauseGameDialog/Content/title"), "Paused");
    EXPECT_EQ(driver->TextOf("*/PauseGameDialog/Content/ContinueBtn/Text"), "Resume");
    EXPECT_EQ(host->CountOf("showBannerAds"), 2) << "the game screen's banner and the dialog's";

    // Read once the dialog is open, so the time played before the pause is already in it.
    const float paused = Board().game->timeSpend;
    Seconds(3);
    EXPECT_FLOAT_EQ(Board().game->timeSpend, paused) << "the clock stands while paused";

    Click("*/PauseGameDialog/Content/ContinueBtn");
    EXPECT_EQ(Shown<game::PauseGameDialog>(), nullptr);
    EXPECT_EQ(TopGroups(), (std::vector<std::string>{"UI/GameBoard"}));
    EXPECT_FALSE(Board().isGamePause);
    // The first, the middle and the last of the 81 cells stand for the whole board.
    for (int cell : {0, 40, 80}) {
        EXPECT_FALSE(Covered(cell)) << cell;
    }
    Seconds(2);
    // Two seconds of play must add more than 1.5, which leaves some slack for the frames around
    // the click.
    EXPECT_GT(Board().game->timeSpend, paused + 1.5f);
}

TEST_F(PauseGameDialogTest, RestartReloadsTheSamePuzzleWithFreshCounters)
{
    game::Setting::SetExplainHints(false); // the hint goes straight into the current cell
    Open(Easy(4321));
    const auto blanks = Blanks();
    const std::string puzzle = Board().game->ToJson()->ToString();
    // The lines from here on leave one trace of each kind for the restart to remove: a right
    // digit, a wrong digit, a hint and an erased digit, besides the time played.
    Enter(blanks[0], AnswerOf(blanks[0]));
    Enter(blanks[1], WrongFor(blanks[1]));
    Board().OnBlockClick(Board().blocks[static_cast<size_t>(blanks[2])].Get());
    Board().GetHint();
    // A right digit erased again: its undo step would write the digit back.
    Enter(blanks[3], AnswerOf(blanks[3]));
    Board().EraserClick();
    Seconds(3);
    ASSERT_EQ(Board().game->mistakeSpend, 1);
    // One of the 3 hints was used, so the 3 expected after the restart shows a refill.
    ASSERT_EQ(Board().game->hintAvailable, 2);
    ASSERT_GT(Board().game->timeSpend, 2.0f);
    // The old record is held so the restart can be checked by identity: resetting the counters of
    // the same record in place would not pass.
    auto before = Board().game;

    Pause();
    Click("*/PauseGameDialog/Content/RestartBtn");
    EXPECT_EQ(Shown<game::PauseGameDialog>(), nullptr);
    ASSERT_NE(Board().game, before) << "a new record, not the played one";
    const game::DataGame& fresh = *Board().game;
    EXPECT_EQ(fresh.difficulty, game::GameDifficulty::Easy);
    EXPECT_EQ(fresh.index, 4321);
    EXPECT_EQ(fresh.hintAvailable, 3);
    EXPECT_EQ(fresh.mistakeSpend, 0);
    // Not exactly 0, as the new game's clock may already have run for a few frames.
    EXPECT_LT(fresh.timeSpend, 0.2f);
    EXPECT_EQ(Blanks(), blanks) << "every entry is gone";
    tips.clear();
    for (int n = 0; n < 3; ++n) {
        Click("*/GameBoard/Column/Tools/Undo");
        EXPECT_EQ(Blanks(), blanks) << "undo " << n + 1 << ": the played game's steps went with it";
    }
    // One tip for each press, so each of the three undos found nothing to take back.
    EXPECT_EQ(tips.size(), 3u);
    EXPECT_FALSE(Board().isGamePause);
    EXPECT_EQ(driver->TextOf("*/GameBoard/Column/Info/Mistakes"), "Mistakes: 0/3");
    EXPECT_FALSE(fw::PlayerPrefsAES::HasKey("Statis_Easy")) << "a restart from the pause leaves the statistics alone";
}

// A host whose reward is a short break gets prompts and marks that promise no video; a host
// that shows videos keeps the video wording.
TEST_F(PauseGameDialogTest, TheRewardPromptsSayWhatTheHostOffers)
{
    struct Case
    {
        bool isBreak;
        // The three texts are the offer in the dialog, the mark on its button and the tip shown
        // when nothing can be played.
        const char* line;
        const char* mark;
        const char* none;
    };
    const Case cases[] = {
        {false, "Watch a video to get 1 extra hint", "\uf03d", "No video available right now. Please try again later."},
        {true, "Take a short break to get 1 extra hint", game::PlayHooks::BreakGlyph,
         "No break is available right now. Please try again later."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Set before the game is opened. Both cases run in one scene, so the second also shows
        // that the wording follows the current setting and is not kept from the first opening.
        game::Client::Ins()->Config->RewardIsBreak = c.isBreak;
        videoReady = true;
        Open(Easy());
        Pause();
        EXPECT_EQ(driver->TextOf("*/PauseGameDialog/Content/Tip"), c.line);
        EXPECT_EQ(driver->TextOf("*/PauseGameDialog/Content/GetHintBtn/Video"), c.mark);
        // Turned off only now, so that the click on the button runs into the refusal and its text
        // can be compared.
        videoReady = false;
        tips.clear();
        Click("*/PauseGameDialog/Content/GetHintBtn");
        EXPECT_EQ(tips, (std::vector<std::string>{c.none}));
        Click("*/PauseGameDialog/Content/ContinueBtn");
        Seconds(1);
    }
}

TEST_F(PauseGameDialogTest, TheVideoHintPaysOutOnlyForAReward)
{
    struct Case
    {
        const char* name;
        bool ready;
        std::optional<std::string> answer;
        int hints;
        std::vector<std::string> tips;
        bool videoAsked;
    };
    // Only a Status that is the boolean true pays, and then 3 + 1 = 4 hints. False, a missing
    // Status and the text "yes" leave 3 hints and give no tip, though the video was asked for in
    // each of them.
    const Case cases[] = {
        {"reward", true, R"({"Status":true})", 4, {"You got 1 extra hint"}, true},
        {"closed early", true, R"({"Status":false})", 3, {}, true},
        {"no status", true, R"({})", 3, {}, true},
        {"status not a bool", true, R"({"Status":"yes"})", 3, {}, true},
        {"no video ready", false, std::nullopt, 3, {"No video available right now. Please try again later."}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        videoReady = c.ready;
        videoAnswer = c.answer;
        Open(Easy());
        Pause();
        // Cleared after the pause, because opening the game and the dialog may leave records of
        // their own.
        tips.clear();
        musicMutes.clear();
        host->ClearCalls();
        const float paused = Board().game->timeSpend;
        Click("*/PauseGameDialog/Content/GetHintBtn");
        // Long enough that a clock restarted by the video's end would be seconds off in the
        // comparison below.
        Seconds(11);
        EXPECT_EQ(Board().game->hintAvailable, c.hints);
        EXPECT_EQ(tips, c.tips);
        EXPECT_EQ(host->CountOf("showVideoAds"), c.videoAsked ? 1 : 0);
        if (c.videoAsked) {
            EXPECT_EQ(host->Last("showVideoAds")->args[0].AsString(), "GetHintOnPause");
            EXPECT_EQ(musicMutes, (std::vector<bool>{true, false}));
        }
        EXPECT_TRUE(Board().isGamePause);
        EXPECT_FLOAT_EQ(Board().game->timeSpend, paused) << "the clock stands behind the dialog, paid hint or not";
        ASSERT_NE(Shown<game::PauseGameDialog>(), nullptr) << "the dialog stays until the player resumes";
        if (c.hints == 4) {
            EXPECT_EQ(driver->TextOf("*/GameBoard/Column/Tools/Hint/Count/Label"), "4");
        }
        Click("*/PauseGameDialog/Content/ContinueBtn");
        Seconds(2);
        // The 11 seconds behind the dialog must not be added afterwards either: only the 2 seconds
        // since the click count.
        EXPECT_NEAR(Board().game->timeSpend, paused + 2, 0.1f) << "continue starts it again";
        driver->Click("*/GameBoard/Column/Top/Back");
        Frames(2);
    }
}

TEST_F(PauseGameDialogTest, TheNativeAdvertComesAfterASecondAndGoesWithTheDialog)
{
    Open(Easy());
    host->ClearCalls();
    Pause();
    // 0.8 s is short of the one-second delay and the next 0.4 s go past it, to 1.2 s, so the pair
    // of checks encloses the moment the advert appears.
    Seconds(0.8f);
    EXPECT_EQ(host->CountOf("showNativeAds"), 0);
    Seconds(0.4f);
    ASSERT_EQ(host->CountOf("showNativeAds"), 1);
    EXPECT_EQ(host->Last("showNativeAds")->args[0].AsString(), "pauseDialog_native");
    EXPECT_EQ(host->CountOf("hideNativeAds"), 0);
    Click("*/PauseGameDialog/Content/ContinueBtn");
    EXPECT_EQ(host->CountOf("hideNativeAds"), 1);
}

TEST_F(PauseGameDialogTest, ANativeAdvertDueAfterTheDialogClosedIsNotShown)
{
    Open(Easy());
    host->ClearCalls();
    Pause();
    Seconds(0.5f);
    Click("*/PauseGameDialog/Content/ContinueBtn");
    // Closed at 0.5 s; another second brings the total to 1.5 s, past the moment the advert was
    // due. A delay that outlived the dialog would show it over the running game.
    Seconds(1.0f);
    EXPECT_EQ(host->CountOf("showNativeAds"), 0);
}

} // namespace
} // namespace endgame_test
