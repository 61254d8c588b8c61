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

#include <chrono>
#include <fstream>
#include <thread>

namespace game {
namespace {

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
        said.push_back("patch " + info + " " + std::to_string(static_cast<int>(size)));
    }
    void OnPatchDownloadProgress(const std::string& name, float, int current, int total) override
    {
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
        engine::Application::SetUrlOpener(nullptr);
        GameFixture::TearDown();
    }

    // Checks and waits for the listener's first word about it.
    void Check(const std::string& url, std::size_t words = 1)
    {
        listener.said.clear();
        auto custom = fw::JObject::New();
        custom->Add("appId", "com.calmgrid.sudoku");
        custom->Add("pkgType", "desktop");
        UpdateManager::Ins().CheckUpdate(url, custom, &listener);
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

    Check(url, 3);
    EXPECT_EQ(listener.said, (std::vector<std::string>{"verify", "verified", "pass"}));

    server.Admin("releases add --app com.calmgrid.sudoku --version 10300 --url https://example.org/sudoku-1.3.0 --info Faster");
    Check(url);
    EXPECT_EQ(listener.said, std::vector<std::string>{"main Faster"});
    EXPECT_EQ(manager.LastUpdateType(), UpdateType::MainPak);
    std::vector<std::string> opened;
    engine::Application::SetUrlOpener([&](const std::string& link) { opened.push_back(link); });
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

TEST_F(EnabledUpdateManagerTest, PatchesAreUsedOnlyWhenTheirSizeAndDigestMatch)
{
    const std::string hall = R"({"name":"HallBoard","rect":{"stretch":true}})";
    const std::string tip = "tip bytes";
    const std::string tip2 = "tip bytes, second edition";
    std::string answer;
    std::string servedHall = hall;
    httplib::Server mock;
    mock.Post("/check", [&](const httplib::Request&, httplib::Response& res) { res.set_content(answer, "application/json"); });
    mock.Get("/files/hall", [&](const httplib::Request&, httplib::Response& res) { res.set_content(servedHall, "application/octet-stream"); });
    mock.Get("/files/tip", [&](const httplib::Request&, httplib::Response& res) { res.set_content(tip, "application/octet-stream"); });
    mock.Get("/files/tip2", [&](const httplib::Request&, httplib::Response& res) { res.set_content(tip2, "application/octet-stream"); });
    const int port = mock.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { mock.listen_after_bind(); });
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    const auto entry = [&](const std::string& name, const std::string& bytes, const std::string& path) {
        return R"({"Name":")" + name + R"(","MD5":")" + fw::MD5Util::GetMD5(bytes) + R"(","Size":)" +
               std::to_string(bytes.size()) + R"(,"URL":")" + base + path + R"("})";
    };
    const std::string index = R"({"Type":2,"PatchVersion":4,"Notice":"New look","Patches":[)" +
                              entry("UI_!_HallBoard", hall, "/files/hall") + "," + entry("UI_!_Tip", tip, "/files/tip") + "]}";
    const std::filesystem::path folder = fw::ResManager::FullDownloadDir();
    auto& manager = UpdateManager::Ins();
    manager.Reset();
    manager.Init(10203, true);

    // A patch that arrives changed is refused and nothing of it is used.
    answer = R"({"P":)" + index + "}";
    Check(base + "/check");
    EXPECT_EQ(listener.said, std::vector<std::string>{"patch New look " + std::to_string(hall.size() + tip.size())});
    servedHall = hall + " ";
    listener.said.clear();
    manager.GotoPatchUpdate();
    ASSERT_TRUE(tests::RunUntil(*runtime, [&] { return !listener.said.empty(); }));
    EXPECT_EQ(listener.said[0].rfind("fail patch UI_!_HallBoard: size", 0), 0u) << listener.said[0];
    EXPECT_FALSE(std::filesystem::exists(folder / "UI_!_HallBoard"));
    EXPECT_EQ(manager.PatchVersionCode(), -1);
    servedHall = std::string(hall.size(), 'x'); // the right size, other bytes
    listener.said.clear();
    manager.GotoPatchUpdate();
    ASSERT_TRUE(tests::RunUntil(*runtime, [&] { return !listener.said.empty(); }));
    EXPECT_EQ(listener.said[0], "fail patch UI_!_HallBoard: the digest does not match the index");
    EXPECT_FALSE(std::filesystem::exists(folder / "UI_!_HallBoard"));

    servedHall = hall;
    listener.said.clear();
    manager.GotoPatchUpdate();
    ASSERT_TRUE(tests::RunUntil(*runtime, [&] { return listener.said.size() >= 3; }));
    EXPECT_EQ(listener.said, (std::vector<std::string>{"got UI_!_HallBoard 1/2", "got UI_!_Tip 2/2", "finish"}));
    EXPECT_EQ(manager.PatchVersionCode(), 4);
    std::ifstream in(folder / "UI_!_HallBoard", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), hall);

