/*
 * Tests an HTTP client on top of curl that delivers results through callbacks while it is pumped.
 * RunOne starts a request and pumps until the callback has stored a result, which the tests then
 * compare with what the loopback server's handlers noted in the fixture. A bad status and a failed
 * transfer are kept apart: the first keeps curlCode at CURLE_OK along with status and body, the
 * second reports status 0 and curl's own code. The hostile tests swap the server for one that
 * sends fixed raw bytes.
 */
#include "engine/net/HttpClient.hpp"

#include "tests/engine/net/LoopbackServer.hpp"
#include "tests/support/ClosedPort.hpp"

#include <curl/curl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace {

using engine::HttpClient;
using engine::HttpPairs;
using engine::HttpResult;
using namespace std::chrono_literals;

// Gives each test its own server, routes and client. The handlers write the seen fields while the
// server answers, so a test reads them only after its request has finished.
class HttpClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // httplib decodes the form into req.params, so this route notes both the raw body and the
        // decoded pairs, and the encoding can be checked from either end.
        server_.Http().Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            seenBody_ = req.body;
            seenContentType_ = req.get_header_value("Content-Type");
            seenParams_.clear();
            for (const auto& [key, value] : req.params) {
                seenParams_.emplace_back(key, value);
            }
            res.set_content("{\"data\":1}", "application/json");
        });
        server_.Http().Post("/raw", [this](const httplib::Request& req, httplib::Response& res) {
            seenBody_ = req.body;
            seenHeaders_ = req.headers;
            res.set_header("X-Answer", "yes");
            res.set_content("raw-ok", "text/plain");
        });
        server_.Http().Get("/bytes", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(binary_, "image/png");
        });
        server_.Http().Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        server_.Http().Get("/missing",
                           [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        server_.Http().Get(
            "/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/bytes"); });
        // 3000 bytes that run through all 256 values, because 7 and 256 share no factor: 0, 7, 14
        // and so on up to 252, then 259 % 256 = 3. This brings in zero bytes and line breaks,
        // which any handling as text would damage.
        for (int i = 0; i < 3000; ++i) {
            binary_.push_back(static_cast<char>((i * 7) % 256));
        }
        // Started last, so that the routes and binary_ are complete before the first request can
        // come in.
        server_.Start();
    }

    // Runs one request to its end and returns its result.
    template <typename Send>
    HttpResult RunOne(Send send)
    {
        std::optional<HttpResult> got;
        send([&got](const HttpResult& result) { got = result; });
        // EXPECT instead of ASSERT, because ASSERT leaves with a plain return, which does not
        // compile in a function that returns a value.
        EXPECT_TRUE(nettest::PumpUntil(client_, [&] { return got.has_value(); }));
        // Once the callback has run, the client must no longer count the request as pending.
        EXPECT_FALSE(client_.HasPending());
        // If the wait failed, got is empty, and the default result keeps the caller from reading
        // an empty optional.
        return got.value_or(HttpResult{});
    }

    nettest::LoopbackServer server_;
    HttpClient client_;
    std::string binary_;
    std::string seenBody_;
    std::string seenContentType_;
    HttpPairs seenParams_;
    httplib::Headers seenHeaders_;
};

TEST(HttpClientEncodeTest, EncodesFieldsInOrder)
{
    struct Case
    {
        HttpPairs fields;
        std::string expected;
    };
    // A space must become %20 and not +, while letters, digits and -._~ stay as they are. Other
    // characters are encoded byte by byte, so one Chinese character gives three groups. An empty
    // key or value keeps its equals sign. The "nul" case passes the length 3, since the string
    // would otherwise stop at the zero byte.
    const Case cases[] = {
        {{}, ""},
        {{{"a", "1"}}, "a=1"},
        {{{"z", "last"}, {"a", "first"}}, "z=last&a=first"},
        {{{"P", "{\"k\":\"a b&c=d\"}"}}, "P=%7B%22k%22%3A%22a%20b%26c%3Dd%22%7D"},
        {{{"name", "\xE4\xB8\xAD"}}, "name=%E4%B8%AD"},
        {{{"empty", ""}, {"", "v"}}, "empty=&=v"},
        {{{"nul", std::string("a\0b", 3)}}, "nul=a%00b"},
        {{{"safe", "AZaz09-._~"}}, "safe=AZaz09-._~"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(HttpClient::EncodeForm(c.fields), c.expected);
    }
}

TEST_F(HttpClientTest, FormPostReachesServerDecodedAndInOrder)
{
    // These values would be damaged without encoding: a bare + in a form decodes to a space, and a
    // bare & or = would split text into further pairs.
    const HttpPairs fields = {{"app_id", "42"}, {"udid", "dev ice+1"}, {"text", "\xE4\xB8\xAD&="}};
    HttpResult result = RunOne([&](auto done) { client_.PostForm(server_.Url("/form"), fields, 2s, done); });

    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.curlCode, CURLE_OK);
    EXPECT_TRUE(result.error.empty());
    EXPECT_EQ(result.body, "{\"data\":1}");
    EXPECT_EQ(result.Header("content-type"), "application/json");
    EXPECT_EQ(seenBody_, "app_id=42&udid=dev%20ice%2B1&text=%E4%B8%AD%26%3D");
    EXPECT_EQ(seenContentType_, "application/x-www-form-urlencoded");
    // httplib's params are a multimap sorted by key, so compare as a set.
    HttpPairs sortedSent = fields;
    std::ranges::sort(sortedSent);
    std::ranges::sort(seenParams_);
    EXPECT_EQ(seenParams_, sortedSent);
}

