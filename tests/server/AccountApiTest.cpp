/*
 * Drives the account endpoints over HTTP and judges them by the code in each JSON answer, where 0
 * is success and each kind of refusal has its own number. The first test is one chain: the account
 * it registers is signed in again, which replaces the token, and the new token is then used for
 * the identity check. It ends by stopping the server and searching its database files for secrets.
 * The others cover visitor accounts and the HTML pages.
 */
#include "common/account/AccountRules.hpp"
#include "server/AccountApi.hpp"
#include "tests/server/ServerFixture.hpp"

#include <fstream>
#include <sstream>

namespace server_test {
namespace {

using AccountApiTest = ServerFixture;

// Params is a multimap, so emplace adds a second value instead of replacing one; callers leave
// these three fields out. The case without an app id writes out its form for that reason.
httplib::Params Client(httplib::Params extra)
{
    extra.emplace("appid", "app");
    extra.emplace("device", "dev");
    extra.emplace("version", "1000000");
    return extra;
}

TEST_F(AccountApiTest, RegisterSignInAndTheIdentityCheck)
{
    auto registered = Body(Form("/ucenter/user/register_with_username",
        Client({{"username", "player_one"}, {"pwd", "se-cret.1"}})));
    EXPECT_EQ(registered->Item("code")->OptInt(-1), 0);
    std::string token = registered->Item("data")->Item("token")->OptString();
    EXPECT_EQ(token.size(), 64u);
    // The fallback is the opposite of the expected value, so a missing member cannot pass for the
    // right answer.
    EXPECT_FALSE(registered->Item("data")->Item("id_card")->OptBool(true));

    struct Case
    {
        const char* name;
        httplib::Params form;
        int code;
    };
    const Case refused[] = {
        {"taken", Client({{"username", "player_one"}, {"pwd", "another1"}}), 1004},
        {"short name", Client({{"username", "abc"}, {"pwd", "another1"}}), 1002},
        {"bad password", Client({{"username", "player_two"}, {"pwd", "abc@def"}}), 1003},
        {"no app id", {{"device", "dev"}, {"username", "player_three"}, {"pwd", "another1"}}, 1000},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Body(Form("/ucenter/user/register_with_username", c.form))->Item("code")->OptInt(-1), c.code);
    }

    auto wrong = Body(Form("/ucenter/user/login_with_username", Client({{"username", "player_one"}, {"pwd", "nope12"}})));
    EXPECT_EQ(wrong->Item("code")->OptInt(-1), 1001);
    auto signedIn =
        Body(Form("/ucenter/user/login_with_username", Client({{"username", "player_one"}, {"pwd", "se-cret.1"}})));
    EXPECT_EQ(signedIn->Item("code")->OptInt(-1), 0);
    std::string newToken = signedIn->Item("data")->Item("token")->OptString();
    EXPECT_NE(newToken, token);

    auto bind = [&](const std::string& name, const std::string& id, const std::string& t) {
        return Body(Form("/ucenter/user/bind_card", {{"cardname", name}, {"cardid", id}, {"token", t}}))
            ->Item("code")
            ->OptInt(-1);
    };
    EXPECT_EQ(bind("张三", "11010119900101123X", token), 1005); // the old token signed out
    EXPECT_EQ(bind("Zhang", "11010119900101123X", newToken), 1006);
    // This number has 16 characters instead of 18.
    EXPECT_EQ(bind("张三", "1101011990010112", newToken), 1007);
    // A lower-case x as the last character is accepted like the capital one.
    EXPECT_EQ(bind("张三", "11010119900101123x", newToken), 0);
    // Only one account exists, so the refused registrations left nothing behind.
    auto accounts = backend->Data().ListAccounts();
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_TRUE(accounts[0].identityPassed);

    // Neither the password nor the identity number can be found in the store.
    backend->Stop();
    // The server has to be finished before its files are read.
    thread.join();
    // Makes the member joinable again, since join on a thread that was already joined throws.
    thread = std::thread([] {});
    std::ostringstream bytes;
    // SQLite may still hold recent writes in the write-ahead log, so the main file alone would not
    // be enough.
    for (const char* file : {"backend.db", "backend.db-wal"}) {
        std::ifstream in(data / file, std::ios::binary);
        bytes << in.rdbuf();
    }
    EXPECT_EQ(bytes.str().find("se-cret.1"), std::string::npos);
    // The search leaves out the end of the number, so it would match whichever case of the last
    // letter was stored.
    EXPECT_EQ(bytes.str().find("1101011990010112"), std::string::npos);
}

TEST_F(AccountApiTest, AVisitorGetsCredentialsThatSignInLater)
{
    auto visitor = Body(Form("/ucenter/user/login_with_visitor", Client({})));
    ASSERT_EQ(visitor->Item("code")->OptInt(-1), 0);
    std::string name = visitor->Item("data")->Item("username")->OptString();
    std::string password = visitor->Item("data")->Item("password")->OptString();
    // The generated pair must pass the same rules as a typed one, because it is used below for an
    // ordinary sign-in.
    EXPECT_TRUE(account::IsValidUsername(name));
    EXPECT_TRUE(account::IsValidPassword(password));
    auto again = Body(Form("/ucenter/user/login_with_username", Client({{"username", name}, {"pwd", password}})));
    EXPECT_EQ(again->Item("code")->OptInt(-1), 0);
    // The same open_id shows that the sign-in reached the visitor's account and not a new one.
    EXPECT_EQ(again->Item("data")->Item("open_id")->OptString(), visitor->Item("data")->Item("open_id")->OptString());
}

TEST_F(AccountApiTest, PagesEscapeWhatTheyAreGiven)
{
    for (const char* path : {"/ucenter/user/reset_password.html", "/ucenter/user/license.html",
             "/ucenter/user/privacy.html"}) {
        SCOPED_TRACE(path);
        auto page = client->Get(path);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 200);
    }
    // The query decodes to {"username":"<script>"}, so the name must come back as text and not as
    // a tag.
    auto centre = client->Get("/user/my.html?data=%7B%22username%22%3A%22%3Cscript%3E%22%7D");
    ASSERT_TRUE(centre);
    EXPECT_NE(centre->body.find("&lt;script&gt;"), std::string::npos);
    EXPECT_EQ(centre->body.find("<script>"), std::string::npos);
}

} // namespace
} // namespace server_test
