/*
 * Runs TavoPassLogin's account flows from request to answer: registering, signing in, the
 * automatic sign-in, the identity check and the page addresses. Requests go over loopback to a
 * server process or a small HTTP server inside the test, and answers arrive while the fixture runs
 * frames. Passwords go to a MemoryVault whose shelf the fixture shares, so they survive a Reset. A
 * test that plays the next start calls Reset, then sets the vault, the address and the app id
 * again before AutoLogin.
 */
#include "services/login/TavoPassLogin.hpp"

#include "engine/core/Log.hpp"
#include "engine/prefs/Prefs.hpp"
#include "framework/json/Json.hpp"
#include "framework/localization/Localization.hpp"
#include "framework/localization/LocalizedDict.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "framework/security/AESUtil.hpp"
#include "framework/security/PlayerPrefsAES.hpp"
#include "shell/Client.hpp"
#include "startup/GameClient.hpp"
#include "tests/services/login/MemoryVault.hpp"
#include "tests/support/ClosedPort.hpp"
#include "tests/support/GameFixture.hpp"
#include "tests/support/ServerProcess.hpp"

#include <chrono>
#include <optional>
#include <fstream>
#include <httplib.h>
#include <thread>

namespace game {
namespace {

using namespace std::chrono_literals;

// Starts a client and records the tips and wait calls that the sign-in code makes through its
// hooks. `vault` is the shelf, not the vault object: TavoPassLogin owns the object, while a test
// can read or change the shelf at any time and put a new MemoryVault over it after a Reset.
class TavoPassLoginTest : public tests::GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        fw::Localization::Init(fw::LanguageEnum::en);
        fw::LocalizedDict::Load("TavoText");
        vault = std::make_shared<tests::MemoryVault::Shelf>();
        // The vault and the hooks are in place before the client starts, so that whatever start-up
        // does with them already meets the test's own.
        TavoPassLogin::SetVault(std::make_unique<tests::MemoryVault>(vault));
        TavoPassHooks::Current().ShowTip = [this](const std::string& text) { tips.push_back(text); };
        TavoPassHooks::Current().ShowWait = [this] { ++waits; };
        // Counting up and down shows an unbalanced pair either way: a missing hide leaves 1, and
        // one hide too many gives -1.
        TavoPassHooks::Current().HideWait = [this] { --waits; };
        client = &GameClient::Create();
        client->Init(nullptr);
        Frames(3);
        ASSERT_TRUE(Client::IsInited());
        TavoPassLogin::AppID() = "app-1";
    }

    void TearDown() override
    {
        GameFixture::TearDown();
    }

    /// Frames (and real time, for the loopback answers) until `done` or about 5 s.
    template <typename Done>
    bool WaitFor(Done done)
    {
        for (int i = 0; i < 1000 && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(5ms);
        }
        // Asked once more after the loop, so an answer that came with the last frame still counts.
        return done();
    }

    /// Runs one sign-in operation to its answer.
    template <typename Op>
    fw::JObjectPtr SignIn(Op op)
    {
        // The flag is separate from the answer because null is a proper answer, the one a refused
        // sign-in gives. The pointer alone could not tell it from no answer yet.
        bool answered = false;
        fw::JObjectPtr answer;
        op([&](const fw::JObjectPtr& data) {
            answered = true;
            answer = data;
        });
        EXPECT_TRUE(WaitFor([&] { return answered; }));
        return answer;
    }

    // Runs the identity check to its answer. The optional starts empty so that a refusal ends the
    // wait just as a pass does; a wait that runs out fails the test and returns false.
    bool Bind(const std::string& name, const std::string& id)
    {
        std::optional<bool> passed;
        TavoPassLogin::BindCard(name, id, [&](bool ok) { passed = ok; });
        EXPECT_TRUE(WaitFor([&] { return passed.has_value(); }));
        return passed.value_or(false);
    }

