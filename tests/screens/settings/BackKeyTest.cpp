// Escape (the back key) and Enter on every family of screens, through the real start-up, the
// event system and the menu stack, as a keyboard player would press them.

#include "engine/ui/InputField.hpp"
#include "play/SudokuManager.hpp"
#include "screens/dialogs/CommonDialog.hpp"
#include "screens/dialogs/ReviewDialog.hpp"
#include "screens/dialogs/WelcomDialog.hpp"
#include "screens/endgame/GameOverDialog.hpp"
#include "screens/endgame/PauseGameDialog.hpp"
#include "screens/endgame/RegisterEndGameComponents.hpp"
#include "screens/endgame/SettlementBoard.hpp"
#include "screens/hall/DifficultySelectDialog.hpp"
#include "screens/settings/LanguageSwitchBoard.hpp"
#include "screens/tutorial/TutorialBoard.hpp"
#include "tests/screens/settings/SettingsSceneFixture.hpp"

#include <functional>

namespace settings_test {
namespace {

// Fixture for the key tests. The using-declarations give these helpers public access, because the
// lambdas in kCases are not members and reach the fixture only through a BackKeyTest reference.
class BackKeyTest : public SettingsScene
{
public:
    using SettingsScene::Hall;
    using SettingsScene::OpenSettingsFromHall;
    using SettingsScene::Seconds;

    // Raised by the dialog callbacks. The callbacks hold the fixture by reference or pointer, and
    // googletest makes a new fixture for each test, so both counts start at zero.
    int confirmed = 0;
    int cancelled = 0;

    void SetUp() override
    {
        SettingsScene::SetUp();
        // The end-game components are registered and their hook is switched on before StartUp()
        // runs, so the start-up already finds them in place.
        game::RegisterEndGameComponents();
        hooks->endGameScreens = true;
        StartUp();
    }

