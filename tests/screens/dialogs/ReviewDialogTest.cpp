/*
 * Drives the review prompt through the settlement board's check and looks at what an answer leaves
 * behind: the stored counters, a request for the store rating or the feedback page. The fixture
 * starts a back-end and hands its address to the game. A test then calls Win to run the check and
 * Reply to answer by clicks, which also expects the card to be gone.
 */
#include "screens/dialogs/ReviewDialog.hpp"

#include "tests/screens/DialogScene.hpp"
#include "tests/support/ServerProcess.hpp"
#include "play/Setting.hpp"
#include "screens/endgame/SettlementBoard.hpp"
#include "screens/endgame/StarGroup.hpp"
#include "services/analytics/KelGameCenter.hpp"
#include "shell/ClientConfig.hpp"
#include "framework/security/PlayerPrefsAES.hpp"

#include <set>

namespace dialogs_test {
namespace {

enum class Answer
{
    Close,
    ThreeStars,
    FourStars,
};

class ReviewDialogTest : public DialogScene
{
protected:
    void SetUp() override
    {
        DialogScene::SetUp();
        // The feedback page needs a back-end (without an address that road does nothing); a
        // real one, since the reporter uploads to it meanwhile.
        ASSERT_GT(backend.Start(), 0);
        // Start has to succeed first: a failed assertion above ends the set-up, and the test body
        // is then skipped.
        game::KelGameCenter::SetBaseURL(backend.BaseURL());
    }

    tests::ServerProcess backend;

    bool PromptShown() { return Visible("*/ReviewDialog/Card"); }

    /// One won game as the settlement screen counts it; returns whether the prompt came.
    bool Win()
    {
        game::SettlementBoard::CheckReview();
        Frames(2);
        return PromptShown();
    }

    void Reply(Answer answer)
    {
        switch (answer) {
        case Answer::Close:
            Click("*/ReviewDialog/Card/Close");
            break;
        case Answer::ThreeStars:
            // Star objects are numbered from 0, so Star2 is the third star; Star3 below is the
            // fourth.
            Click("*/ReviewDialog/Card/Stars/Star2");
            Click("*/ReviewDialog/Card/CommentBtn");
            break;
        case Answer::FourStars:
            Click("*/ReviewDialog/Card/Stars/Star3");
            Click("*/ReviewDialog/Card/CommentBtn");
            break;
        }
        Frames(2);
        // The card must be gone after an answer, or the next Win would take the old card for a new
        // prompt.
        EXPECT_FALSE(PromptShown());
    }
};

TEST_F(ReviewDialogTest, TheFirstPromptHasFiveStarsLit)
{
    game::Client::Ins()->Config->SupportReview = true;
    ASSERT_TRUE(Win());
    auto* stars = Find("*/ReviewDialog/Card/Stars")->GetComponent<game::StarGroup>();
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->Value(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(Visible("*/ReviewDialog/Card/Stars/Star" + std::to_string(i) + "/On"));
        EXPECT_FALSE(Visible("*/ReviewDialog/Card/Stars/Star" + std::to_string(i) + "/Off"));
    }
    // Index 1 is the second star, so the value becomes 2: Star1 stays lit and Star2 goes dark.
    Click("*/ReviewDialog/Card/Stars/Star1");
    EXPECT_EQ(stars->Value(), 2);
    EXPECT_TRUE(Visible("*/ReviewDialog/Card/Stars/Star1/On"));
    EXPECT_FALSE(Visible("*/ReviewDialog/Card/Stars/Star2/On"));
}

TEST_F(ReviewDialogTest, ThePromptRuleOverManyWins)
{
    struct Case
    {
        const char* name;
        bool supportReview;
        std::vector<Answer> answers; // one per prompt, in order
        std::set<int> promptsAt;     // won games (from 1) that bring the prompt
        int refusals, count;         // the stored counters after the wins
        bool already;
    };
    // With no refusal the first counted win prompts, after one refusal a count of 10, after two a
    // count of 20. In the second row the answer at win 1 restarts the count, wins 2 to 11 bring it
    // to 10, and after the next restart wins 12 to 25 leave 14.
    const Case cases[] = {
        {"closing keeps the count running", true, {Answer::Close, Answer::Close, Answer::Close}, {1, 10, 20}, 3, 25, false},
        {"three stars restart the count", true, {Answer::ThreeStars, Answer::ThreeStars}, {1, 11}, 2, 14, false},
        {"four stars end the asking", true, {Answer::FourStars}, {1}, 0, 1, true},
        {"a close, then four stars", true, {Answer::Close, Answer::FourStars}, {1, 10}, 1, 10, true},
        {"switched off: nothing is counted", false, {}, {}, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* key : {"AlreadyComment", "CommentCancleNum", "CompleteGameNum"}) {
            // All rows share one store, so the three keys are removed to let each row begin as a
            // first-time player.
            fw::PlayerPrefsAES::DeleteKey(key);
        }
        game::Client::Ins()->Config->SupportReview = c.supportReview;
        // The host's counts run on from row to row, so only the difference over this row is
        // compared.
        const int reviewsBefore = host->CountOf("review");
        const int feedbackBefore = host->CountOf("openWebView");
        std::set<int> prompts;
        std::size_t next = 0;
        for (int win = 1; win <= 25; ++win) {
            if (!Win()) {
                continue;
            }
            prompts.insert(win);
            ASSERT_LT(next, c.answers.size()) << "an unexpected prompt at win " << win;
            Reply(c.answers[next++]);
        }
        EXPECT_EQ(prompts, c.promptsAt);
        EXPECT_EQ(game::Setting::CommentRefuseNum(), c.refusals);
        EXPECT_EQ(game::Setting::CompleteGameNumAfterRefuseComment(), c.count);
        EXPECT_EQ(game::Setting::AlreadyComment(), c.already);
        int stars4 = 0;
        int stars3 = 0;
        for (Answer a : c.answers) {
            stars4 += a == Answer::FourStars;
            stars3 += a == Answer::ThreeStars;
        }
        EXPECT_EQ(host->CountOf("review") - reviewsBefore, stars4) << "the store rating is asked for 4 or 5 stars";
        EXPECT_EQ(host->CountOf("openWebView") - feedbackBefore, stars3) << "the feedback page opens for 3 or fewer";
    }
}

TEST_F(ReviewDialogTest, ThreeStarsOpenTheFeedbackPage)
{
    game::Client::Ins()->Config->SupportReview = true;
    ASSERT_TRUE(Win());
    Reply(Answer::ThreeStars);
    ASSERT_NE(host->Last("openWebView"), nullptr);
    // rfind with position 0 can match only at the very start, so a result of 0 means the address
    // begins with this prefix; the query after it is left open.
    EXPECT_EQ(host->Last("openWebView")->args[0].AsString().rfind(backend.BaseURL() + "/feedback?", 0), 0u);
}

} // namespace
} // namespace dialogs_test
