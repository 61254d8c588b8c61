/*
 * Checks the toast and the wait indicator by stepping frames of a sixtieth of a second and reading
 * the canvas group's alpha and the object's active state. Both are reached through a static Ins
 * pointer; the toast tests call Show before reading alpha, while the wait indicator is expected to
 * exist from the start. One test also holds a lock on the preferences database to see how a failed
 * save reaches the player through the same toast.
 */
#include "screens/dialogs/CommonTip.hpp"

#include "tests/screens/DialogScene.hpp"
#include "screens/dialogs/WaitTip.hpp"
#include "framework/security/PlayerPrefsAES.hpp"

#include <memory>
#include <sqlite3.h>

namespace dialogs_test {
namespace {

class CommonTipTest : public DialogScene
{
protected:
    float Alpha() const { return game::CommonTip::Ins->CanvasGroup->alpha(); }
    // Ins is tested first because it may still be null; Alpha() has no such test and needs a tip
    // to have been created.
    bool Shown() const { return game::CommonTip::Ins && game::CommonTip::Ins->gameObject().activeInHierarchy(); }
    int TipCount() const
    {
        // Passing true counts inactive objects as well, so a hidden second instance would be
        // found.
        return static_cast<int>(game::ModTip::Ins()->gameObject().GetComponentsInChildren<game::CommonTip>(true).size());
    }
};

TEST_F(CommonTipTest, FadesInHoldsAndFadesOutOverTwoSeconds)
{
    game::CommonTip::Show("Saved");
    ASSERT_NE(game::CommonTip::Ins, nullptr);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Alpha(), 0);
    EXPECT_EQ(TextOf("*/CommonTip/Pill/Content"), "Saved");

    Frames(6); // 0.1 s: half-way in
    EXPECT_GT(Alpha(), 0.2f);
    EXPECT_LT(Alpha(), 1.0f);
    Frames(7); // just past 0.2 s
    EXPECT_FLOAT_EQ(Alpha(), 1);
    Frames(70); // 1.38 s: still held
    EXPECT_FLOAT_EQ(Alpha(), 1);
    Frames(6); // 1.48 s: fading out
    EXPECT_LT(Alpha(), 1);
    EXPECT_TRUE(Shown());
    Frames(29); // 1.97 s
    EXPECT_TRUE(Shown());
    EXPECT_GT(Alpha(), 0);
    Frames(3); // 2.02 s
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Alpha(), 0);
}

TEST_F(CommonTipTest, ASecondTipReplacesTheFirstAndRestartsFromTransparent)
{
    game::CommonTip::Show("First");
    Frames(60); // 1 s: fully shown
    ASSERT_FLOAT_EQ(Alpha(), 1);
    game::CommonTip::Show("Second");
    EXPECT_EQ(TipCount(), 1) << "one tip instance only";
    EXPECT_EQ(TextOf("*/CommonTip/Pill/Content"), "Second");
    EXPECT_EQ(Alpha(), 0);
    // That is 150 frames, 2.5 s, after the first tip, so a clock that had not restarted would have
    // hidden the toast by now.
    Frames(90); // 1.5 s after the second: the first would have gone at 2.0 s overall
    EXPECT_TRUE(Shown());
    Frames(32); // 2.03 s after the second
    EXPECT_FALSE(Shown());

    // After it has gone, the same instance comes back for the next tip.
    game::CommonTip::Show("Third");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(TipCount(), 1);
    EXPECT_EQ(TextOf("*/CommonTip/Pill/Content"), "Third");
}

TEST_F(CommonTipTest, ThePillFollowsTheTextAndNeverTakesATouch)
{
    game::CommonTip::Show("OK");
    auto* pill = Find("*/CommonTip/Pill");
    ASSERT_NE(pill, nullptr);
    // The pill pointer is used again after the next Show, which relies on the tip instance being
    // reused.
    const float shortWidth = engine::RectTransform::Of(*pill).size().x;
    game::CommonTip::Show("A much longer message for the player to read");
    const float longWidth = engine::RectTransform::Of(*pill).size().x;
    EXPECT_GT(longWidth, shortWidth + 200);
    EXPECT_LE(longWidth, game::CommonTip::MaxPillWidth);
    EXPECT_FALSE(engine::CanvasGroup::EffectAt(*pill).blocksRaycasts);
}