    /// The name of the top group's last screen: the one the player sees in front.
    std::string Top() const
    {
        fw::UIGroup* group = Menu() ? Menu()->TopGroup() : nullptr;
        if (!group || group->Items.empty() || !group->Items.back().Instance) {
            return "<none>";
        }
        return group->Items.back().Instance->Name();
    }
    std::size_t Groups() const
    {
        // Adds up the groups of all pages: pages holding two groups and one give 3. A result of 1
        // over the hall means nothing else is left open. Menu() is not checked for null here, so
        // call this only after start-up.
        std::size_t count = 0;
        for (const auto& page : Menu()->Pages) {
            count += page->Groups.size();
        }
        return count;
    }
    void Key(engine::Key key)
    {
        // The half second after the press lets a screen finish opening or closing before the
        // caller reads Top().
        driver->PressKey(key);
        Seconds(0.5f);
    }
    void Game()
    {
        StartGame();
        Seconds(0.5f);
    }
    void PauseDialog()
    {
        Game();
        // Shows the dialog directly rather than by pressing Escape, so the cases that leave the
        // pause do not depend on the one that enters it.
        game::PauseGameDialog::Show();
        Seconds(0.3f);
    }
    // Takes a plain function pointer, so a static Show or a lambda without captures fits. A lambda
    // that captures the fixture would not convert, which is why the Confirm and Alert rows make
    // their calls themselves.
    void OpenWith(void (*show)())
    {
        show();
        Seconds(0.5f);
    }
};

// One row of the table: `open` brings up a screen, `shownTop` proves it is in front, `key` is
// pressed once, and `topAfter` names what must be in front then.
struct Case
{
    const char* name;
    // The fixture comes in as a parameter because the table is built before any fixture exists.
    std::function<void(BackKeyTest&)> open;
    std::string shownTop; // in front after opening
    engine::Key key;
    std::string topAfter; // in front after the key
    // Optional extra check after the key. Rows that leave it out get null, and the test skips it.
    std::function<void(BackKeyTest&)> check = nullptr;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Adds the parameter on top of BackKeyTest, so the TEST_F tests below share the helpers without
// needing a Case.
class BackKeyCases : public BackKeyTest, public ::testing::WithParamInterface<Case>
{
};

// The names become test names, so they must be unique and hold only letters and digits.
const Case kCases[] = {
    {"HallHomeStaysOnEscape", [](BackKeyTest&) {}, "HallBoard", engine::Key::Escape, "HallBoard",
     [](BackKeyTest& t) { EXPECT_EQ(t.Groups(), 1u); }},
    {"PickerClosesOnEscape", [](BackKeyTest& t) { t.OpenWith([] { game::DifficultySelectDialog::Show(false); }); },
     "DifficultySelectDialog", engine::Key::Escape, "HallBoard"},
    {"PickerHasNoMainButton", [](BackKeyTest& t) { t.OpenWith([] { game::DifficultySelectDialog::Show(false); }); },
     "DifficultySelectDialog", engine::Key::Return, "DifficultySelectDialog"},
    {"SettingsGoBackToTheHall", [](BackKeyTest& t) { t.OpenSettingsFromHall(); }, "SettingsBoard", engine::Key::Escape,
     "HallBoard"},
    {"LanguagesGoBackToTheSettings",
     [](BackKeyTest& t) {
         // The settings are opened first so that there is a screen between the languages and the
         // hall: one Escape must take away one layer, not both.
         t.OpenSettingsFromHall();
         t.OpenWith(game::LanguageSwitchBoard::Show);
     },
     "LanguageSwitchBoard", engine::Key::Escape, "SettingsBoard"},
    {"TutorialIsSkipped", [](BackKeyTest& t) { t.OpenWith(game::TutorialBoard::Show); }, "TutorialBoard",
     engine::Key::Escape, "HallBoard"},
    {"TutorialEnterTurnsThePage", [](BackKeyTest& t) { t.OpenWith(game::TutorialBoard::Show); }, "TutorialBoard",
     engine::Key::Return, "TutorialBoard",
     [](BackKeyTest& t) {
         // Pages two and three: Enter on the last one finishes it.
         t.Key(engine::Key::Return);
         // The row's own Enter has already turned page one. This press reaches page three, so the
         // tutorial is still in front, and the third press in all closes it.
         EXPECT_EQ(t.Top(), "TutorialBoard");
         t.Key(engine::Key::Return);
         EXPECT_EQ(t.Top(), "HallBoard");
     }},
    {"WelcomeIsAcknowledged", [](BackKeyTest& t) { t.OpenWith([] { game::WelcomDialog::Show(); }); }, "WelcomDialog",
     engine::Key::Escape, "HallBoard"},
    {"WelcomeOkOnEnter", [](BackKeyTest& t) { t.OpenWith([] { game::WelcomDialog::Show(); }); }, "WelcomDialog",
     engine::Key::Return, "HallBoard"},
    {"ReviewIsRefused", [](BackKeyTest& t) { t.OpenWith([] { game::ReviewDialog::Show(); }); }, "ReviewDialog",
     engine::Key::Escape, "HallBoard",
     [](BackKeyTest&) { EXPECT_EQ(game::Setting::CommentRefuseNum(), 1); }},
    {"ConfirmEscapeCancels",
     [](BackKeyTest& t) {
         // Both callbacks are counted, so the check catches a key that runs the wrong one as well
         // as a key that runs both.
         game::CommonDialog::Confirm("T", "C", [&t] { ++t.confirmed; }, [&t] { ++t.cancelled; });
         t.Seconds(0.3f);
     },
     "CommonDialog", engine::Key::Escape, "HallBoard",
     [](BackKeyTest& t) {
         EXPECT_EQ(t.cancelled, 1);
         EXPECT_EQ(t.confirmed, 0);
     }},
    {"ConfirmEnterConfirms",
     [](BackKeyTest& t) {
         game::CommonDialog::Confirm("T", "C", [&t] { ++t.confirmed; }, [&t] { ++t.cancelled; });
         t.Seconds(0.3f);
     },
     "CommonDialog", engine::Key::Return, "HallBoard",
     [](BackKeyTest& t) {
         EXPECT_EQ(t.confirmed, 1);
         EXPECT_EQ(t.cancelled, 0);
     }},
    {"AlertEscapeAcknowledges",
     [](BackKeyTest& t) {
         // An alert has a single callback, so Escape has to count as the acknowledgement and raise
         // `confirmed`.
         game::CommonDialog::Alert("T", "C", [&t] { ++t.confirmed; });
         t.Seconds(0.3f);
     },
     "CommonDialog", engine::Key::Escape, "HallBoard", [](BackKeyTest& t) { EXPECT_EQ(t.confirmed, 1); }},
    {"GamePausesOnEscape", [](BackKeyTest& t) { t.Game(); }, "GameBoard", engine::Key::Escape, "PauseGameDialog",
     [](BackKeyTest&) { EXPECT_TRUE(game::SudokuManager::Ins()->isGamePause); }},
    {"PauseContinuesOnEscape", [](BackKeyTest& t) { t.PauseDialog(); }, "PauseGameDialog", engine::Key::Escape,
     "GameBoard", [](BackKeyTest&) { EXPECT_FALSE(game::SudokuManager::Ins()->isGamePause); }},
    {"PauseContinuesOnEnter", [](BackKeyTest& t) { t.PauseDialog(); }, "PauseGameDialog", engine::Key::Return,
     "GameBoard", [](BackKeyTest&) { EXPECT_FALSE(game::SudokuManager::Ins()->isGamePause); }},
    {"SettingsOverTheGameGoBackToIt",
     [](BackKeyTest& t) {
         // The game must be running before the settings button's handler is called through
         // GameBoard::Ins. The check then wants the pause lifted, not just the board back in
         // front.
         t.Game();
         game::GameBoard::Ins->OnSettingBtnClick();
         t.Seconds(0.3f);
     },
     "SettingsBoard", engine::Key::Escape, "GameBoard",
     [](BackKeyTest&) { EXPECT_FALSE(game::SudokuManager::Ins()->isGamePause); }},
    {"LostGameGoesHomeAndStaysSaved",
     [](BackKeyTest& t) {
         t.Game();
         // The dialog is shown for the running game. Going home must leave the saved game's key in
         // the store.
         game::GameOverDialog::Show(game::SudokuManager::Ins()->game);
         t.Seconds(0.3f);
     },
     "GameOverDialog", engine::Key::Escape, "HallBoard",
     [](BackKeyTest&) { EXPECT_TRUE(fw::PlayerPrefsAES::HasKey(game::Defines::SavedRandomGameKey)); }},
    {"SettlementGoesHome",
     [](BackKeyTest& t) {
         t.Game();
         game::SettlementBoard::Show();
         t.Seconds(0.5f);
     },
     "SettlementBoard", engine::Key::Escape, "HallBoard"},
};

TEST_P(BackKeyCases, KeyLeadsToTheScreenBehind)
{
    const Case& c = GetParam();
    c.open(*this);
    // Stops before the key is pressed. A picker that never opened would leave HallBoard in front,
    // and a row that expects HallBoard after Escape would then pass without testing anything.
    ASSERT_EQ(Top(), c.shownTop) << "the screen under test is not in front";
    Key(c.key);
    EXPECT_EQ(Top(), c.topAfter);
    if (c.check) {
        c.check(*this);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BackKeyCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST_F(BackKeyTest, EscapeOnASidePanelReturnsHomeAndThenStays)
{
    // Side panels live inside the hall, so Top() says HallBoard for all of them. The active flags
    // of the panels are compared instead.
    Click("*/HallBoard/TabBar/Row/Statis");
    Seconds(0.5f);
    ASSERT_FALSE(Hall()->Home->activeSelf());
    Key(engine::Key::Escape);
    EXPECT_TRUE(Hall()->Home->activeSelf());
    EXPECT_FALSE(Hall()->Statis->activeSelf());
    // With the home panel showing there is nothing left to go back to, so the second Escape must
    // change neither the panel nor the group count.
    Key(engine::Key::Escape);
    EXPECT_TRUE(Hall()->Home->activeSelf());
    EXPECT_EQ(Groups(), 1u);
}

TEST_F(BackKeyTest, TypingInAFieldKeepsEscapeAndEnterForTheField)
{
    // A selected object with a keyboard handler takes its keys; the dialog under it keeps open.
    game::CommonDialog::Confirm("T", "C", [this] { ++confirmed; }, [this] { ++cancelled; });
    Seconds(0.3f);
    // The field stands outside the dialog's objects, so closing the dialog is not relied on to
    // remove it and the test destroys it at the end.
    engine::GameObject& field = engine::GameObject::Create("Field");
    auto& input = field.AddComponent<engine::InputField>();
    // The field is both selected and activated before Enter is pressed, so the key arrives while
    // it is being edited.
    engine::EventSystem::Current().SetSelectedGameObject(&field);
    input.ActivateInputField();
    Key(engine::Key::Return);
    EXPECT_EQ(Top(), "CommonDialog");
    // Neither counter ever goes down, so a sum of zero means that neither callback ran.
    EXPECT_EQ(confirmed + cancelled, 0);
    // Enter left the field; the next Escape is the dialog's.
    Key(engine::Key::Escape);
    EXPECT_EQ(Top(), "HallBoard");
    EXPECT_EQ(cancelled, 1);
    engine::GameObject::Destroy(&field);
}

TEST_F(BackKeyTest, ALaterKeyListenerIsAskedFirst)
{
    game::DifficultySelectDialog::Show(false);
    Seconds(0.3f);
    int heard = 0;
    auto& events = engine::EventSystem::Current();
    // Returning true for Escape claims the key. The dialog was opened first, so this listener is
    // the later one and has to hear the key before it.
    const int id = events.AddKeyListener([&heard](engine::Key key, unsigned) {
        ++heard;
        return key == engine::Key::Escape;
    });
    Key(engine::Key::Escape);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Top(), "DifficultySelectDialog") << "the later listener took the key";
    // Removed before the second press, and before `heard`, which the lambda holds by reference,
    // goes out of scope. The count staying at 1 shows the removal worked, and the same key now
    // reaches the picker.
    events.RemoveKeyListener(id);
    Key(engine::Key::Escape);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Top(), "HallBoard");
}

} // namespace
} // namespace settings_test
