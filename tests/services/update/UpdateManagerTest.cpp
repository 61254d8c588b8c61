/*
 * Drives UpdateManager through its whole course: switched off, offered a main package, and offered
 * patches that are downloaded, verified, replaced and dropped. CheckUpdate posts to a back-end and
 * the outcome comes back later through the listener, so the tests turn the runtime until enough
 * callbacks have arrived and then compare them in order. Most of this runs against a real server
 * process; malformed answers come from an in-process HTTP server. The manager is shared through
 * Ins(), so tests with it enabled call Reset before Init, and the fixture resets it again
 * afterwards.
 */
#include "services/update/UpdateManager.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Runtime.hpp"
#include "framework/json/Json.hpp"
#include "framework/resources/ResManager.hpp"
#include "framework/security/MD5Util.hpp"
#include "tests/support/GameFixture.hpp"
#include "tests/support/RunUntil.hpp"
#include "tests/support/ServerProcess.hpp"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

namespace game {
namespace {

// Raises one counter from every callback, so a single comparison with zero proves that none of
// them was called.
class CountingListener : public IUpdateListener
{
public:
    int calls = 0;
    void OnPassUpdate() override { ++calls; }
    void OnFindMainUpdate(const std::string&) override { ++calls; }
    void OnFindPatchUpdate(const std::string&, float) override { ++calls; }
    void OnPatchDownloadProgress(const std::string&, float, int, int) override { ++calls; }
    void OnPatchDownloadFail(const std::string&) override { ++calls; }
    void OnPatchDownloadFinish() override { ++calls; }
    void OnVerifyStart() override { ++calls; }
    void OnVerifyFail() override { ++calls; }
    void OnVerifySuccess() override { ++calls; }
    void OnError(const std::string&) override { ++calls; }
};

TEST(UpdateManagerTest, ASwitchedOffManagerIgnoresEverything)
{
    // Has to exist before Ins() is used, because the manager's state belongs to the current
    // runtime.
    engine::Runtime runtime;
    auto& manager = UpdateManager::Ins();
    manager.Init(10203, false);
    EXPECT_FALSE(manager.IsEnable());
    EXPECT_EQ(manager.VersionCode(), 0) << "the version code is kept only when enabled";
    EXPECT_EQ(manager.PatchVersionCode(), -1);
    CountingListener listener;
    manager.CheckUpdate("https://u", fw::JObject::New(), &listener);
    manager.GoToMainUpdate();
    manager.GotoPatchUpdate();
    EXPECT_EQ(listener.calls, 0);
    // Silence of the listener alone could also mean a check still under way; this shows that none
    // was begun.
    EXPECT_EQ(manager.ChecksStarted(), 0);
}

// Writes down what the manager says, in order.
class RecordingListener : public IUpdateListener
{
public:
    std::vector<std::string> said;
    void OnPassUpdate() override { said.push_back("pass"); }
    void OnFindMainUpdate(const std::string& info) override { said.push_back("main " + info); }
    void OnFindPatchUpdate(const std::string& info, float size) override
    {
        // The cast drops the decimals: std::to_string on the float itself would give 53.000000
        // where the tests expect 53.
        said.push_back("patch " + info + " " + std::to_string(static_cast<int>(size)));
    }
    void OnPatchDownloadProgress(const std::string& name, float, int current, int total) override
    {
        // The progress fraction is left out; the file name and the current/total pair are enough
        // to pin the order of downloads.
        said.push_back("got " + name + " " + std::to_string(current) + "/" + std::to_string(total));
    }
    void OnPatchDownloadFail(const std::string& error) override { said.push_back("fail " + error); }
    void OnPatchDownloadFinish() override { said.push_back("finish"); }
    void OnVerifyStart() override { said.push_back("verify"); }
    void OnVerifyFail() override { said.push_back("verify failed"); }
    void OnVerifySuccess() override { said.push_back("verified"); }
    void OnError(const std::string& error) override { said.push_back("error " + error); }
};

class EnabledUpdateManagerTest : public tests::GameFixture
{
protected:
    void TearDown() override
    {
        UpdateManager::Ins().Reset();
        // The opener installed by a test captures a local vector by reference, so it must be gone
        // once the test body has ended.
        engine::Application::SetUrlOpener(nullptr);
        GameFixture::TearDown();
    }