TEST_F(CommonTipTest, PlayHooksShowTipGoesToTheToast)
{
    game::PlayHooks::Tip("From the board");
    ASSERT_NE(game::CommonTip::Ins, nullptr);
    EXPECT_EQ(TextOf("*/CommonTip/Pill/Content"), "From the board");
}

// Another process holds the store's write lock while the player plays: one tip per fault.
TEST_F(CommonTipTest, AStoreThatCannotTakeWritesSaysSoOncePerFault)
{
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write. The
    // deleter commits to release it and then closes the connection.
    auto hold = [this] {
        sqlite3* db = nullptr;
        sqlite3_open((data / engine::Prefs::FileName).c_str(), &db);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        return std::unique_ptr<sqlite3, void (*)(sqlite3*)>(db, [](sqlite3* d) {
            sqlite3_exec(d, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(d);
        });
    };
    for (int fault = 0; fault < 2; ++fault) {
        SCOPED_TRACE("fault " + std::to_string(fault));
        auto holder = hold();
        fw::PlayerPrefsAES::SetString("SavedRandomGame", "move " + std::to_string(fault));
        Frames(1);
        ASSERT_TRUE(Shown());
        EXPECT_EQ(TextOf("*/CommonTip/Pill/Content"), "Progress cannot be saved right now");
        // 2.5 s outlasts the two-second tip, so a toast seen after the next write could only be a
        // new one.
        Frames(150);
        fw::PlayerPrefsAES::SetString("SavedRandomGame", "another move");
        Frames(2);
        EXPECT_FALSE(Shown()) << "not again while the same fault lasts";
        // The lock must go before Flush can succeed. That ends the fault, which is why the second
        // pass expects a tip again.
        holder.reset();
        EXPECT_TRUE(engine::Prefs::Current().Flush());
        Frames(2);
        EXPECT_EQ(fw::PlayerPrefsAES::GetString("SavedRandomGame"), "another move");
    }
}

class WaitTipTest : public DialogScene
{
protected:
    game::WaitTip& Tip() { return *game::WaitTip::Ins; }
    float Alpha() { return Tip().CanvasGroup->alpha(); }
    bool Active() { return Tip().gameObject().activeSelf(); }
};

TEST_F(WaitTipTest, AWaitShorterThanASecondShowsNothing)
{
    ASSERT_NE(game::WaitTip::Ins, nullptr) << "the indicator lives in the scene from the start";
    EXPECT_FALSE(Active());
    game::WaitTip::Show();
    EXPECT_TRUE(Active());
    // 55 frames are 0.92 s. Looking at each one catches even a brief flash.
    for (int frame = 0; frame < 55; ++frame) {
        Frames(1);
        ASSERT_EQ(Alpha(), 0) << "frame " << frame;
    }
    game::WaitTip::Hide();
    EXPECT_FALSE(Active());
    // Two seconds pass the one-second mark, where a wait that Hide had not cancelled would show
    // itself.
    Frames(120);
    EXPECT_FALSE(Active());
    EXPECT_EQ(Alpha(), 0);
}

TEST_F(WaitTipTest, ALongWaitRevealsAfterOneSecondAndHideResets)
{
    game::WaitTip::Show();
    Frames(59);
    EXPECT_EQ(Alpha(), 0);
    Frames(2); // 1.017 s: the reveal has started
    Frames(6); // 0.1 s of fade
    EXPECT_FLOAT_EQ(Alpha(), 1);
    // It blocks touches while on.
    EXPECT_TRUE(engine::CanvasGroup::EffectAt(Tip().gameObject()).blocksRaycasts);
    game::WaitTip::Hide();
    EXPECT_FALSE(Active());
    EXPECT_EQ(Alpha(), 0);
    // Showing again starts the second over.
    game::WaitTip::Show();
    // Half a second in; a timer carried on from the earlier wait would already be past its second.
    Frames(30);
    EXPECT_EQ(Alpha(), 0);
}

} // namespace
} // namespace dialogs_test
