/*
 * Opens the common dialog and the welcome dialog through their static calls, lets frames pass,
 * then finds objects by path to check texts, visibility and clicks. The order show, advance
 * frames, inspect or click runs through all the tests. Whether a dialog is still open is read from
 * menu->TopGroup(), which is null once nothing is on top, so a test that opens several closes one
 * before showing the next. Actions are watched through local counters and lists that the passed
 * lambdas capture by reference.
 */
#include "screens/dialogs/CommonDialog.hpp"

#include "tests/screens/DialogScene.hpp"
#include "screens/dialogs/WelcomDialog.hpp"

#include <vector>

namespace dialogs_test {
namespace {

class CommonDialogTest : public DialogScene
{
};

// Ends in a slash so a child's path can be appended directly. Uses wrap it in std::string because
// two C strings cannot be joined with +.
constexpr const char* Card = "*/CommonDialog/Card/";

TEST_F(CommonDialogTest, LabelsDecideWhatIsShownAndEachButtonClosesThenRunsItsAction)
{
    struct Case
    {
        const char* name;
        // An empty string means the part is left out: the checks below expect its object to be
        // hidden.
        std::string title, content, confirm, cancel;
        // Must pick a button whose label is not empty, since the loop clicks it; the case without
        // a confirm label therefore has false.
        bool clickConfirm;
    };
    const Case cases[] = {
        {"confirm with both buttons", "Reset?", "All records go.", "Reset", "Keep", true},
        {"cancel with both buttons", "Reset?", "All records go.", "Reset", "Keep", false},
        {"no title: only the text", "", "Saved.", "OK", "", true},
        {"no cancel label: confirm only", "Note", "", "OK", "", true},
        {"no confirm label: cancel only", "Note", "Body", "", "Close", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int confirmed = 0;
        int cancelled = 0;
        // Starts false, so an action that does not run at all fails the check just as one that
        // runs too early.
        bool closedBeforeAction = false;
        auto confirm = [&] {
            ++confirmed;
            closedBeforeAction = menu->TopGroup() == nullptr;
        };
        auto cancel = [&] {
            ++cancelled;
            closedBeforeAction = menu->TopGroup() == nullptr;
        };
        ASSERT_NE(game::CommonDialog::Show(c.title, c.content, c.confirm, c.cancel, confirm, cancel), nullptr);
        Frames(2);
        EXPECT_EQ(Visible(std::string(Card) + "Title"), !c.title.empty());
        EXPECT_EQ(Visible(std::string(Card) + "Content"), !c.content.empty());
        EXPECT_EQ(Visible(std::string(Card) + "Buttons/Confirm"), !c.confirm.empty());
        EXPECT_EQ(Visible(std::string(Card) + "Buttons/Cancel"), !c.cancel.empty());
        if (!c.title.empty()) {
            EXPECT_EQ(TextOf(std::string(Card) + "Title"), c.title);
        }
        if (!c.confirm.empty()) {
            EXPECT_EQ(TextOf(std::string(Card) + "Buttons/Confirm/Btn/Text"), c.confirm);
        }
        Click(std::string(Card) + (c.clickConfirm ? "Buttons/Confirm/Btn" : "Buttons/Cancel/Btn"));
        EXPECT_EQ(confirmed, c.clickConfirm ? 1 : 0);
        EXPECT_EQ(cancelled, c.clickConfirm ? 0 : 1);
        EXPECT_TRUE(closedBeforeAction) << "the dialog closes before the action runs";
        EXPECT_EQ(menu->TopGroup(), nullptr);
        Frames(2);
    }
}

TEST_F(CommonDialogTest, AReusedDialogForgetsTheActionsOfItsLastShowing)
{
    std::vector<std::string> ran;
    game::CommonDialog::Confirm("A", "first", [&] { ran.push_back("first confirm"); }, [&] { ran.push_back("first cancel"); });
    Frames(2);
    Click(std::string(Card) + "Buttons/Cancel/Btn");
    game::CommonDialog::Alert("B", "second", [&] { ran.push_back("second confirm"); });
    Frames(2);
    EXPECT_FALSE(Visible(std::string(Card) + "Buttons/Cancel"));
    Click(std::string(Card) + "Buttons/Confirm/Btn");
    // Comparing the whole list, in order, also catches an action left over from the first showing
    // that runs a second time.
    EXPECT_EQ(ran, (std::vector<std::string>{"first cancel", "second confirm"}));
}

TEST_F(CommonDialogTest, ConfirmAndAlertUseTheLocalizedLabels)
{
    for (auto language : {fw::LanguageEnum::en, fw::LanguageEnum::zh}) {
        UseLanguage(language);
        game::CommonDialog::Confirm("T", "C", nullptr, nullptr);
        Frames(2);
        EXPECT_EQ(TextOf(std::string(Card) + "Buttons/Confirm/Btn/Text"), fw::LocalizedUtil::T("UI_COMMONDIALOG"));
        EXPECT_EQ(TextOf(std::string(Card) + "Buttons/Cancel/Btn/Text"), fw::LocalizedUtil::T("UI_COMMONDIALOG_1"));
        // The comparison with T() alone would also pass if a missing text came back as its key on
        // both sides.
        EXPECT_NE(TextOf(std::string(Card) + "Buttons/Cancel/Btn/Text"), "UI_COMMONDIALOG_1");
        // Actions may be left out.
        Click(std::string(Card) + "Buttons/Cancel/Btn");
        EXPECT_EQ(menu->TopGroup(), nullptr);
    }
}

TEST_F(CommonDialogTest, TheBackdropTakesEveryTouchBelowTheDialog)
{
    // A page that counts the clicks anywhere on it.
    auto& root = engine::GameObject::Create("Page");
    engine::RectTransform::Of(root).StretchToParent();
    root.AddComponent<engine::Image>();
    root.AddComponent<engine::Button>();
    auto page = fw::UITemplate::FromObject("UI/TestPage", root);
    fw::UIGroup* pageGroup = menu->Cover(std::vector<fw::UITemplatePtr>{page});
    ASSERT_NE(pageGroup, nullptr);
    int pageClicks = 0;
    pageGroup->Items[0].Instance->GetComponent<engine::Button>()->onClick.AddListener([&] { ++pageClicks; });
    Frames(2);

    const float x = 540;
    const float y = 150; // above the card, on the backdrop
    ClickAt(x, y);
    // Without this first click the blocking checks below would prove nothing, as a page deaf to
    // clicks would pass them too.
    ASSERT_EQ(pageClicks, 1) << "the page takes clicks while nothing covers it";

    // The unary plus turns each lambda into a plain function pointer, giving both the one type a
    // braced list needs.
    for (auto show : {+[] { game::CommonDialog::Alert("T", "C", nullptr); }, +[] { game::WelcomDialog::Show(); }}) {
        show();
        Frames(2);
        ClickAt(x, y);
        ClickAt(60, 1860);
        EXPECT_EQ(pageClicks, 1) << "the backdrop blocks the page";
        menu->Back(true);
        Frames(2);
        ClickAt(x, y);
        EXPECT_EQ(pageClicks, 2);
        // Back to 1, so the next dialog meets the same counts: 1 while covered, 2 after it closes.
        pageClicks = 1;
    }
}

TEST_F(CommonDialogTest, WelcomeDialogShowsItsTextsAndClosesOnOk)
{
    for (auto language : {fw::LanguageEnum::en, fw::LanguageEnum::zh}) {
        SCOPED_TRACE(fw::ToString(language));
        UseLanguage(language);
        ASSERT_NE(game::WelcomDialog::Show(), nullptr);
        Frames(2);
        EXPECT_EQ(TextOf("*/WelcomDialog/Card/Title"), fw::LocalizedUtil::T("WelcomDialog_BG_Text"));
        EXPECT_EQ(TextOf("*/WelcomDialog/Card/OkBtn/Text"), fw::LocalizedUtil::T("WelcomDialog_BG_OkBtn_Text"));
        Click("*/WelcomDialog/Card/OkBtn");
        EXPECT_EQ(menu->TopGroup(), nullptr);
        Frames(2);
    }
}

} // namespace
} // namespace dialogs_test