    // Starts the server process and points TavoPassLogin at it, so it has to come before the first
    // request of a test. Port 0 counts as a failed start.
    std::string StartServer()
    {
        const int port = server.Start();
        EXPECT_NE(port, 0);
        TavoPassLogin::SetBaseURL(server.BaseURL());
        return server.BaseURL();
    }

    /// Everything the store holds: the raw file and every entry decrypted where it decrypts.
    std::string StoreText()
    {
        std::string text;
        // SQLite can keep recent writes in the -wal file before they move to the main one, so a
        // search of prefs.db alone could miss them. A file that does not exist adds nothing.
        for (const char* file : {"prefs.db", "prefs.db-wal"}) {
            std::ifstream in(data / file, std::ios::binary);
            text += std::string((std::istreambuf_iterator<char>(in)), {});
        }
        engine::Prefs& prefs = engine::Prefs::Current();
        for (const std::string& key : prefs.Keys()) {
            const std::string value = prefs.GetString(key, "");
            // The line break keeps neighbouring entries apart, so that the end of one and the
            // start of the next cannot form a match.
            text += "\n" + value;
            try {
                // Decryption is tried on each value, since nothing here tells which entries are
                // encrypted. An entry that throws is still in the text as it was read.
                text += "\n" + fw::AESUtil::DefaultDecrypt(value);
            } catch (const std::exception&) {
                // A plain entry.
            }
        }
        return text;
    }

    tests::ServerProcess server;
    std::shared_ptr<tests::MemoryVault::Shelf> vault;
    std::vector<std::string> tips;
    int waits = 0;
    Client* client = nullptr;
};

TEST_F(TavoPassLoginTest, RegisteringKeepsTheNameInTheStoreAndThePasswordInTheKeyringForTheNextStart)
{
    StartServer();
    fw::JObjectPtr data = SignIn([](auto cb) { TavoPassLogin::Register("player_one", "se-cret.1", cb); });
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Item("type")->OptString(), "tavo");
    EXPECT_EQ(data->Item("appid")->OptString(), "app-1");
    // Kept for the comparison after the restart, which must reach the same account and not merely
    // some account.
    const std::string openId = data->Item("openid")->OptString();
    EXPECT_FALSE(openId.empty());
    EXPECT_FALSE(data->Item("token")->OptString().empty());
    EXPECT_FALSE(TavoPassLogin::isBindCard());
    EXPECT_EQ(waits, 0) << "the wait indicator went away";
    EXPECT_EQ(TavoPassLogin::Username(), "player_one");
    // Comparing the whole map also shows that no second entry was written.
    EXPECT_EQ(vault->kept, (std::map<std::string, std::string>{{"player_one", "se-cret.1"}}));
    EXPECT_FALSE(fw::PlayerPrefsAES::HasKey(TavoPassLogin::TAVOPASS_PASSWORD));

    // The next start: a fresh process state with the same store and keyring.
    TavoPassLogin::Reset();
    // Reset took the old vault away. The new one shares the shelf, so it finds the password that
    // the first run stored.
    TavoPassLogin::SetVault(std::make_unique<tests::MemoryVault>(vault));
    TavoPassLogin::SetBaseURL(server.BaseURL());
    TavoPassLogin::AppID() = "app-1";
    fw::JObjectPtr again = SignIn([](auto cb) { TavoPassLogin::AutoLogin(cb); });
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Item("openid")->OptString(), openId);
    EXPECT_TRUE(tips.empty());

    // Read after the second sign-in, so the search covers what both runs wrote. Token() is the
    // token held now, after the automatic sign-in.
    const std::string stored = StoreText();
    EXPECT_EQ(stored.find("se-cret.1"), std::string::npos);
    EXPECT_EQ(stored.find(TavoPassLogin::Token()), std::string::npos);
}

