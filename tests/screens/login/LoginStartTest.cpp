// The account road of the start-up, against the reference back-end: the automatic sign-in the
// start-up waits for, and what the player sees once the hall is up.

#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/json/Json.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "framework/security/PlayerPrefsAES.hpp"
#include "framework/ui/templates/UITemplate.hpp"
#include "screens/dialogs/RegisterDialogComponents.hpp"
#include "services/login/LoginModule.hpp"
#include "services/login/TavoPassLogin.hpp"
#include "shell/Client.hpp"
#include "shell/MenuScene.hpp"
#include "startup/MenuStart.hpp"
#include "startup/ModMenu.hpp"
#include "tests/screens/MenuSceneFixture.hpp"
#include "tests/services/login/MemoryVault.hpp"
#include "tests/support/ClosedPort.hpp"
#include "tests/support/ExpectLogError.hpp"
#include "tests/support/ServerProcess.hpp"

#include <chrono>
#include <httplib.h>
#include <thread>

namespace screens_test {
namespace {

using game::TavoPassLogin;
using namespace std::chrono_literals;

// Boots the menu scene against an account back-end that answers, refuses connections or stays
// silent, then checks what the start-up leaves on screen. A test first obtains a back-end address,
// may then seed the stored name and the keyring shelf, and calls Boot last, because the automatic
// sign-in runs during the start. The shelf is shared by the fixture and the vault given to
// TavoPassLogin, so a password placed in it is what that sign-in finds.
class LoginStartTest : public MenuSceneFixture
{
protected:
    void SetUp() override
    {
        MenuSceneFixture::SetUp();
        shelf = std::make_shared<tests::MemoryVault::Shelf>();
        // The vault moves into TavoPassLogin, so the shared shelf pointer is the test's remaining
        // way to seed what it holds. It has to be in place before Boot.
        TavoPassLogin::SetVault(std::make_unique<tests::MemoryVault>(shelf));
    }

    void TearDown() override
    {
        MenuSceneFixture::TearDown();
    }

    template <typename Done>
    bool WaitFor(Done done, int limit = 1000)
    {
        // Frames alone run faster than a back-end can answer; the sleep gives real time to it. The
        // default limit allows at least 1000 x 5 ms = 5 s.
        for (int i = 0; i < limit && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(5ms);
        }
        // Asked once more so that a condition met in the very last frame still counts. The
        // predicate therefore runs again after success and must have no side effects.
        return done();
    }

    /// An account made on the back-end as an earlier run would have, kept in store and keyring.
    void KeepAccount(const std::string& name, bool passIdentityCheck)
    {
        // The server must already be started, or there is no port to talk to. A failed ASSERT in
        // here marks the test as failed but leaves just this helper, not the test body.
        httplib::Client http("127.0.0.1", server.Port());
        auto reg = http.Post("/ucenter/user/register_with_username",
                             httplib::Params{{"appid", "app-1"}, {"device", "d"}, {"username", name}, {"pwd", "pass-1"}});
        ASSERT_TRUE(reg);
        auto answer = fw::JObject::Parse(reg->body);
        // The fallback of -1 keeps an answer without a code from passing as 0, the success value.
        ASSERT_EQ(answer->Item("code")->OptInt(-1), 0) << reg->body;
        if (passIdentityCheck) {
            // The identity check is tied to the account by the token from the registration answer,
            // so the two requests can't be swapped.
            auto bind = http.Post("/ucenter/user/bind_card",
                                  httplib::Params{{"token", answer->Item("data")->Item("token")->OptString()},
                                                  {"cardname", "张三"}, {"cardid", "11010119900101123X"}});
            ASSERT_TRUE(bind);
            ASSERT_EQ(fw::JObject::Parse(bind->body)->Item("code")->OptInt(-1), 0);
        }
        // The name goes to the preferences and the password to the shelf, keyed by that same name;
        // both must match the account registered above. The assignment replaces whatever the shelf
        // held.
        fw::PlayerPrefsAES::SetString(TavoPassLogin::TAVOPASS_USERNAME, name);
        shelf->kept = {{name, "pass-1"}};
    }