    // A later start reads the installed index; "no update" verifies the files on the disk.
    manager.Reset();
    manager.Init(10203, true);
    EXPECT_EQ(manager.PatchVersionCode(), 4);
    answer = R"({"P":{"Type":0}})";
    Check(base + "/check", 3);
    EXPECT_EQ(listener.said, (std::vector<std::string>{"verify", "verified", "pass"}));
    std::ofstream(folder / "UI_!_Tip", std::ios::binary) << "tampered";
    Check(base + "/check", 2);
    EXPECT_EQ(listener.said, (std::vector<std::string>{"verify", "verify failed"}));

    // A changed patch list only fetches what changed.
    answer = R"({"P":{"Type":2,"PatchVersion":5,"Notice":"","Patches":[)" + entry("UI_!_HallBoard", hall, "/files/hall") + "," +
             entry("UI_!_Tip", tip2, "/files/tip2") + "]}}";
    Check(base + "/check");
    listener.said.clear();
    manager.GotoPatchUpdate();
    ASSERT_TRUE(tests::RunUntil(*runtime, [&] { return listener.said.size() >= 2; }));
    EXPECT_EQ(listener.said, (std::vector<std::string>{"got UI_!_Tip 1/1", "finish"}));
    EXPECT_EQ(manager.PatchVersionCode(), 5);
    mock.stop();
    serving.join();
}

TEST_F(EnabledUpdateManagerTest, AnIndexWhoseNamesCouldLeaveThePatchFolderIsRefused)
{
    std::string answer;
    httplib::Server mock;
    mock.Post("/check", [&](const httplib::Request&, httplib::Response& res) { res.set_content(answer, "application/json"); });
    const int port = mock.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { mock.listen_after_bind(); });
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    auto& manager = UpdateManager::Ins();
    manager.Reset();
    manager.Init(10203, true);
    const std::string digest = fw::MD5Util::GetMD5(std::string("x"));
    for (const char* name : {"../prefs.db", "UI/HallBoard", "..", ".hidden", "", "a\\b", "C:x"}) {
        SCOPED_TRACE(name);
        answer = std::string(R"({"P":{"Type":2,"PatchVersion":1,"Patches":[{"Name":")") + name + R"(","MD5":")" + digest +
                 R"(","Size":1,"URL":")" + base + R"(/x"}]}}})";
        Check(base + "/check");
        ASSERT_EQ(listener.said.size(), 1u);
        EXPECT_EQ(listener.said[0].rfind("error the patch index of the answer is unusable", 0), 0u) << listener.said[0];
    }
    for (const char* bad : {"not json", R"({"E":"busy"})", R"({"P":{"Type":7}})", R"({"P":[]})",
                            R"({"P":{"Type":2,"PatchVersion":1,"Patches":[{"Name":"a","MD5":"zz","Size":1}]}})",
                            R"({"P":{"Type":2,"PatchVersion":1,"Patches":[{"Name":"a","MD5":"00000000000000000000000000000000","Size":-1}]}})"}) {
        SCOPED_TRACE(bad);
        answer = bad;
        Check(base + "/check");
        ASSERT_EQ(listener.said.size(), 1u);
        EXPECT_EQ(listener.said[0].rfind("error ", 0), 0u);
    }
    mock.stop();
    serving.join();
}

} // namespace
} // namespace game