TEST_F(TavoPassLoginTest, AVisitorSignsInAgainAtTheNextStart)
{
    StartServer();
    fw::JObjectPtr data = SignIn([](auto cb) { TavoPassLogin::QuickLogin(cb); });
    ASSERT_NE(data, nullptr);
    // The test supplies neither name nor password for a visitor, so it takes the name from
    // TavoPassLogin and the password from the shelf.
    const std::string name = TavoPassLogin::Username();
    EXPECT_FALSE(name.empty());
    // This has to stop the test when the name is missing: the indexing below would otherwise
    // insert it with an empty password.
    ASSERT_EQ(vault->kept.count(name), 1u);
    EXPECT_EQ(StoreText().find(vault->kept[name]), std::string::npos);

    TavoPassLogin::Reset();
    TavoPassLogin::SetVault(std::make_unique<tests::MemoryVault>(vault));
    TavoPassLogin::SetBaseURL(server.BaseURL());
    TavoPassLogin::AppID() = "app-1";
    fw::JObjectPtr again = SignIn([](auto cb) { TavoPassLogin::AutoLogin(cb); });
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Item("openid")->OptString(), data->Item("openid")->OptString());
}

TEST_F(TavoPassLoginTest, WithoutAKeyringOnlyTheNameIsKeptAndTheNextStartAsks)
{
    StartServer();
    // With this off, MemoryVault answers a store with false and leaves the shelf alone.
    // Registering must succeed all the same.
    vault->available = false;
    ASSERT_NE(SignIn([](auto cb) { TavoPassLogin::Register("player_two", "abc123", cb); }), nullptr);
    EXPECT_EQ(TavoPassLogin::Username(), "player_two");
    EXPECT_TRUE(vault->kept.empty());
    // The password is not held in memory either, although it was typed a moment ago.
    EXPECT_EQ(TavoPassLogin::Password(), "");
    EXPECT_EQ(StoreText().find("abc123"), std::string::npos);

    // No password: the automatic sign-in answers null at once, without a request.
    bool answered = false;
    TavoPassLogin::AutoLogin([&](const fw::JObjectPtr& d) {
        answered = true;
        EXPECT_EQ(d, nullptr);
    });
    // Checked without running a frame, which proves that the answer came inside the call.
    EXPECT_TRUE(answered);
}

TEST_F(TavoPassLoginTest, AKeyringThatAnswersLaterHoldsTheAutomaticSignInButNotTheGame)
{
    StartServer();
    ASSERT_NE(SignIn([](auto cb) { TavoPassLogin::Register("player_four", "later1", cb); }), nullptr);

    // The next start, with a keyring that waits for the player to unlock it.
    TavoPassLogin::Reset();
    TavoPassLogin::SetVault(std::make_unique<tests::MemoryVault>(vault));
    TavoPassLogin::SetBaseURL(server.BaseURL());
    TavoPassLogin::AppID() = "app-1";
    // Set after the registration, whose store was therefore answered at once. From here on a
    // lookup's answer waits in the shelf's queue.
    vault->hold = true;
    bool answered = false;
    fw::JObjectPtr data;
    TavoPassLogin::AutoLogin([&](const fw::JObjectPtr& d) {
        answered = true;
        data = d;
    });
    Frames(30); // the game's frames go on meanwhile
    EXPECT_FALSE(answered);
    // MemoryVault counts a lookup when it is asked for, so this is 1 while the answer is still
    // held.
    EXPECT_EQ(vault->lookups, 1);
    EXPECT_EQ(TavoPassLogin::Password(), "") << "nothing read yet";
    // Release empties the queue but leaves `hold` as it is. Clearing it first lets a vault call
    // made later, once the server has answered, be answered at once.
    vault->hold = false;
    vault->Release();
    ASSERT_TRUE(WaitFor([&] { return answered; }));
    ASSERT_NE(data, nullptr) << "signed in with the password the keyring gave";
    EXPECT_EQ(TavoPassLogin::Password(), "later1");
    // Read once a run: a second ask answers from what the keyring gave.
    std::string again;
    TavoPassLogin::LoadPassword([&](const std::string& password) { again = password; });
    EXPECT_EQ(again, "later1");
    EXPECT_EQ(vault->lookups, 1);
}

