// Export and import on the settings screen through the desktop portal's file chooser, against a
// stand-in portal on a private session bus: the chosen file is written and read, a cancelled
// choice changes nothing, and with no portal the fixed file in the data folder is used.

#include "app/PortalFileChooser.hpp"
#include "engine/host/HostRegistry.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "screens/settings/StoreTransfer.hpp"
#include "tests/screens/settings/SettingsSceneFixture.hpp"
#include "tests/support/FakeFilePortal.hpp"
#include "tests/support/PrivateBus.hpp"

#include <chrono>
#include <functional>
#include <thread>

namespace settings_test {
namespace {

using tests::FakeFilePortal;

// The settings scene plus a private session bus and a real PortalFileChooser. Each test decides
// for itself whether a fake portal answers on that bus.
class PortalFileChooserTest : public SettingsScene
{
protected:
    // The bus comes first: libdbus reads the session bus's address once per process.
    void SetUp() override
    {
        bus.emplace();
        SettingsScene::SetUp();
    }
    void TearDown() override
    {
        // Undoes the setup in reverse. The chooser is withdrawn while it still exists, so the
        // runtime is not left with a reference to a destroyed object, and the bus goes last
        // because the chooser talks over it. Tests that never opened the settings have no chooser
        // to withdraw.
        if (chooser) {
            runtime->Withdraw<game::FileChooser>();
            chooser.reset();
        }
        SettingsScene::TearDown();
        bus.reset();
    }

    /// The settings screen over the hall, with the portal's chooser as the game's.
    void OpenSettingsWithPortal()
    {
        OpenHall();
        OpenSettingsFromHall();
        // Provide() is given a reference to the object held in `chooser`, so that object must stay
        // in place until TearDown() withdraws it.
        chooser.emplace(engine::HostRegistry::Current(), 1000);
        runtime->Provide<game::FileChooser>(*chooser);
    }

