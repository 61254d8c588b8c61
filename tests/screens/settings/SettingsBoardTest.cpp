/*
 * Clicks through the settings screen and compares three views of each choice: the widget's state,
 * the stored value and what the running game does with it. Tests open the screen either from the
 * hall or from a running game, and the way back matters because a game's clock must stop and start
 * with it. Values that a screen should pick up when it opens are put in the store or the
 * configuration beforehand. After a restart, the hall and the settings are fetched again instead
 * of being reused.
 */
#include "tests/screens/settings/SettingsSceneFixture.hpp"
#include "play/Setting.hpp"
#include "play/SudokuManager.hpp"
#include "shell/Client.hpp"

namespace settings_test {
namespace {

// Adds nothing to the scene and only gives these tests a suite name of their own.
class SettingsBoardTest : public SettingsScene
{
};

TEST_F(SettingsBoardTest, EveryToggleStoresItsKeyAtOnce)
{
    OpenHall();
    OpenSettingsFromHall();
    // Selects the reader for a key, since the toggles do not all keep their value in the same
    // place or with the same type.
    enum class Store
    {
        Plain,
        Encrypted,
        Volume
    };
    struct Case
    {
        const char* toggle;
        const char* key;
        Store store;
        bool initiallyOn;
    };
    const Case cases[] = {
        {"SfxToggle", "SfxVol", Store::Volume, true},
        {"MusicToggle", "MusicVol", Store::Volume, false}, // music is off until the player wants it
        {"TimerToggle", "ShowTime", Store::Encrypted, true},
        {"HighlightDuplicateToggle", "HighlightDuplicate", Store::Plain, true},
        {"HighlightIdenticalNumbersToggle", "HighlightIdenticalNumbers", Store::Plain, true},
        {"HighlightDisplayArea", "HighlightDisplayArea", Store::Encrypted, true},
        {"AutoRemoveNotesToggle", "AutoRemoveNotes", Store::Plain, true},
    };
    // Turns the three kinds of value into one float, so the loop can compare them alike. A missing
    // encrypted key reads as -1, which matches neither 0 nor 1 and so fails the check.
    auto stored = [](const Case& c) -> float {
        switch (c.store) {
        case Store::Plain: return static_cast<float>(PlainInt(c.key));
        case Store::Encrypted: return static_cast<float>(fw::PlayerPrefsAES::GetInt(c.key, -1));
        case Store::Volume: return PlainFloat(c.key);
        }
        return -2;
    };
    // Each toggle is clicked twice, so both directions are stored and it ends where it began.
    // MusicToggle starts off, so it must store 1 and then 0, while SfxToggle stores 0 and then 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle);
        const std::string path = std::string("*/SettingsBoard/Column/Aids/") + c.toggle;
        auto* toggle = driver->Find(path) ? driver->Find(path)->GetComponent<engine::Toggle>() : nullptr;
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->isOn(), c.initiallyOn);
        // The drawn switch is an object apart from the toggle's own flag and could disagree with
        // it, so both are checked.
        EXPECT_EQ(toggle->gameObject().Find("Switch/On")->activeSelf(), c.initiallyOn) << "the drawn state";
        Click(path);
        EXPECT_EQ(stored(c), c.initiallyOn ? 0.0f : 1.0f);
        EXPECT_EQ(toggle->gameObject().Find("Switch/On")->activeSelf(), !c.initiallyOn);
        Click(path);
        EXPECT_EQ(stored(c), c.initiallyOn ? 1.0f : 0.0f);
    }
    // The store is what the game reads: the aids follow.
    Click("*/SettingsBoard/Column/Aids/HighlightDuplicateToggle");
    // The loop left this toggle on, so the single click above turns it off, and the value is read
    // through the function the game uses.
    EXPECT_FALSE(game::Setting::HighlightDuplicate());
}

TEST_F(SettingsBoardTest, AQuietSoundOpensOffAndSwitchingItOnStoresFullVolume)
{
    // A volume of 0.05 is above zero and still has to open as off. Switching on must then store
    // 1.0 and not return to the old 0.05.
    engine::Prefs::Current().SetFloat(game::AudioManager::SfxVolKey, 0.05f);
    game::Setting::SetIsShowTime(false);
    OpenHall();
    OpenSettingsFromHall();
    EXPECT_FALSE(Settings()->sfxToggle->isOn());
    EXPECT_FALSE(Settings()->TimerToggle->isOn());
    Click("*/SettingsBoard/Column/Aids/SfxToggle");
    EXPECT_FLOAT_EQ(PlainFloat(game::AudioManager::SfxVolKey), 1.0f);
}

TEST_F(SettingsBoardTest, BackFromTheHallClosesAndFromAGameTheClockRunsAgain)
{
    OpenHall();
    OpenSettingsFromHall();
    Click("*/SettingsBoard/Column/Top/Back");
    Seconds(0.3f);
    EXPECT_EQ(Settings(), nullptr);
    // The settings object being gone is not enough: the hall's group must be on top of the menu
    // again.
    EXPECT_EQ(Menu()->TopGroup(), game::HallBoard::Group());

    StartGame();
    game::SudokuManager* board = game::SudokuManager::Ins();
    ASSERT_NE(board, nullptr);
    Click("*/GameBoard/Column/Top/Settings");
    Seconds(0.3f);
    ASSERT_NE(Settings(), nullptr) << "the game's settings button opens the settings screen";
    // The time is noted once the settings are open, and three seconds must then add nothing to it.
    const float frozen = board->game->timeSpend;
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(board->game->timeSpend, frozen) << "the clock waits while the settings are open";
    Click("*/SettingsBoard/Column/Top/Back");
    Seconds(0.3f);
    EXPECT_EQ(Settings(), nullptr);
    EXPECT_FALSE(board->isGamePause);
    const float resumed = board->game->timeSpend;
    Seconds(3.0f);
    // Three seconds pass, but only more than 2.5 are demanded, which leaves room for frame
    // rounding.
    EXPECT_GT(board->game->timeSpend, resumed + 2.5f) << "the clock runs again after back";
}

