#include "server/Deflate.hpp"
#include "server/Server.hpp"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace server_test {
namespace {

namespace fs = std::filesystem;

std::string Shell(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) {
            out += buffer;
        }
        pclose(pipe);
    }
    return out;
}

class ServerProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::random_device seed;
        dir = fs::temp_directory_path() / ("sudoku-server-program-" + std::to_string(seed()));
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        fs::remove_all(dir);
    }

    /// Starts the executable; the bound port, or 0 when it did not come up within 10 s.
    int Start(std::vector<std::string> extra)
    {
        fs::path portFile = dir / "port";
        std::vector<std::string> args{SUDOKU_SERVER_BIN, "--listen", "127.0.0.1:0", "--data", (dir / "data").string(),
            "--hash-cost", "min", "--port-file", portFile.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        pid = fork();
        if (pid == 0) {
            std::freopen((dir / "log").c_str(), "w", stderr);
            std::vector<char*> argv;
            for (auto& a : args) {
                argv.push_back(a.data());
            }
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        for (int i = 0; i < 1000; ++i) {
            std::ifstream in(portFile);
            int port = 0;
            if (in >> port && port > 0) {
                return port;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return 0;
    }

    /// Waits up to 10 s for the process; its exit code, or -1 when it did not end.
    int WaitExit()
    {
        for (int i = 0; i < 1000; ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

    fs::path dir;
    pid_t pid = 0;
};

TEST_F(ServerProgramTest, ServesUploadsCountsThemAndStopsOnSigterm)
{
    int port = Start({});
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    auto result = client.Post("/api/report/upload", httplib::Headers{{"Content-Encoding", "deflate"}},
        server::DeflateRaw(R"({"P":{"logs":[{"type":"open","sid":"s","time":5}],"time":6,"appId":"a","udid":"d"}})"),
        "application/json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(), 0);

    std::string data = (dir / "data").string();
    EXPECT_EQ(Shell(std::string(SUDOKU_SERVER_BIN) + " events count --data " + data), "1\n");
    EXPECT_EQ(fs::status(dir / "data").permissions() & fs::perms::all, fs::perms::owner_all);
    std::ifstream log(dir / "log");
    std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("event=listening"), std::string::npos);
    EXPECT_NE(text.find("path=/api/report/upload status=200"), std::string::npos);
}

TEST_F(ServerProgramTest, AdminCommandsAndRefusals)
{
    std::string bin = SUDOKU_SERVER_BIN;
    std::string data = (dir / "data").string();
    fs::create_directories(data);
    {
        std::ofstream(dir / "ad.png", std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8) << "x";
        std::ofstream(dir / "not-a-picture.txt") << "hello";
    }
    EXPECT_EQ(Shell(bin + " adverts add --data " + data + " --type view --url https://example.org/a --image " +
                  (dir / "ad.png").string()),
        "1\n");
    EXPECT_EQ(Shell(bin + " adverts list --data " + data), "1\tview\thttps://example.org/a\t*\n");
    EXPECT_EQ(Shell(bin + " adverts add --data " + data + " --type view --url javascript:x --image " +
                  (dir / "ad.png").string() + " 2>&1"),
        "the advert link must be an http(s) address\n");
    EXPECT_NE(Shell(bin + " adverts add --data " + data + " --type install --url https://e.org --image " +
                  (dir / "not-a-picture.txt").string() + " 2>&1")
                  .find("neither PNG nor JPEG"),
        std::string::npos);
    EXPECT_EQ(Shell(bin + " accounts list --data " + data), "");
    EXPECT_NE(Shell(bin + " events count --data " + (dir / "nowhere").string() + " 2>&1").find("no data folder"),
        std::string::npos);

    // Anything but loopback needs TLS.
    pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stderr);
        execl(bin.c_str(), bin.c_str(), "--listen", "0.0.0.0:0", "--data", data.c_str(), nullptr);
        _exit(127);
    }
    EXPECT_EQ(WaitExit(), 1);
}

TEST_F(ServerProgramTest, ServesHttpsWithACertificate)
{
    std::string cert = (dir / "cert.pem").string();
    std::string key = (dir / "key.pem").string();
    Shell("openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + key + " -out " + cert +
        " 2>/dev/null");
    ASSERT_TRUE(fs::exists(cert));
    int port = Start({"--cert", cert, "--key", key});
    ASSERT_GT(port, 0);
    httplib::SSLClient client("127.0.0.1", port);
    client.enable_server_certificate_verification(false);
    auto page = client.Get("/ucenter/user/license.html");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    httplib::Client plain("127.0.0.1", port);
    plain.set_read_timeout(2);
    auto refused = plain.Get("/ucenter/user/license.html");
    EXPECT_TRUE(!refused || refused->status != 200);
}

TEST(ServerOptions, OnlyLoopbackListensWithoutTls)
{
    for (const char* host : {"127.0.0.1", "127.1.2.3", "::1", "[::1]", "localhost"}) {
        EXPECT_TRUE(server::IsLoopback(host)) << host;
    }
    for (const char* host : {"0.0.0.0", "10.0.0.1", "::", "example.org", "128.0.0.1"}) {
        EXPECT_FALSE(server::IsLoopback(host)) << host;
    }
}

} // namespace
} // namespace server_test