    /// Runs frames (in real time: the portal answers from another thread) until `done`, for at
    /// most about five seconds.
    bool FramesUntil(const std::function<bool()>& done)
    {
        // At most 500 rounds with a 10 ms sleep. `done` is asked before each round and once more
        // for the result, so it must be cheap and free of side effects.
        for (int i = 0; i < 500 && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }
    /// Runs frames for `seconds` of real time, so an answer on its way arrives.
    void RealSeconds(float seconds)
    {
        // For outcomes that must not happen: there is no condition to wait for, so the test lets
        // real time pass and then looks. The steady clock keeps the wait independent of changes to
        // the system time.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    bool Shown(const std::string& path)
    {
        engine::GameObject* object = driver->Find(path);
        // An active object under a hidden parent counts as not shown.
        return object && object->activeInHierarchy();
    }
    std::filesystem::path FixedFile() const { return data / game::StoreTransfer::DefaultFileName; }

    static constexpr const char* kExport = "*/SettingsBoard/Column/Links/ProgressRow/ExportBtn";
    static constexpr const char* kImport = "*/SettingsBoard/Column/Links/ProgressRow/ImportBtn";
    static constexpr const char* kConfirm = "*/CommonDialog/Card/Buttons/Confirm/Btn";

    // Declared before `chooser`, so that even without TearDown() the members are destroyed in the
    // right order: chooser first, then bus.
    std::optional<tests::PrivateBus> bus;
    std::optional<app::PortalFileChooser> chooser;
};

TEST_F(PortalFileChooserTest, TheChosenFileIsWrittenByExportAndReadByImport)
{
    ASSERT_TRUE(bus->Up()) << "dbus-daemon (scripts/setup installs it) could not start a private session bus";
    const auto folder = data / "Chosen folder";
    std::filesystem::create_directories(folder);
    // The space in the name has to come back from the "%20" of the portal's URI. If it were not
    // decoded, the export would create a differently named file and the wait below would run out.
    const auto chosen = folder / "my progress.json";
    FakeFilePortal portal(FakeFilePortal::Mode::Choose, "file://" + folder.string() + "/my%20progress.json");
    ASSERT_TRUE(portal.Up());
    // Serves as the marker of the whole round trip: false goes into the export, the live setting
    // is then turned to true, and only a real import can bring false back.
    game::Setting::SetIsShowTime(false);
    OpenSettingsWithPortal();

    Click(kExport);
    ASSERT_TRUE(FramesUntil([&] { return std::filesystem::exists(chosen); })) << "the chosen file was not written";
    // With a portal answering, the fallback file must not be written beside the chosen one.
    EXPECT_FALSE(std::filesystem::exists(FixedFile()));
    auto calls = portal.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "SaveFile");
    EXPECT_EQ(calls[0].currentName, "sudoku-export.json");
    EXPECT_EQ(calls[0].title, fw::LocalizedUtil::T("Settings_Export_Title"));

    game::Setting::SetIsShowTime(true);
    Click(kImport);
    ASSERT_TRUE(FramesUntil([&] { return Shown(kConfirm); })) << "the import's question did not come";
    calls = portal.Calls();
    // Two calls in all: the export made the first and the import added exactly one.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].method, "OpenFile");
    EXPECT_EQ(calls[1].title, fw::LocalizedUtil::T("Settings_Import_Title"));
    // The import waits for this answer, so the setting is read only after the confirmation.
    Click(kConfirm);
    Seconds(0.5f);
    EXPECT_FALSE(game::Setting::isShowTime()) << "the chosen file's progress was imported";
    EXPECT_NE(Hall(), nullptr) << "the game restarted on the imported progress";
}

TEST_F(PortalFileChooserTest, ACancelledChoiceChangesNothing)
{
    ASSERT_TRUE(bus->Up()) << "dbus-daemon (scripts/setup installs it) could not start a private session bus";
    FakeFilePortal portal(FakeFilePortal::Mode::Cancel);
    ASSERT_TRUE(portal.Up());
    // A good archive in the fixed place, which a cancelled import must not take instead.
    game::Setting::SetIsShowTime(false);
    std::string error;
    // The archive holds false and the live setting is turned to true right after. If a cancelled
    // import fell back to this file, its question would appear or the setting would flip.
    ASSERT_TRUE(game::StoreTransfer::WriteArchive(
        FixedFile(), game::StoreTransfer::ArchiveOf(engine::Prefs::Current(), 1773482400), error))
        << error;
    // The file exists already, so its presence proves nothing about the cancelled export. Its
    // write time is compared instead.
    const auto before = std::filesystem::last_write_time(FixedFile());
    game::Setting::SetIsShowTime(true);
    OpenSettingsWithPortal();

    Click(kExport);
    // The count shows only that the request arrived, not that the cancel has come back. The half
    // second after it lets the answer land before the import is pressed.
    ASSERT_TRUE(FramesUntil([&] { return portal.Calls().size() == 1; }));
    RealSeconds(0.5f);
    Click(kImport);
    ASSERT_TRUE(FramesUntil([&] { return portal.Calls().size() == 2; }));
    RealSeconds(0.5f);
    EXPECT_FALSE(Shown(kConfirm)) << "no question after a cancelled choice";
    EXPECT_EQ(std::filesystem::last_write_time(FixedFile()), before) << "the cancelled export wrote the fixed file";
    EXPECT_TRUE(game::Setting::isShowTime()) << "the store was replaced";
}

TEST_F(PortalFileChooserTest, WithoutAPortalTheFixedFileIsUsed)
{
    ASSERT_TRUE(bus->Up()) << "dbus-daemon (scripts/setup installs it) could not start a private session bus";
    game::Setting::SetIsShowTime(false);
    OpenSettingsWithPortal(); // nobody owns the portal's name on this bus

    Click(kExport);
    ASSERT_TRUE(FramesUntil([&] { return std::filesystem::exists(FixedFile()); })) << "no fallback to the fixed file";
    // Turned over after the export, so the false expected at the end can come only from the file.
    game::Setting::SetIsShowTime(true);
    Click(kImport);
    ASSERT_TRUE(FramesUntil([&] { return Shown(kConfirm); }));
    Click(kConfirm);
    Seconds(0.5f);
    EXPECT_FALSE(game::Setting::isShowTime()) << "the fixed file's progress was imported";
}

TEST_F(PortalFileChooserTest, SecondPressWhileTheChooserIsOpenAsksNothingMore)
{
    ASSERT_TRUE(bus->Up()) << "dbus-daemon (scripts/setup installs it) could not start a private session bus";
    // This portal takes the request and leaves it unanswered, so the second click falls while the
    // first is still pending.
    FakeFilePortal portal(FakeFilePortal::Mode::Silent);
    ASSERT_TRUE(portal.Up());
    OpenSettingsWithPortal();
    Click(kExport);
    ASSERT_TRUE(FramesUntil([&] { return portal.Calls().size() == 1; }));
    Click(kExport);
    RealSeconds(0.5f);
    // Checked after half a second of real time, because a second request would come in from
    // another thread and could be missed at once.
    EXPECT_EQ(portal.Calls().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(FixedFile())) << "a portal that is still asking is not 'no portal'";
}

// Needs no scene or bus, since PathOfUri is a static function, so this is a plain TEST.
TEST(PortalFileUriTest, LocalFileUrisBecomePaths)
{
    // Escapes stand for bytes, not characters: "%C3%A9" is the two-byte UTF-8 form of é. A '%'
    // without two hex digits after it, as in "100%", stays as it is.
    const struct
    {
        const char* uri;
        const char* path;
    } cases[] = {
        {"file:///home/player/progress.json", "/home/player/progress.json"},
        {"file:///home/player/My%20Files/caf%C3%A9.json", "/home/player/My Files/café.json"},
        {"file://localhost/tmp/a.json", "/tmp/a.json"},
        {"file://otherhost/tmp/a.json", ""},
        {"https://example.com/a.json", ""},
        {"file:///tmp/bad%00name", ""},
        {"file:///tmp/100%", "/tmp/100%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app::PortalFileChooser::PathOfUri(c.uri), c.path) << c.uri;
    }
}

} // namespace
} // namespace settings_test