    /// Starts the game's menu scene with the account road on (unless `useTavo` is false) and
    /// the given back-end address; the hall is a plain page put up by the start-up.
    void Boot(const std::string& base, bool useTavo = true)
    {
        game::RegisterMenuScene();
        game::RegisterDialogComponents();
        game::InstallDialogsInMenuScene();
        // The flag is set inside the callback, so a true value proves the start-up itself got as
        // far as showing the hall.
        game::HallEntry::SetShow([this] {
            auto& page = engine::GameObject::Create("Hall");
            engine::RectTransform::Of(page).StretchToParent();
            page.AddComponent<engine::Image>().SetColor(engine::Color::FromHex("#F4F6FA"));
            game::ModMenu::Ins()->Cover(std::vector<fw::UITemplatePtr>{fw::UITemplate::FromObject("UI/Hall", page)});
            hallShown = true;
        });
        // The answer has to be set before the scene loads and asks for it. The address is pasted
        // into the JSON unescaped, so it must contain no quotes or backslashes.
        host->SetInitAnswer(std::string(R"({"Config": {"UseTavo": )") + (useTavo ? "true" : "false") +
                            R"(, "TavoAppID": "app-1"}, "BackendURL": ")" + base + "\"}");
        runtime->Scenes().LoadSceneNow("Menu");
        driver.emplace(*runtime);
        // Being inited comes after the sign-in attempt has ended, well or badly; the ten frames
        // after it let the views that were just opened appear.
        ASSERT_TRUE(WaitFor([] { return game::Client::IsInited(); }));
        Frames(10);
    }

    bool Visible(const std::string& path)
    {
        // An object that doesn't exist counts as not visible. Tests that need it gone, not merely
        // hidden, compare Find with null instead.
        engine::GameObject* object = driver->Find(path);
        return object && object->activeInHierarchy();
    }

    game::LoginModule& Login() { return *game::Client::Ins()->Login; }

    // Seeds name and password without registering them anywhere, for tests whose back-end could
    // not take a registration.
    void KeepName()
    {
        fw::PlayerPrefsAES::SetString(TavoPassLogin::TAVOPASS_USERNAME, "kept_player");
        shelf->kept = {{"kept_player", "pass-1"}};
    }

    // The shared outcome of a failed automatic sign-in: no login data, a tip saying so, and the
    // login form open for another try over a hall that came up anyway.
    void ExpectPlayableWithTip()
    {
        EXPECT_TRUE(hallShown);
        EXPECT_EQ(Login().LoginData, nullptr);
        EXPECT_EQ(driver->TextOf("*/CommonTip/Pill/Content").value_or(""),
                  fw::LocalizedUtil::T("GAMECLIENT_TAVOPASSLOGIN_REQUESTCALLBACK_1"));
        EXPECT_TRUE(Visible("*/TavoPass/Card/Login"));
    }

