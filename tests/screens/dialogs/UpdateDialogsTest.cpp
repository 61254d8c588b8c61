/*
 * Checks the two update dialogs, first alone and then through the menu's update check. The dialog
 * for a new version is tested for its label, for appearing once a day on a hand-set clock, and for
 * opening the release's page. The patch dialog is followed from a published file through the
 * download to the restart that brings the new text into use. The menu tests need the server's
 * address in the client's configuration and the update manager initialised before they ask for a
 * check.
 */
#include "screens/dialogs/HotUpdateDialog.hpp"
#include "screens/dialogs/MainPackageUpdateDialog.hpp"

#include "common/Date.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/AssetArchive.hpp"
#include "engine/core/Clock.hpp"
#include "framework/resources/ResManager.hpp"
#include "play/Setting.hpp"
#include "services/update/UpdateManager.hpp"
#include "tests/screens/DialogScene.hpp"
#include "tests/support/RunUntil.hpp"
#include "tests/support/ServerProcess.hpp"

#include <cstring>
#include <fstream>

namespace dialogs_test {
namespace {

TEST(MainPackageUpdateDialogTest, TheVersionIsThreeTwoDigitNumbers)
{
    struct Case
    {
        int code;
        const char* label;
    };
    // The label takes the last six digits in pairs and drops leading zeros: 10203 is 1, 02, 03 and
    // reads 1.2.3. Digits above the sixth are left out, so 1020304 gives 2.3.4, and 100 gives
    // 0.1.0.
    for (const Case& c : {Case{10203, " v1.2.3"}, Case{1020304, " v2.3.4"}, Case{0, " v0.0.0"}, Case{991299, " v99.12.99"},
                          Case{100, " v0.1.0"}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(game::MainPackageUpdateDialog::VersionLabel(c.code), c.label);
    }
}

class UpdateDialogsTest : public DialogScene
{
protected:
    // Puts a manual clock into the runtime on the first call and returns that same clock later. A
    // test that doesn't call this keeps the clock the runtime already had.
    engine::ManualClock& Clock()
    {
        if (!clock) {
            auto made = std::make_unique<engine::ManualClock>();
            clock = made.get();
            runtime->SetClock(std::move(made));
        }
        return *clock;
    }
    // Not owned: the runtime holds the clock, and this stays null until Clock() is first called.
    engine::ManualClock* clock = nullptr;
};

// The menu's check with the enabled manager, against the reference back-end.
class MenuUpdateTest : public UpdateDialogsTest
{
protected:
    void SetUp() override
    {
        UpdateDialogsTest::SetUp();
        ASSERT_GT(server.Start(), 0);
        game::Client::Ins()->Config->CheckUpdateURL = server.BaseURL() + "/api/update/check";
        game::Client::Ins()->Config->KelGameAppID = "com.calmgrid.sudoku";
        // The running version is 1.2.3, so release 10300 below counts as newer and the patch
        // published for 10203 fits it.
        game::UpdateManager::Ins().Init(10203, true);
        // Addresses are written down in the order they are opened, so a test can compare them
        // without a browser.
        engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    }
    void TearDown() override
    {
        // The opener captures this fixture, so it is taken out before the fixture is destroyed.
        // The manager is shared by the whole process and is reset for the next test.
        engine::Application::SetUrlOpener(nullptr);
        game::UpdateManager::Ins().Reset();
        UpdateDialogsTest::TearDown();
    }

    tests::ServerProcess server;
    std::vector<std::string> opened;
};

TEST_F(MenuUpdateTest, ANewerReleaseIsOfferedByItsDialogAndUpdateOpensItsPage)
{
    server.Admin("releases add --app com.calmgrid.sudoku --version 10300 --url https://example.org/sudoku-1.3.0 --info Faster");
    menu->CheckUpdateIfNeed();
    // The answer comes over the network, so the runtime is run until the card shows instead of for
    // a fixed number of frames.
    ASSERT_TRUE(tests::RunUntil(*runtime, [&] { return Visible("*/MainPackageUpdateDialog/Card"); }));
    Frames(20);
    EXPECT_EQ(TextOf("*/MainPackageUpdateDialog/Card/Version"), " v1.3.0");
    EXPECT_TRUE(opened.empty()) << "nothing opens before the player asks";
    Click("*/MainPackageUpdateDialog/Card/UpdateBtn");
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/sudoku-1.3.0"});
}

TEST_F(MenuUpdateTest, APublishedPatchArrivesItsDialogRestartsAndThePatchIsInUse)
{
    // A patch of the English interface texts with one text changed.
    std::ifstream in(std::filesystem::path(SUDOKU_RESOURCES_DIR) / "en" / "UITemplateText.json", std::ios::binary);
    fw::JObjectPtr table = fw::JObject::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_TRUE(table);
    // Kept to show later that the download alone leaves the loaded texts as they were.
    const std::string before = fw::LocalizedUtil::T("HotUpdateDialog_title");
    table->Set("HotUpdateDialog_title", "Patched title");
    const std::string text = table->ToString();
    std::vector<std::byte> bytes(text.size());
    std::memcpy(bytes.data(), text.data(), text.size());
    const auto archive = engine::AssetArchive::Write({{"UITemplateText", "json", bytes}});
    const std::filesystem::path file = server.Folder() / "en_!_UITemplateText";
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before it is published.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(archive.data()),
                                                static_cast<std::streamsize>(archive.size()));
    ASSERT_NE(server.Admin("patches publish --app com.calmgrid.sudoku --version 10203 --patch 1 --notice Texts '" +
                           file.string() + "'"),
              "");

    menu->CheckUpdateIfNeed();
    ASSERT_TRUE(tests::RunUntil(*runtime, [&] { return Visible("*/HotUpdateDialog/Card/OKBtn"); }));
    EXPECT_EQ(menu->hasPatch, 1);
    EXPECT_EQ(game::UpdateManager::Ins().PatchVersionCode(), 1);
    EXPECT_EQ(TextOf("*/HotUpdateDialog/Card/Version"), "Texts") << "what the patch brings";
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(fw::ResManager::FullDownloadDir()) / "en_!_UITemplateText"));
    EXPECT_EQ(fw::LocalizedUtil::T("HotUpdateDialog_title"), before) << "the running game keeps its texts";
    Frames(20);
    // A restart destroys everything of the scene and runs the start-up again.
    engine::GameObject::Create("RestartMarker");
    Click("*/HotUpdateDialog/Card/OKBtn");
    Frames(10);
    EXPECT_EQ(Find("RestartMarker"), nullptr) << "OK restarted the game";
    // The menu is fetched anew, as the one from before the restart went with the scene.
    ASSERT_NE(game::ModMenu::Ins(), nullptr);
    EXPECT_EQ(game::ModMenu::Ins()->hasPatch, 0);
    EXPECT_EQ(fw::LocalizedUtil::T("HotUpdateDialog_title"), "Patched title");
}

