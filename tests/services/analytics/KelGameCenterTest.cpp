/*
 * Runs the static KelGameCenter reporter over loopback HTTP and checks which events arrive and
 * which stay on disk. The fixture puts a manual clock into the runtime, StartReporter sets up
 * address, app and account, and UploadAndWait turns frames until the log stops sending. The
 * answers come from a spawned server process, or from an in-process HTTP server where a test needs
 * bad replies. Starting the reporter leaves two events waiting, one open and one login, which is
 * the 2 that many checks expect.
 */
#include "services/analytics/KelGameCenter.hpp"

#include "engine/core/Clock.hpp"
#include "framework/json/Json.hpp"
#include "services/analytics/ReporterLog.hpp"
#include "tests/support/ClosedPort.hpp"
#include "tests/support/ExpectLogError.hpp"
#include "tests/support/GameFixture.hpp"
#include "tests/support/ServerProcess.hpp"

#include <chrono>
#include <fstream>
#include <httplib.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

class TestApp final : public game::KelGameConfig
{
public:
    explicit TestApp(std::string appId) : appId_(std::move(appId)) {}
    [[nodiscard]] std::string AppID() const override { return appId_; }
    [[nodiscard]] std::string UDID() const override { return "device-1"; }
    [[nodiscard]] std::string PkgType() const override { return "desktop"; }
    [[nodiscard]] std::string PkgVersion() const override { return "10000.-1"; }
    [[nodiscard]] fw::JObjectPtr DeviceInfo() const override { return fw::JObject::New(); }

private:
    std::string appId_;
};

class KelGameCenterTest : public tests::GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        auto manual = std::make_unique<engine::ManualClock>(1'800'000'000);
        // The raw pointer has to be taken before the move, because the unique_ptr is empty
        // afterwards.
        clock = manual.get();
        runtime->SetClock(std::move(manual));
        // One second is shorter than the 1600 ms the slow reply below takes, so that case ends in
        // a timeout, and well below the time UploadAndWait allows.
        game::KelGameCenter::SetRequestTimeout(std::chrono::milliseconds(1000));
    }

    // An empty base leaves the reporter without an address, and an empty appId makes SendLogs
    // refuse. SetAccount comes last and adds the login event.
    void StartReporter(const std::string& base, const std::string& appId = "app")
    {
        game::KelGameCenter::SetBaseURL(base);
        game::KelGameCenter::Init(std::make_shared<TestApp>(appId));
        game::KelGameCenter::SetAccount("device-1", "none");
    }

    /// Frames (and real time, for the loopback answers) until the upload has its answer.
    bool UploadAndWait()
    {
        // False here means that no upload began, so there is no answer to wait for.
        if (!game::KelGameCenter::SendLogs()) {
            return false;
        }
        // Up to 1000 rounds with at least 5 ms of sleep each give the answer five seconds or more.
        // The result only says that the upload ended: a failed one returns true as well, so
        // callers check the events too.
        for (int i = 0; i < 1000 && game::KelGameCenter::Log()->Sending(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return !game::KelGameCenter::Log()->Sending();
    }

    // Counts events rather than files, reading the disk directly so that the result does not
    // depend on what the log holds in memory.
    int Waiting()
    {
        int count = 0;
        for (const fs::path& file : game::KelGameCenter::Log()->EventFiles()) {
            std::ifstream in(file);
            count += fw::JArray::OptParse(std::string((std::istreambuf_iterator<char>(in)), {}))->Count();
        }
        return count;
    }

    engine::ManualClock* clock = nullptr;
};

TEST_F(KelGameCenterTest, FirstStartUploadsOneOpenAndOneLoginAndTakesTheServerConfiguration)
{
    tests::ServerProcess server;
    ASSERT_GT(server.Start(), 0);
    fs::path config = server.Folder() / "client.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // admin command reads the file.
    std::ofstream(config) << R"({"SupportSNS":true})";
    ASSERT_EQ(server.Admin("config set-client " + config.string(), true), "");

    fw::JObjectPtr handed;
    // Registered before the reporter starts, so a configuration handed out during the start is not
    // missed.
    game::KelGameCenter::AddConfigInited([&](const fw::JObjectPtr& c) { handed = c; });
    StartReporter(server.BaseURL());
    ASSERT_TRUE(UploadAndWait());
    EXPECT_EQ(server.Admin("events count"), "2\n");
    EXPECT_EQ(Waiting(), 0);
    ASSERT_TRUE(handed);
    EXPECT_TRUE(handed->Item("SupportSNS")->OptBool(false));
    EXPECT_EQ(game::KelGameCenter::Log()->HeartbeatInterval(), 60);
    EXPECT_TRUE(fs::exists(data / "kelgame/config"));
}

TEST_F(KelGameCenterTest, FiftyOneEventsGoAsFiftyAndOne)
{
    tests::ServerProcess server;
    ASSERT_GT(server.Start(), 0);
    StartReporter(server.BaseURL());
    // 49 events plus the open and login of the start make 51, one more than a single upload takes.
    for (int i = 0; i < 49; ++i) {
        auto event = fw::JObject::New();
        event->Add("type", "close");
        event->Add("sid", "s");
        event->Add("time", i);
        game::KelGameCenter::Log()->AddLog(event);
    }
    ASSERT_EQ(Waiting(), 51);
    ASSERT_TRUE(UploadAndWait());
    EXPECT_EQ(server.Admin("events count"), "50\n");
    ASSERT_TRUE(UploadAndWait());
    // The server's count is a running total: 50 after the first upload, 51 after the second.
    EXPECT_EQ(server.Admin("events count"), "51\n");
    EXPECT_EQ(Waiting(), 0);
}

TEST_F(KelGameCenterTest, FailedUploadsKeepEveryEvent)
{
    // A back-end of our own that answers badly in each of the ways a real one can.
    std::string mode;
    httplib::Server mock;
    mock.Post("/api/report/upload", [&](const httplib::Request&, httplib::Response& res) {
        if (mode == "slow") {
            std::this_thread::sleep_for(std::chrono::milliseconds(1600));
        }
        // Only the "500" case fails by status. The others carry 200, so the reporter has to judge
        // the body: HTML that is not JSON, or an object with an "E" member.
        res.status = mode == "500" ? 500 : 200;
        res.set_content(mode == "error" ? R"({"E":"database busy"})" : "<html>garbage</html>", "text/html");
    });
    // Binding before the thread starts makes the port known at once, so the address can be built
    // without waiting for the server.
    int port = mock.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { mock.listen_after_bind(); });

    StartReporter("http://127.0.0.1:" + std::to_string(port));
    tests::ExpectLogError failed("[KelGameCenter] Report failed: ");
    tests::ExpectLogError refused("[KelGameCenter] Report error: ");
    // "slow" has to stay last: its handler reads mode again after the sleep, when the client has
    // already given up, and a later case would change the string under it.
    for (const char* m : {"garbage", "error", "500", "slow"}) {
        SCOPED_TRACE(m);
        mode = m;
        ASSERT_TRUE(UploadAndWait());
        EXPECT_EQ(Waiting(), 2);
    }
    mock.stop();
    // stop() ends the listening loop, which lets the join return. Destroying a thread that is
    // still joinable would terminate the test program.
    serving.join();
    // Refused: a port that stays nobody's (the stopped one may be taken by another test's server).
    const tests::ClosedPort closed;
    game::KelGameCenter::SetBaseURL("http://127.0.0.1:" + std::to_string(closed.port()));
    ASSERT_TRUE(UploadAndWait());
    EXPECT_EQ(Waiting(), 2);
}