TEST_F(TavoPassLoginTest, AnswersOfAKeyringThatWentAreDropped)
{
    TavoPassLogin::SetUsername("player_five");
    // Filling the shelf directly spares this test a server and a registration.
    vault->kept = {{"player_five", "gone1"}};
    vault->hold = true;
    bool answered = false;
    TavoPassLogin::LoadPassword([&](const std::string&) { answered = true; });
    TavoPassLogin::Reset(); // the vault goes, as with the end of the run
    // The held answer is still queued, because the fixture keeps the shelf alive. It runs now, but
    // the flag it shares with the destroyed vault is false, so it does not reach the callback.
    vault->Release();
    EXPECT_FALSE(answered);
    EXPECT_EQ(TavoPassLogin::Password(), "");
}

TEST_F(TavoPassLoginTest, TheOldStoredPasswordMovesToTheKeyringOrIsDropped)
{
    for (bool keyring : {true, false}) {
        SCOPED_TRACE(keyring ? "keyring" : "no keyring");
        // The first pass leaves the password on the shelf. Without this the second would not start
        // from an empty one.
        vault->kept.clear();
        vault->available = keyring;
        TavoPassLogin::SetUsername("old_player");
        // Puts the password where it used to be stored, as an encrypted preference under its own
        // key.
        fw::PlayerPrefsAES::SetString(TavoPassLogin::TAVOPASS_PASSWORD, "olds3cret");
        std::optional<std::string> loaded;
        TavoPassLogin::LoadPassword([&](const std::string& password) { loaded = password; });
        // No frames are needed, because MemoryVault answers inside the call while `hold` is off.
        // With a keyring the old password is handed over and ends up on the shelf; without one the
        // answer is empty. The old entry is gone in both passes.
        EXPECT_EQ(loaded, keyring ? "olds3cret" : "");
        EXPECT_EQ(TavoPassLogin::Password(), keyring ? "olds3cret" : "");
        EXPECT_FALSE(fw::PlayerPrefsAES::HasKey(TavoPassLogin::TAVOPASS_PASSWORD));
        EXPECT_EQ(vault->kept.count("old_player"), keyring ? 1u : 0u);
        EXPECT_EQ(StoreText().find("olds3cret"), std::string::npos);
    }
}

TEST_F(TavoPassLoginTest, RefusalsAndFailuresAnswerNullWithATip)
{
    StartServer();
    ASSERT_NE(SignIn([](auto cb) { TavoPassLogin::Register("player_three", "right1", cb); }), nullptr);

    EXPECT_EQ(SignIn([](auto cb) { TavoPassLogin::Login("player_three", "wrong1", cb); }), nullptr);
    // Exactly one tip also shows that the registration before it raised none.
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], "用户名或密码错误");
    EXPECT_EQ(vault->kept["player_three"], "right1") << "a refusal keeps what was kept";

    // The server goes away: a transport error. (The stopped server's port may be taken by another
    // test's server at once, so the address moves to a port that stays nobody's.)
    server.Stop();
    const tests::ClosedPort closed;
    TavoPassLogin::SetBaseURL("http://127.0.0.1:" + std::to_string(closed.port()));
    // Cleared so that the count below belongs to the transport error alone.
    tips.clear();
    EXPECT_EQ(SignIn([](auto cb) { TavoPassLogin::Login("player_three", "right1", cb); }), nullptr);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], fw::LocalizedUtil::T("GAMECLIENT_TAVOPASSLOGIN_REQUESTCALLBACK_1"));
}

