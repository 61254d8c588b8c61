/*
 * Tests the server program from outside, as a process with its own folder, over HTTP, HTTPS and
 * its admin command line. The first three tests each make a ServerProcess, and what they compare
 * is response status, printed text, exit status and files on disk. The admin test works on the
 * data folder without starting the server. The last test calls the loopback check directly, the
 * rule behind the refusal to listen elsewhere without TLS.
 */
#include "common/patch/PatchRules.hpp"
#include "engine/core/RawDeflate.hpp"
#include "server/Server.hpp"
#include "tests/support/ServerProcess.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/wait.h>
#include <unistd.h>

namespace server_test {
namespace {

namespace fs = std::filesystem;

TEST(ServerProgramTest, ServesUploadsCountsThemAndStopsOnSigterm)
{
    tests::ServerProcess server;
    int port = server.Start();
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    // The body is the reporter's {"P": ...} envelope in raw DEFLATE, with a single entry in logs,
    // which is why one event is counted below.
    auto result = client.Post("/api/report/upload", httplib::Headers{{"Content-Encoding", "deflate"}},
        engine::DeflateRaw(R"({"P":{"logs":[{"type":"open","sid":"s","time":5}],"time":6,"appId":"a","udid":"d"}})"),
        "application/json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(server.Stop(), 0);

    // The server has stopped by now, so the count has to come from what it stored in the data
    // folder.
    EXPECT_EQ(server.Admin("events count"), "1\n");
    // The mask keeps the nine read, write and execute bits; the folder must be exactly 0700,
    // closed to group and others.
    EXPECT_EQ(fs::status(server.DataFolder()).permissions() & fs::perms::all, fs::perms::owner_all);
    std::ifstream log(server.Folder() / "log");
    std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("event=listening"), std::string::npos);
    EXPECT_NE(text.find("path=/api/report/upload status=200"), std::string::npos);
}

TEST(ServerProgramTest, AdminCommandsAndRefusals)
{
    tests::ServerProcess server;
    // No server is started in this test, so the data folder is made by hand.
    fs::create_directories(server.DataFolder());
    fs::path picture = server.Folder() / "ad.png";
    fs::path text = server.Folder() / "not-a-picture.txt";
    // The eight signature bytes of PNG and one byte more. It could not be decoded as an image, yet
    // the command takes it, so the check looks at the leading bytes.
    std::ofstream(picture, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8) << "x";
    std::ofstream(text) << "hello";
    EXPECT_EQ(server.Admin("adverts add --type view --url https://example.org/a --image " + picture.string()), "1\n");
    EXPECT_EQ(server.Admin("adverts list"), "1\tview\thttps://example.org/a\t*\n");
    // With true as second argument the command is expected to fail, and the text returned is its
    // error message.
    EXPECT_EQ(server.Admin("adverts add --type view --url javascript:x --image " + picture.string(), true),
        "the advert link must be an http(s) address\n");
    EXPECT_NE(server.Admin("adverts add --type install --url https://e.org --image " + text.string(), true)
                  .find("neither PNG nor JPEG"),
        std::string::npos);
    EXPECT_EQ(server.Admin("accounts list"), "");

    // Patches: each file under its own name with its size and digest; a version is published once.
    fs::create_directories(server.Folder() / "patch");
    std::ofstream(server.Folder() / "patch" / "UI_!_Tip", std::ios::binary) << "tip";
    std::ofstream(server.Folder() / "patch" / ".hidden", std::ios::binary) << "x";
    std::ofstream(server.Folder() / "patch" / "two words", std::ios::binary) << "x";
    // Admin takes one command string, so each path is quoted to stay a single argument; "two
    // words" would be split otherwise.
    const std::string tip = "'" + (server.Folder() / "patch" / "UI_!_Tip").string() + "'";
    // File name, size in bytes (3 for "tip") and digest, separated by tabs.
    const std::string tipLine = "UI_!_Tip\t3\t" + patch::Digest("tip") + "\n";
    EXPECT_EQ(server.Admin("patches publish --app app --version 10000 --patch 1 --notice 'New look' " + tip), tipLine);
    EXPECT_NE(server.Admin("patches publish --app app --version 10000 --patch 1 " + tip, true).find("published already"),
        std::string::npos);
    // Patch 2 has not been published, so the refusal here comes from the file name and not from a
    // repeated number.
    for (const char* name : {".hidden", "two words"}) {
        SCOPED_TRACE(name);
        const std::string path = "'" + (server.Folder() / "patch" / name).string() + "'";
        EXPECT_NE(server.Admin("patches publish --app app --version 10000 --patch 2 " + path, true)
                      .find("not a plain patch file name"),
            std::string::npos);
    }
    EXPECT_NE(server.Admin("patches publish --app app --version 10000 --patch 2 " + tip + " " + tip, true)
                  .find("two files named"),
        std::string::npos);
    EXPECT_NE(server.Admin("patches publish --app app --version 10000 --patch x " + tip, true).find("patches publish --app"),
        std::string::npos);
    // Patch 1 alone is listed: the refused attempts at patch 2 left nothing behind.
    EXPECT_EQ(server.Admin("patches list"), "app\t10000\t1\t" + tipLine);

    // Anything but loopback needs TLS.
    pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stderr);
        execl(tests::ServerProcess::Binary().c_str(), "sudoku-server", "--listen", "0.0.0.0:0", "--data",
            server.DataFolder().c_str(), nullptr);
        // Reached if execl fails. _exit ends the child without returning into the test runner or
        // running its exit handlers, and 127 can't be mistaken for the expected 1.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
}

TEST(ServerProgramTest, ServesHttpsWithACertificate)
{
    tests::ServerProcess server;
    std::string cert = (server.Folder() / "cert.pem").string();
    std::string key = (server.Folder() / "key.pem").string();
    // A self-signed certificate valid for one day; -nodes leaves the key without a passphrase.
    std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + key +
        " -out " + cert + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    int port = server.Start({"--cert", cert, "--key", key});
    ASSERT_GT(port, 0);
    httplib::SSLClient client("127.0.0.1", port);
    // Nothing vouches for a self-signed certificate, so verification would fail the request.
    client.enable_server_certificate_verification(false);
    auto page = client.Get("/ucenter/user/license.html");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    httplib::Client plain("127.0.0.1", port);
    plain.set_read_timeout(2);
    auto refused = plain.Get("/ucenter/user/license.html");
    // Plain HTTP sent to the TLS port may get no response or an error status, but not the page.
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