    tests::ServerProcess server;
    std::shared_ptr<tests::MemoryVault::Shelf> shelf;
    bool hallShown = false;
};

TEST_F(LoginStartTest, AFirstStartShowsTheLoginViewOverTheHall)
{
    ASSERT_NE(server.Start(), 0);
    Boot(server.BaseURL());
    EXPECT_TRUE(hallShown);
    EXPECT_TRUE(Visible("*/TavoPass/Card/Login"));
    EXPECT_EQ(Login().LoginData, nullptr);
}

TEST_F(LoginStartTest, ASuccessfulAutomaticSignInDoesNotAskAgain)
{
    ASSERT_NE(server.Start(), 0);
    // The account has passed the identity check, so nothing is left to ask the player.
    KeepAccount("kept_player", true);
    Boot(server.BaseURL());
    EXPECT_TRUE(hallShown);
    ASSERT_NE(Login().LoginData, nullptr);
    EXPECT_EQ(Login().LoginData->Item("type")->OptString(), "tavo");
    EXPECT_FALSE(TavoPassLogin::Token().empty());
    EXPECT_EQ(driver->Find("*/TavoPass"), nullptr) << "no sign-in screen after a successful automatic sign-in";
}

TEST_F(LoginStartTest, AnAccountWithoutTheIdentityCheckGetsItAboveTheHall)
{
    ASSERT_NE(server.Start(), 0);
    KeepAccount("unchecked_1", false);
    Boot(server.BaseURL());
    EXPECT_TRUE(hallShown);
    ASSERT_NE(Login().LoginData, nullptr);
    EXPECT_TRUE(Visible("*/TavoPass/Card/BindCard"));
    EXPECT_FALSE(Visible("*/TavoPass/Card/Login"));
    // The hall is below it: closing the check leaves the hall, not the other way round.
    driver->Click("*/TavoPass/Card/Close");
    Frames(5);
    EXPECT_EQ(driver->Find("*/TavoPass"), nullptr);
    EXPECT_TRUE(Visible("*/Hall"));
}

TEST_F(LoginStartTest, AKeptNameAloneSwitchesTheAccountRoadOnAndPrefillsTheForm)
{
    ASSERT_NE(server.Start(), 0);
    // The shelf stays empty, so there is a name but no password to sign in with, and the form must
    // open with the name filled in.
    fw::PlayerPrefsAES::SetString(TavoPassLogin::TAVOPASS_USERNAME, "name_only");
    Boot(server.BaseURL(), false);
    // The init answer said false; the kept name is what turned this on.
    EXPECT_TRUE(game::Client::Ins()->Config->UseTavo);
    ASSERT_TRUE(Visible("*/TavoPass/Card/Login"));
    EXPECT_EQ(driver->Find("*/TavoPass/Card/Login/UserName")->GetComponent<engine::InputField>()->text(), "name_only");
    EXPECT_EQ(driver->Find("*/TavoPass/Card/Login/Password")->GetComponent<engine::InputField>()->text(), "");
}

TEST_F(LoginStartTest, ADeadBackEndCostsATipAndTheGameGoesOn)
{
    // A port nobody listens on, for the whole test.
    const tests::ClosedPort closed;
    ASSERT_NE(closed.port(), 0);
    KeepName();
    Boot("http://127.0.0.1:" + std::to_string(closed.port()));
    ExpectPlayableWithTip();
}

TEST_F(LoginStartTest, ASilentBackEndTimesOutAndTheStartGoesOn)
{
    httplib::Server slow;
    // The handler sleeps 1500 ms while the client gives up after 300 ms, so this reply comes too
    // late for the request that caused it.
    slow.Post("/ucenter/.*", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(1500ms);
        res.set_content("{}", "application/json");
    });
    // Only the account service is silent. The reporter shares the address and is refused at once
    // (the stand-in speaks no analytics), so its error line comes early in every run.
    slow.Post("/api/.*", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"P":{}})", "application/json");
    });
    // Created before Boot so that an error line logged during the start is already being watched
    // for.
    tests::ExpectLogError reporter("[KelGameCenter] Report error");
    // Binding before the thread starts makes the port known at once, with no wait for the
    // listener.
    const int port = slow.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { slow.listen_after_bind(); });
    TavoPassLogin::SetRequestTimeout(300ms);
    KeepName();
    Boot("http://127.0.0.1:" + std::to_string(port));
    ExpectPlayableWithTip();
    EXPECT_TRUE(WaitFor([&] { return reporter.Matched() > 0; }));
    // Stopping makes listen_after_bind return, which lets the join finish. The thread must be
    // joined before it leaves scope, since destroying a joinable std::thread ends the process.
    slow.stop();
    thread.join();
}

} // namespace
} // namespace screens_test