TEST_F(TavoPassLoginTest, AnswersThatAreNotUsableAnswerNullWithTheGeneralTip)
{
    struct Case
    {
        const char* name;
        const char* body;
    };
    // The bodies fail at different depths: no JSON, JSON that is no object, an object without
    // data, data of the wrong type, and usable-looking data without a code. The last shows that a
    // missing code must not pass for the 0 of a success.
    const Case cases[] = {
        {"html", "<html>busy</html>"},
        {"array", "[1, 2]"},
        {"no data", R"({"code": 0, "msg": ""})"},
        {"data not an object", R"({"code": 0, "data": "x"})"},
        {"code missing", R"({"data": {"username": "u", "token": "t"}})"},
    };
    std::string body;
    httplib::Server fake;
    // The handler reads `body` by reference, so one server can play all the cases. SignIn waits
    // for its answer before the loop writes the next text.
    fake.Post(".*", [&body](const httplib::Request&, httplib::Response& res) { res.set_content(body, "text/html"); });
    // Binding before the thread starts makes the port known at once, so the address can be set
    // without waiting for the server.
    const int port = fake.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { fake.listen_after_bind(); });
    TavoPassLogin::SetBaseURL("http://127.0.0.1:" + std::to_string(port));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        body = c.body;
        tips.clear();
        EXPECT_EQ(SignIn([](auto cb) { TavoPassLogin::Login("someone", "pass12", cb); }), nullptr);
        ASSERT_EQ(tips.size(), 1u);
        EXPECT_EQ(tips[0], fw::LocalizedUtil::T("GAMECLIENT_TAVOPASSLOGIN_REQUESTCALLBACK"));
        EXPECT_TRUE(vault->kept.empty());
    }
    // stop() makes the listening call return so that join() can finish. A std::thread destroyed
    // while still joinable would end the whole test process.
    fake.stop();
    thread.join();
}

TEST_F(TavoPassLoginTest, AnUnansweredRequestTimesOutAsATransportError)
{
    httplib::Server slow;
    slow.Post(".*", [](const httplib::Request&, httplib::Response& res) {
        // Five times the 300 ms limit set below, so the client gives up well before this answer is
        // written.
        std::this_thread::sleep_for(1500ms);
        res.set_content("{}", "application/json");
    });
    const int port = slow.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { slow.listen_after_bind(); });
    TavoPassLogin::SetBaseURL("http://127.0.0.1:" + std::to_string(port));
    TavoPassLogin::SetRequestTimeout(300ms);
    // No sign-in succeeds in this test, so the identity check gets a token by hand.
    TavoPassLogin::Token() = "tok";

    EXPECT_EQ(SignIn([](auto cb) { TavoPassLogin::Login("someone", "pass12", cb); }), nullptr);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], fw::LocalizedUtil::T("GAMECLIENT_TAVOPASSLOGIN_REQUESTCALLBACK_1"));

    tips.clear();
    EXPECT_FALSE(Bind("张三", "11010119900101123X"));
    ASSERT_EQ(tips.size(), 1u);
    // The same timeout shows differently here: signing in uses a localized text, the identity
    // check this fixed word.
    EXPECT_EQ(tips[0], "TimeOut");
    // Both failed requests must have taken their wait indicator away again.
    EXPECT_EQ(waits, 0);
    slow.stop();
    thread.join();
}