    // Checks and waits for the listener's first word about it.
    void Check(const std::string& url, std::size_t words = 1)
    {
        // Emptied before the request, so the count below covers this check only.
        listener.said.clear();
        auto custom = fw::JObject::New();
        custom->Add("appId", "com.calmgrid.sudoku");
        custom->Add("pkgType", "desktop");
        UpdateManager::Ins().CheckUpdate(url, custom, &listener);
        // Waits for at least this many words; the caller compares the exact list. A timeout ends
        // this helper but not the calling test, whose own expectations then fail as well.
        ASSERT_TRUE(tests::RunUntil(*runtime, [&] { return listener.said.size() >= words; }));
    }

    RecordingListener listener;
};

TEST_F(EnabledUpdateManagerTest, TheReferenceBackEndAnswersNoUpdateThenANewMainPackage)
{
    tests::ServerProcess server;
    ASSERT_GT(server.Start(), 0);
    auto& manager = UpdateManager::Ins();
    manager.Reset();
    manager.Init(10203, true);
    EXPECT_EQ(manager.PatchVersionCode(), -1);
    const std::string url = server.BaseURL() + "/api/update/check";

    // Three words are needed because a check that finds nothing new still verifies the installed
    // patch before it passes. Waiting for one would stop at "verify".
    Check(url, 3);
    EXPECT_EQ(listener.said, (std::vector<std::string>{"verify", "verified", "pass"}));

    // 10300 is above the 10203 given to Init, so the next answer is a main package rather than a
    // pass.
    server.Admin("releases add --app com.calmgrid.sudoku --version 10300 --url https://example.org/sudoku-1.3.0 --info Faster");
    Check(url);
    EXPECT_EQ(listener.said, std::vector<std::string>{"main Faster"});
    EXPECT_EQ(manager.LastUpdateType(), UpdateType::MainPak);
    std::vector<std::string> opened;
    engine::Application::SetUrlOpener([&](const std::string& link) { opened.push_back(link); });
    // Takes no address: it opens the link remembered from the last answer, so a check that found a
    // main package must come first.
    manager.GoToMainUpdate();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/sudoku-1.3.0"});

    // The same version is no news.
    manager.Init(10300, true);
    Check(url, 3);
    EXPECT_EQ(listener.said.back(), "pass");

    // A plain-http address off this machine is never asked.
    Check("http://updates.example.org/api/update/check");
    EXPECT_EQ(listener.said, std::vector<std::string>{"error the update address is neither https nor http on this machine"});
}

// Changes a published file inside the back-end's store, as a damaged disk or a meddler on the
// way would: the index still lists the digest and size it was published with.
void AlterPublishedFile(const tests::ServerProcess& server, const std::string& name, const std::string& bytes)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((server.DataFolder() / "backend.db").c_str(), &db), SQLITE_OK);
    // The server process has the same database open, so a lock held by it is waited out for up to
    // five seconds instead of failing the update at once.
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* update = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE patches SET bytes = ? WHERE name = ?", -1, &update, nullptr), SQLITE_OK);
    // Bound as a blob so the bytes are stored exactly as given. SQLITE_TRANSIENT makes SQLite take
    // its own copy.
    sqlite3_bind_blob(update, 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(update, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
    // An UPDATE that matches no row also ends in SQLITE_DONE. Without this check a mistyped name
    // would leave the file unaltered and the test would go on with a good one.
    EXPECT_GT(sqlite3_changes(db), 0);
    sqlite3_finalize(update);
    sqlite3_close(db);
}

TEST_F(EnabledUpdateManagerTest, PatchesPublishedOnTheBackEndAreUsedOnlyWhenTheirSizeAndDigestMatch)
{
    tests::ServerProcess server;
    ASSERT_GT(server.Start(), 0);
    const std::filesystem::path files = server.Folder() / "publish";
    const std::string hall = R"({"name":"HallBoard","rect":{"stretch":true}})";
    const std::string tip = "tip bytes";
    // Writes the given contents into an emptied folder, then publishes them as one patch version
    // for main version 10203. Files of an earlier call must not linger there, since each version
    // is meant to hold just the listed ones.
    const auto publish = [&](int patchVersion, const std::string& notice, const std::vector<std::pair<std::string, std::string>>& contents) {
        std::filesystem::remove_all(files);
        std::filesystem::create_directories(files);
        std::string paths;
        for (const auto& [name, bytes] : contents) {
            // The temporary stream closes at the end of the statement, so the bytes are on disk
            // before the admin command reads them.
            std::ofstream(files / name, std::ios::binary) << bytes;
            paths += " '" + (files / name).string() + "'";
        }
        const std::string said = server.Admin("patches publish --app com.calmgrid.sudoku --version 10203 --patch " +
                                              std::to_string(patchVersion) + " --notice '" + notice + "'" + paths, true);
        // The command prints one line per published file, so the number of line breaks must equal
        // the number of files.
        ASSERT_EQ(std::count(said.begin(), said.end(), '\n'), static_cast<long>(contents.size())) << said;
    };
    publish(4, "New look", {{"UI_!_HallBoard", hall}, {"UI_!_Tip", tip}});
    const std::string url = server.BaseURL() + "/api/update/check";
    const std::filesystem::path folder = fw::ResManager::FullDownloadDir();
    auto& manager = UpdateManager::Ins();
    manager.Reset();
    manager.Init(10203, true);

    Check(url);
    // The size offered is the sum over the files to fetch: 44 bytes for the board and 9 for the
    // tip, so the word is "patch New look 53".
    EXPECT_EQ(listener.said, std::vector<std::string>{"patch New look " + std::to_string(hall.size() + tip.size())});

    // A file that arrives changed is refused and nothing of it is used.
    const auto download = [&](std::size_t words) {
        // Cleared for each attempt. GotoPatchUpdate works from the answer of the last check, so
        // several attempts can follow one Check.
        listener.said.clear();
        manager.GotoPatchUpdate();
        ASSERT_TRUE(tests::RunUntil(*runtime, [&] { return listener.said.size() >= words; }));
    };
    // One extra space makes 45 bytes against the 44 in the index, so the size check refuses the
    // file before its digest matters.
    AlterPublishedFile(server, "UI_!_HallBoard", hall + " ");
    download(1);
    EXPECT_EQ(listener.said[0].rfind("fail patch UI_!_HallBoard: size", 0), 0u) << listener.said[0];
    EXPECT_FALSE(std::filesystem::exists(folder / "UI_!_HallBoard"));
    EXPECT_EQ(manager.PatchVersionCode(), -1);
    AlterPublishedFile(server, "UI_!_HallBoard", std::string(hall.size(), 'x')); // the right size, other bytes
    download(1);
    EXPECT_EQ(listener.said[0], "fail patch UI_!_HallBoard: the digest does not match the index");
    EXPECT_FALSE(std::filesystem::exists(folder / "UI_!_HallBoard"));
    EXPECT_EQ(manager.PatchVersionCode(), -1);

    // One bad file keeps the whole version out: the good one that came first is not used either.
    AlterPublishedFile(server, "UI_!_HallBoard", hall);
    // Also nine bytes long, so the size matches and only the digest can tell the difference.
    AlterPublishedFile(server, "UI_!_Tip", "tip bytez");
    download(2);
    EXPECT_EQ(listener.said, (std::vector<std::string>{"got UI_!_HallBoard 1/2",
                                                       "fail patch UI_!_Tip: the digest does not match the index"}));
    // "got" means received and checked, not in use: the board was announced above, yet it must not
    // appear in the patch folder while another file of the version fails.
    EXPECT_FALSE(std::filesystem::exists(folder / "UI_!_HallBoard"));
    EXPECT_EQ(manager.PatchVersionCode(), -1);

    // As published, every file lands in the patch folder and the index is installed last.
    AlterPublishedFile(server, "UI_!_Tip", tip);
    download(3);
    EXPECT_EQ(listener.said, (std::vector<std::string>{"got UI_!_HallBoard 1/2", "got UI_!_Tip 2/2", "finish"}));
    EXPECT_EQ(manager.PatchVersionCode(), 4);
    std::ifstream in(folder / "UI_!_HallBoard", std::ios::binary);
    // Compares the content too, since an existing file with the right name could still hold bytes
    // from one of the refused attempts.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), hall);
    // The resource named UI/HallBoard is served from the patch file UI_!_HallBoard.
    EXPECT_TRUE(fw::ResManager::Ins().ReqFile(fw::ResManager::PatchKey("UI/HallBoard")).has_value()) << "the resource loader sees the patch";

    // A later start reads the installed index; the back-end lists the same version, which is checked on the disk.
    manager.Reset();
    // Reset has dropped what the manager held in memory, so the 4 expected below can only come
    // from the index on disk.
    manager.Init(10203, true);
    EXPECT_EQ(manager.PatchVersionCode(), 4);
    Check(url, 3);
    EXPECT_EQ(listener.said, (std::vector<std::string>{"verify", "verified", "pass"}));
    std::ofstream(folder / "UI_!_Tip", std::ios::binary) << "tampered";
    Check(url, 2);
    // A failed verification ends the check without "pass", even though the back-end lists no newer
    // version.
    EXPECT_EQ(listener.said, (std::vector<std::string>{"verify", "verify failed"}));

    // The next patch version fetches only what changed against the installed index.
    publish(5, "Tips", {{"UI_!_HallBoard", hall}, {"UI_!_Tip", "tip bytes, second edition"}});
    Check(url);
    EXPECT_EQ(listener.said[0].rfind("patch Tips ", 0), 0u) << listener.said[0];
    download(2);
    EXPECT_EQ(listener.said, (std::vector<std::string>{"got UI_!_Tip 1/1", "finish"}));
    EXPECT_EQ(manager.PatchVersionCode(), 5);

    // A version that drops a file takes it out of use; a file no index listed is left alone.
    std::ofstream(folder / "UI_!_ByHand", std::ios::binary) << "placed by hand";
    // The tip is unchanged since version 5, so there is nothing to fetch and "finish" comes with
    // no "got" before it. Installing still has work to do: index 5 listed the board and index 6
    // does not, so the board is removed.
    publish(6, "Fewer", {{"UI_!_Tip", "tip bytes, second edition"}});
    Check(url);
    download(1);
    EXPECT_EQ(listener.said, std::vector<std::string>{"finish"});
    EXPECT_EQ(manager.PatchVersionCode(), 6);
    EXPECT_FALSE(std::filesystem::exists(folder / "UI_!_HallBoard"));
    EXPECT_TRUE(std::filesystem::exists(folder / "UI_!_Tip"));
    EXPECT_TRUE(std::filesystem::exists(folder / "UI_!_ByHand"));
    // The file placed by hand does not upset verification, which goes by what the index lists.
    Check(url, 3);
    EXPECT_EQ(listener.said, (std::vector<std::string>{"verify", "verified", "pass"}));
}

// Feeds the manager answers made by hand, first with unacceptable file names and then with broken
// structure, and expects a single error each time, before any download.
TEST_F(EnabledUpdateManagerTest, AnIndexWhoseNamesCouldLeaveThePatchFolderIsRefused)
{
    std::string answer;
    httplib::Server mock;
    // The handler reads the answer at request time through a reference, so one route serves every
    // case. The text is replaced only between checks, after the previous one has reported.
    mock.Post("/check", [&](const httplib::Request&, httplib::Response& res) { res.set_content(answer, "application/json"); });
    // Binding before the thread starts makes the port known here, where the base address is built
    // from it.
    const int port = mock.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { mock.listen_after_bind(); });
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    auto& manager = UpdateManager::Ins();
    manager.Reset();
    manager.Init(10203, true);
    // A true digest and the size of "x" keep the rest of the entry well formed, so the name is the
    // only ground for refusal.
    const std::string digest = fw::MD5Util::GetMD5(std::string("x"));
    for (const char* name : {"../prefs.db", "UI/HallBoard", "..", ".hidden", "", "a\\b", "C:x"}) {
        SCOPED_TRACE(name);
        answer = std::string(R"({"P":{"Type":2,"PatchVersion":1,"Patches":[{"Name":")") + name + R"(","MD5":")" + digest +
                 R"(","Size":1,"URL":")" + base + R"(/x"}]}}})";
        Check(base + "/check");
        // One word exactly: an unusable index must not also set off a verification or a patch
        // offer.
        ASSERT_EQ(listener.said.size(), 1u);
        EXPECT_EQ(listener.said[0].rfind("error the patch index of the answer is unusable", 0), 0u) << listener.said[0];
    }
    // In turn: no JSON at all, an error reply, an unknown update type, an array where an object
    // belongs, a malformed digest and a negative size. The messages differ, so only their common
    // prefix is compared.
    for (const char* bad : {"not json", R"({"E":"busy"})", R"({"P":{"Type":7}})", R"({"P":[]})",
                            R"({"P":{"Type":2,"PatchVersion":1,"Patches":[{"Name":"a","MD5":"zz","Size":1}]}})",
                            R"({"P":{"Type":2,"PatchVersion":1,"Patches":[{"Name":"a","MD5":"00000000000000000000000000000000","Size":-1}]}})"}) {
        SCOPED_TRACE(bad);
        answer = bad;
        Check(base + "/check");
        ASSERT_EQ(listener.said.size(), 1u);
        EXPECT_EQ(listener.said[0].rfind("error ", 0), 0u);
    }
    // Stop comes first: listen_after_bind returns only once the server is stopped, and join would
    // otherwise wait forever.
    mock.stop();
    serving.join();
}

} // namespace
} // namespace game