TEST_F(HttpClientTest, RawPostSendsHeadersAndBinaryBodyWithoutExpect)
{
    // Over a megabyte: large enough that curl would otherwise ask for "100 Continue".
    std::string body;
    // The limit is 1,126,400 bytes and each round adds 3000, so the loop stops after 376 rounds at
    // 1,128,000.
    while (body.size() < 1100 * 1024) {
        body += binary_;
    }
    // The length is needed because the literal begins with a zero byte; without it the string
    // would be empty and nothing would be appended.
    body += std::string("\0tail", 5);
    // (httplib would try to inflate a "Content-Encoding: deflate" body, so
    // the custom header stands in for it.)
    const HttpPairs headers = {{"Content-Type", "application/json"}, {"X-Sign", "abc 123"}};
    HttpResult result =
        RunOne([&](auto done) { client_.PostRaw(server_.Url("/raw"), headers, body, 2s, done); });

    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.body, "raw-ok");
    // The server sent X-Answer, so this also shows that the lookup ignores case.
    EXPECT_EQ(result.Header("X-ANSWER"), "yes");
    EXPECT_EQ(seenBody_, body);
    // Gives a marker for an absent header, so that it can be told from one sent with an empty
    // value.
    auto header = [this](const char* name) {
        auto it = seenHeaders_.find(name);
        return it == seenHeaders_.end() ? std::string("<none>") : it->second;
    };
    EXPECT_EQ(header("Content-Type"), "application/json");
    EXPECT_EQ(header("X-Sign"), "abc 123");
    // An exact length and no Transfer-Encoding show that the body went out with a known size and
    // not in chunks. An Expect header would mean that curl asked for a go-ahead before sending the
    // body.
    EXPECT_EQ(header("Content-Length"), std::to_string(body.size()));
    EXPECT_EQ(header("Expect"), "<none>");
    EXPECT_EQ(header("Transfer-Encoding"), "<none>");
}

TEST_F(HttpClientTest, GetDeliversBinaryBytes)
{
    // /moved redirects to /bytes, so both paths must end in the same result if the client follows
    // redirects by itself.
    for (const char* path : {"/bytes", "/moved"}) {
        SCOPED_TRACE(path);
        HttpResult result = RunOne([&](auto done) { client_.Get(server_.Url(path), 2s, done); });
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.status, 200);
        EXPECT_EQ(result.body, binary_);
        ASSERT_EQ(result.Bytes().size(), binary_.size());
        // Integer division makes the index 37, the first place where the pattern wraps: 37 * 7 =
        // 259, stored as 3. The cast compares the two as unsigned bytes, as plain char may be
        // signed.
        EXPECT_EQ(result.Bytes()[256 / 7 + 1], static_cast<std::uint8_t>(binary_[256 / 7 + 1]));
        EXPECT_EQ(result.Header("Content-Type"), "image/png");
        // Only the last answer's headers: the redirect's Location is gone.
        EXPECT_TRUE(result.Header("Location").empty());
    }
}

TEST_F(HttpClientTest, GetReadsFileUrls)
{
    // The process id keeps test processes that run at the same time from using the same file.
    auto path = std::filesystem::temp_directory_path() / ("net_file_" + std::to_string(::getpid()) + ".bin");
    {
        // The stream lives in its own block so that it is flushed and closed before the client
        // reads the file.
        std::ofstream out(path, std::ios::binary);
        out << binary_;
    }
    HttpResult result = RunOne([&](auto done) { client_.Get("file://" + path.string(), 2s, done); });
    // A file transfer has no HTTP status line, so success here cannot hinge on the server having
    // answered 200.
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.body, binary_);

    HttpResult missing =
        RunOne([&](auto done) { client_.Get("file://" + path.string() + ".none", 2s, done); });
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.curlCode, CURLE_FILE_COULDNT_READ_FILE);
    std::filesystem::remove(path);
}

TEST_F(HttpClientTest, HttpErrorStatusIsNotOkButKeepsStatusAndBody)
{
    struct Case
    {
        const char* path;
        long status;
        const char* body;
    };
    for (const Case& c : {Case{"/fail", 500, "broken"}, Case{"/missing", 404, ""}}) {
        SCOPED_TRACE(c.path);
        HttpResult result = RunOne([&](auto done) { client_.Get(server_.Url(c.path), 2s, done); });
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.status, c.status);
        // curl received a complete answer, so its code reports no error; the failure shows in ok
        // and in the text built from the status, such as "HTTP 500".
        EXPECT_EQ(result.curlCode, CURLE_OK);
        EXPECT_EQ(result.error, "HTTP " + std::to_string(c.status));
        EXPECT_EQ(result.body, c.body);
    }
}