TEST_F(TavoPassLoginTest, TheIdentityCheckFollowsTheServersAnswer)
{
    StartServer();
    ASSERT_NE(SignIn([](auto cb) { TavoPassLogin::Register("player_four", "abc123", cb); }), nullptr);
    struct Case
    {
        const char* name;
        const char* id;
        bool passed;
        const char* tip;
    };
    // The first id has 16 characters, the others 18. The second case has a full id, so its tip is
    // about the name in Latin letters. The third shows that a lower-case x is accepted as the last
    // character. The passing case stands last, because isBindCard() is expected to be false after
    // the two before it.
    const Case cases[] = {
        {"张三", "1101011990010112", false, "您输入的身份证号不正确"},
        {"Zhang", "11010119900101123X", false, "您输入的姓名不正确"},
        {"张三", "11010119900101123x", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        tips.clear();
        EXPECT_EQ(Bind(c.name, c.id), c.passed);
        EXPECT_EQ(TavoPassLogin::isBindCard(), c.passed);
        if (c.tip) {
            EXPECT_EQ(tips, std::vector<std::string>{c.tip});
        } else {
            EXPECT_TRUE(tips.empty());
        }
    }
    // The next sign-in reports the passed check.
    ASSERT_NE(SignIn([](auto cb) { TavoPassLogin::AutoLogin(cb); }), nullptr);
    EXPECT_TRUE(TavoPassLogin::isBindCard());
    // Searches for the 17 digits without the final letter, so that a stored id would be found with
    // either x or X.
    EXPECT_EQ(StoreText().find("11010119900101123"), std::string::npos);

    // A stale token is refused by the back-end.
    TavoPassLogin::Token() = "stale";
    tips.clear();
    // The same name and number passed above, apart from the case of the final letter, which leaves
    // the token as the reason for the refusal.
    EXPECT_FALSE(Bind("张三", "11010119900101123X"));
    EXPECT_EQ(tips, std::vector<std::string>{"登录已失效，请重新登录"});
}

// Needs no fixture: the check looks at the address text alone, without a client or a server.
TEST(TavoPassAddress, OnlyHttpsOrLoopbackHttpIsAllowed)
{
    struct Case
    {
        const char* url;
        bool allowed;
    };
    // Plain http passes with a loopback host, and the host counts as a whole: a name that merely
    // begins with 127 is refused. User information, a path, a query, a missing host, and a port
    // that is empty or not a number are refused under https too.
    const Case cases[] = {
        {"https://accounts.example.com", true},
        {"https://accounts.example.com:8443", true},
        {"http://127.0.0.1:8080", true},
        {"http://127.0.0.1", true},
        {"http://localhost:80", true},
        {"http://[::1]:9000", true},
        {"http://accounts.example.com", false},
        {"http://127.0.0.1.example.com", false},
        {"http://127.evil.com", false},
        {"https://user@accounts.example.com", false},
        {"http://example.com@127.0.0.1", false},
        {"https://accounts.example.com/path", false},
        {"https://accounts.example.com?x=1", false},
        {"https://", false},
        {"https://host:", false},
        {"https://host:80x", false},
        {"ftp://127.0.0.1", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(TavoPassLogin::IsAllowedBase(c.url), c.allowed);
    }
}

TEST_F(TavoPassLoginTest, ARefusedAddressIsNotUsedAndLinksFollowTheAllowedOne)
{
    TavoPassLogin::SetBaseURL("http://accounts.example.com");
    // The refused address leaves the base empty, and a link built on an empty base is empty as
    // well, not a bare path.
    EXPECT_EQ(TavoPassLogin::BaseURL(), "");
    EXPECT_EQ(TavoPassLogin::FindPassword(), "");
    // The slash at the end is accepted and does not show up twice in the links below.
    TavoPassLogin::SetBaseURL("https://accounts.example.com/");
    EXPECT_EQ(TavoPassLogin::FindPassword(), "https://accounts.example.com/ucenter/user/reset_password.html");
    EXPECT_EQ(TavoPassLogin::UserAgreement(), "https://accounts.example.com/ucenter/user/license.html");
    EXPECT_EQ(TavoPassLogin::Privacy(), "https://accounts.example.com/ucenter/user/privacy.html");
}

TEST_F(TavoPassLoginTest, TheUserCentreAddressCarriesNoToken)
{
    TavoPassLogin::SetBaseURL("https://accounts.example.com");
    TavoPassLogin::OpenID() = "open-1";
    TavoPassLogin::Token() = "secret-token-value";
    // The spaces and the ampersand would break the query if they went in unencoded.
    TavoPassLogin::SetUsername("player & co");
    const std::string url = TavoPassLogin::UserCenterURL();
    const std::string prefix = "https://accounts.example.com/user/my.html?data=";
    // rfind with position 0 can match at the very start only, so this tests that the address
    // begins with the prefix.
    ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;
    EXPECT_EQ(url.find("secret-token-value"), std::string::npos);
    EXPECT_EQ(url.find_first_of(" {}\"&", prefix.size()), std::string::npos) << "the JSON is percent-encoded";
    // Letters, digits and the hyphen are left as they are by percent-encoding, so the id can be
    // searched for directly.
    EXPECT_NE(url.find("open-1"), std::string::npos);
}

} // namespace
} // namespace game