TEST_F(KelGameCenterTest, ABackEndThatDiesAndComesBackLosesNothing)
{
    tests::ServerProcess server;
    ASSERT_GT(server.Start(), 0);
    StartReporter(server.BaseURL());
    tests::ExpectLogError failed("[KelGameCenter] Report failed: ");
    server.Kill();
    ASSERT_TRUE(UploadAndWait());
    EXPECT_EQ(Waiting(), 2);
    // The address is not set again, so the restarted server has to answer at the same one. A final
    // count of 2 shows that the events were neither lost nor stored twice.
    ASSERT_GT(server.Start(), 0);
    ASSERT_TRUE(UploadAndWait());
    EXPECT_EQ(server.Admin("events count"), "2\n");
}

TEST_F(KelGameCenterTest, WithoutAnAddressNothingLeavesAndNoUrlIsRelative)
{
    StartReporter("");
    EXPECT_FALSE(game::KelGameCenter::SendLogs());
    EXPECT_EQ(Waiting(), 2);
    EXPECT_EQ(game::KelGameCenter::FeedBackURL(), "");
    EXPECT_EQ(game::KelGameCenter::CheckUpdateURL(), "");
    // Without a scheme the address is rejected and BaseURL is empty, rather than kept as a
    // relative URL.
    game::KelGameCenter::SetBaseURL("example.org/api");
    EXPECT_EQ(game::KelGameCenter::BaseURL(), "");
    // The trailing slash must not double up with the one that starts the path.
    game::KelGameCenter::SetBaseURL("https://example.org/");
    EXPECT_EQ(game::KelGameCenter::CheckUpdateURL(), "https://example.org/api/update/check");
    // The account id is percent-encoded, space as %20 and & as %26, so it cannot split the query
    // into further parameters.
    game::KelGameCenter::SetAccount("a b&c", "x");
    EXPECT_EQ(game::KelGameCenter::FeedBackURL(), "https://example.org/feedback?appId=app&udid=device-1&uid=a%20b%26c");
}

TEST_F(KelGameCenterTest, AMissingAppIdStopsUploadsOfSessionStarts)
{
    tests::ServerProcess server;
    ASSERT_GT(server.Start(), 0);
    StartReporter(server.BaseURL(), "");
    tests::ExpectLogError missing("[KelGameCenter] Report failed: AppID is null");
    // The address is valid here, so the refusal comes from the empty app id alone. Sending() must
    // stay false, or the log would look busy with an upload that never began.
    EXPECT_FALSE(game::KelGameCenter::SendLogs());
    EXPECT_FALSE(game::KelGameCenter::Log()->Sending());
    EXPECT_EQ(Waiting(), 2);
}

} // namespace