TEST_F(HttpClientTest, TransportFailuresAreDeliveredFromPump)
{
    struct Case
    {
        const char* name;
        std::string url;
        int curlCode;
        // Only the time-out case is short: a loaded machine must not turn the others into time-outs.
        std::chrono::milliseconds timeout = 5s;
    };
    const tests::ClosedPort closed;
    // ASSERT, because the refused case builds its URL from this port and would mean nothing with
    // port 0.
    ASSERT_NE(closed.port(), 0);
    const std::string refused = "http://127.0.0.1:" + std::to_string(closed.port()) + "/";
    const Case cases[] = {
        {"refused", refused, CURLE_COULDNT_CONNECT},
        {"time-out", server_.Url("/hang"), CURLE_OPERATION_TIMEDOUT, 300ms},
        {"malformed", "http://[", CURLE_URL_MALFORMAT},
        {"unsupported scheme", "gopher://127.0.0.1/", CURLE_UNSUPPORTED_PROTOCOL},
        // TLS with verification against a plain-text server cannot succeed.
        {"tls to plain server", "https://127.0.0.1:" + server_.Url("").substr(17), CURLE_SSL_CONNECT_ERROR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool calledEarly = false;
        std::optional<HttpResult> got;
        client_.PostForm(c.url, {{"a", "b"}}, c.timeout, [&](const HttpResult& result) { got = result; });
        // Noted before the first pump: the callback must not run inside PostForm, even for a URL
        // that curl rejects at once. Callers can then count on their own code after the call
        // running before the callback.
        calledEarly = got.has_value();
        EXPECT_FALSE(calledEarly);
        EXPECT_TRUE(client_.HasPending());
        // ASSERT stops the test here if no result came, since the lines below dereference got.
        ASSERT_TRUE(nettest::PumpUntil(client_, [&] { return got.has_value(); }));
        EXPECT_FALSE(got->ok);
        EXPECT_EQ(got->curlCode, c.curlCode) << got->error;
        EXPECT_EQ(got->status, 0);
        EXPECT_FALSE(got->error.empty());
        EXPECT_FALSE(client_.HasPending());
    }
}

// Answers from a server that does not speak HTTP properly end as errors, never
// as a success or a crash.
TEST(HttpClientHostileTest, BrokenAnswersFailCleanly)
{
    struct Case
    {
        const char* name;
        std::string answer;
        int curlCode;
    };
    // Each answer fails in its own way. Text without a status line counts as HTTP/0.9, which curl
    // refuses by default; the truncated body brings 5 of the 100 bytes promised; zz is not a
    // hexadecimal chunk size; and abcd is not a gzip header.
    const Case cases[] = {
        {"nothing", "", CURLE_GOT_NOTHING},
        {"garbage", "garbage\r\n\r\n", CURLE_UNSUPPORTED_PROTOCOL},
        {"header without colon", "HTTP/1.1 200 OK\r\nNoColonHere\r\nContent-Length: 2\r\n\r\nok",
         CURLE_WEIRD_SERVER_REPLY},
        {"truncated body", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort", CURLE_PARTIAL_FILE},
        {"bad chunking", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n",
         CURLE_RECV_ERROR},
        {"bad compression", "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 4\r\n\r\nabcd",
         CURLE_BAD_CONTENT_ENCODING},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server and client for each case, so no connection or leftover state from one
        // broken answer can affect the next.
        nettest::RawServer server(c.answer);
        HttpClient client;
        std::optional<HttpResult> got;
        client.Get(server.Url(), 2s, [&](const HttpResult& result) { got = result; });
        ASSERT_TRUE(nettest::PumpUntil(client, [&] { return got.has_value(); }));
        EXPECT_FALSE(got->ok);
        EXPECT_EQ(got->curlCode, c.curlCode) << got->error;
        EXPECT_FALSE(got->error.empty());
    }
}

TEST(HttpClientHostileTest, OddHeaderValuesAreTrimmed)
{
    nettest::RawServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nX-Empty:\r\n"
                              "X-Spaced:   padded value  \r\n\r\nok");
    HttpClient client;
    std::optional<HttpResult> got;
    client.Get(server.Url(), 2s, [&](const HttpResult& result) { got = result; });
    ASSERT_TRUE(nettest::PumpUntil(client, [&] { return got.has_value(); }));
    ASSERT_TRUE(got->ok) << got->error;
    EXPECT_EQ(got->body, "ok");
    EXPECT_EQ(got->Header("X-Spaced"), "padded value");
    EXPECT_TRUE(got->Header("X-Empty").empty());
    // The three are Content-Length, X-Empty and X-Spaced. Header gives an empty text for an absent
    // header too, so it is this count that shows X-Empty was kept; it also shows that the status
    // line is not stored as a header.
    EXPECT_EQ(got->headers.size(), 3u);
}

} // namespace