TEST_F(SettingsBoardTest, FeedbackEntryFollowsTheConfigurationAndShowsTheVersion)
{
    OpenHall();
    // The flag is set before each opening, and going from true to false shows that a new opening
    // hides an entry shown the time before.
    for (bool supported : {true, false}) {
        SCOPED_TRACE(supported);
        game::Client::Ins()->Config->SupportFeedback = supported;
        OpenSettingsFromHall();
        EXPECT_EQ(Settings()->goFeedback->activeSelf(), supported);
        EXPECT_EQ(Settings()->versionNum->text(), game::Client::Ins()->Config->Version.value_or(""));
        // Guards the comparison above, which would also hold if both the configuration and the
        // label had no version.
        EXPECT_FALSE(Settings()->versionNum->text().empty());
        Click("*/SettingsBoard/Column/Top/Back");
        Seconds(0.3f);
    }
}

TEST_F(SettingsBoardTest, FeedbackOpensTheAccountScreensAboutViewAboveTheSettings)
{
    OpenHall();
    game::Client::Ins()->Config->SupportFeedback = true;
    OpenSettingsFromHall();
    Click("*/SettingsBoard/Column/Links/FeedbackBtn");
    Seconds(0.3f);
    engine::GameObject* about = driver->Find("*/TavoPass/Card/About");
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->activeInHierarchy());
    engine::GameObject* login = driver->Find("*/TavoPass/Card/Login");
    // The login view may be absent or merely hidden; either way the player must not see it.
    EXPECT_TRUE(!login || !login->activeInHierarchy());
    // Closing it goes back to the settings.
    Click("*/TavoPass/Card/Close");
    Seconds(0.3f);
    EXPECT_EQ(driver->Find("*/TavoPass"), nullptr);
    EXPECT_TRUE(driver->Find("*/SettingsBoard")->activeInHierarchy());
}

TEST_F(SettingsBoardTest, ChoosingAThemeStoresItRecoloursAtOnceAndSurvivesARestart)
{
    OpenHall();
    // A game is started first so that there is a board behind the settings whose colours have to
    // follow the choice.
    StartGame();
    Click("*/GameBoard/Column/Top/Settings");
    Seconds(0.3f);
    // One index ties the theme together: the stored number 1, themes[1] and themeToggles[1] all
    // mean Dark.
    const auto themes = game::Theme::Defaults();
    Click("*/SettingsBoard/Column/Theme/Row/Dark");
    EXPECT_EQ(PlainInt("SelectedTheme"), 1);
    EXPECT_EQ(game::ThemeManager::Current().name, "Dark");
    auto* settingsPage = Settings()->gameObject().GetComponent<engine::Graphic>();
    EXPECT_EQ(settingsPage->color().ToHex(), themes[1].pageColor.ToHex());
    Click("*/SettingsBoard/Column/Top/Back");
    Seconds(0.3f);
    // The game screen and its cells under it follow as soon as they are back.
    game::SudokuManager* board = game::SudokuManager::Ins();
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->blocks.empty());
    // Cell 80 is the last of the 81, so a recolouring that stopped early would show here.
    EXPECT_EQ(board->blocks[80]->bg->color().ToHex(), themes[1].boxNormalColor.ToHex());

    // Restarting drops the scene but not the store, so Dark can only come back from the saved
    // number.
    game::Client::RestartGame();
    Frames(10);
    Seconds(0.5f);
    ASSERT_NE(Hall(), nullptr);
    EXPECT_EQ(game::ThemeManager::Current().name, "Dark") << "the stored choice is applied after a restart";
    EXPECT_EQ(Hall()->gameObject().GetComponent<engine::Graphic>()->color().ToHex(), themes[1].pageColor.ToHex());
    OpenSettingsFromHall();
    EXPECT_TRUE(Settings()->themeToggles[1]->isOn());
    EXPECT_FALSE(Settings()->themeToggles[0]->isOn());
}

TEST_F(SettingsBoardTest, AStoredThemeOutsideTheToggleSelectsTheFirst)
{
    // Covers numbers above and below the range of toggles. The hall is opened in the first round
    // only; later numbers are stored while it stays open, so those rounds test what the settings
    // screen makes of them when it opens.
    for (int stored : {5, -1, 99}) {
        SCOPED_TRACE(stored);
        engine::Prefs::Current().SetInt("SelectedTheme", stored);
        if (!Hall()) {
            OpenHall();
        }
        EXPECT_EQ(game::ThemeManager::Current().name, "Light");
        OpenSettingsFromHall();
        EXPECT_TRUE(Settings()->themeToggles[0]->isOn());
        Click("*/SettingsBoard/Column/Top/Back");
        Seconds(0.3f);
    }
}

} // namespace
} // namespace settings_test