TEST_F(UpdateDialogsTest, TheNewVersionIsOfferedOnceADayWhileTheSwitchIsOn)
{
    Clock().SetLocal({.year = 2026, .month = 3, .day = 7, .hour = 9});
    ASSERT_NE(game::MainPackageUpdateDialog::Show(10203), nullptr);
    Frames(20);
    EXPECT_TRUE(Visible("*/MainPackageUpdateDialog/Card"));
    EXPECT_EQ(TextOf("*/MainPackageUpdateDialog/Card/Version"), " v1.2.3");
    // The day is recorded by showing the dialog, before any button is clicked. The key text has no
    // leading zeros.
    EXPECT_EQ(game::Setting::LastMainUpdateTime().ToKeyText(), "2026-3-7");
    Click("*/MainPackageUpdateDialog/Card/CloseBtn");
    Frames(20);
    EXPECT_FALSE(Visible("*/MainPackageUpdateDialog/Card"));

    // Once that day, whatever the hour.
    Clock().SetLocal({.year = 2026, .month = 3, .day = 7, .hour = 23});
    // The code is higher than the one shown in the morning, so the null result comes from the day
    // and not from the version.
    EXPECT_EQ(game::MainPackageUpdateDialog::Show(10204), nullptr);
    Frames(20);
    EXPECT_FALSE(Visible("*/MainPackageUpdateDialog/Card"));

    // Switched off, the next day shows nothing and records nothing.
    game::Client::Ins()->Config->is_open_main_package_age = false;
    Clock().SetLocal({.year = 2026, .month = 3, .day = 8, .hour = 9});
    EXPECT_EQ(game::MainPackageUpdateDialog::Show(10204), nullptr);
    // Had the refused call recorded 8 March, the dialog could not appear below, where the clock
    // still stands on that day.
    EXPECT_EQ(game::Setting::LastMainUpdateTime().ToKeyText(), "2026-3-7");

    game::Client::Ins()->Config->is_open_main_package_age = true;
    ASSERT_NE(game::MainPackageUpdateDialog::Show(1020304), nullptr);
    Frames(20);
    EXPECT_EQ(TextOf("*/MainPackageUpdateDialog/Card/Version"), " v2.3.4");
    EXPECT_EQ(game::Setting::LastMainUpdateTime().ToKeyText(), "2026-3-8");
}

TEST_F(UpdateDialogsTest, ThePatchDialogsOkRestartsTheGame)
{
    ASSERT_NE(game::HotUpdateDialog::Show(), nullptr);
    Frames(20);
    ASSERT_TRUE(Visible("*/HotUpdateDialog/Card/OKBtn"));
    // A restart destroys everything of the scene and runs the start-up again.
    engine::GameObject::Create("RestartMarker");
    // Found before the click, so that its absence afterwards can only come from the restart.
    ASSERT_NE(Find("RestartMarker"), nullptr);
    Click("*/HotUpdateDialog/Card/OKBtn");
    Frames(10);
    EXPECT_EQ(Find("RestartMarker"), nullptr);
    EXPECT_FALSE(Visible("*/HotUpdateDialog/Card"));
    EXPECT_TRUE(game::Client::IsInited());
    EXPECT_NE(game::ModMenu::Ins(), nullptr);
}

} // namespace
} // namespace dialogs_test
