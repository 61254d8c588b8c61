// The account screen: which view shows, the checks made before anything is sent, the handler
// called exactly once, and the whole sign-in against the reference back-end.

#include "screens/login/TavoPassUI.hpp"

#include "engine/core/Application.hpp"
#include "engine/ui/InputField.hpp"
#include "framework/json/Json.hpp"
#include "framework/security/PlayerPrefsAES.hpp"
#include "screens/dialogs/QRCodeDialog.hpp"
#include "services/login/LoginModule.hpp"
#include "services/login/TavoPassLogin.hpp"
#include "tests/screens/DialogScene.hpp"
#include "tests/services/login/MemoryVault.hpp"
#include "tests/support/ServerProcess.hpp"

#include <chrono>
#include <thread>

namespace dialogs_test {
namespace {

using game::TavoPassLogin;
using game::TavoPassUI;
using game::TavoPassUIType;

// Drives the account screen through its fields and buttons and checks the view shown, the tip, the
// answers given to the handler and the links opened. Open puts the screen up with a handler that
// records its calls; the fixture also replaces the keyring and the browser with recorders, so
// tests can read what was kept or opened. The input checks run with no back-end started, while the
// sign-in tests start a server and set its address before opening the screen. Paths below are
// joined to this prefix, so it must keep its trailing slash.
constexpr const char* Root = "*/TavoPass/Card/";

class TavoPassUITest : public DialogScene
{
protected:
    void SetUp() override
    {
        DialogScene::SetUp();
        shelf = std::make_shared<tests::MemoryVault::Shelf>();
        TavoPassLogin::SetVault(std::make_unique<tests::MemoryVault>(shelf));
        // Links land in a list instead of a browser, which also lets a test count them.
        engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    }

    void TearDown() override
    {
        // The opener captures this fixture, which is about to be destroyed, so it has to be
        // removed. The quit request is cleared too, or the next test would start with it already
        // set.
        engine::Application::SetUrlOpener(nullptr);
        engine::Application::ResetQuit();
        DialogScene::TearDown();
    }

    game::ClientConfig& Config() { return *game::Client::Ins()->Config; }

    /// Puts the screen up on `type` with a handler that counts its calls.
    TavoPassUI* Open(TavoPassUIType type)
    {
        // Null data is recorded as well, so the size of the list is the number of calls, whatever
        // they carried.
        TavoPassUI::Show("app-1", [this](const fw::JObjectPtr& data) { answers.push_back(data); }, type);
        // The frames let the screen come up; without them the lookup and the clicks that follow
        // could run too early.
        Frames(20);
        engine::GameObject* root = Find("*/TavoPass");
        return root ? root->GetComponent<TavoPassUI>() : nullptr;
    }

    /// The one panel that is shown, by name; "" when none or several are.
    std::string ShownView()
    {
        std::string shown;
        for (const char* view : {"UserAgreement", "Login", "Register", "FindPassword", "BindCard", "About"}) {
            if (Visible(std::string(Root) + view)) {
                // Two visible panels give a word that is no view's name, so a comparison with the
                // expected view fails and the message tells why.
                if (!shown.empty()) {
                    return "several";
                }
                shown = view;
            }
        }
        return shown;
    }

    // Sets the field's text directly, without key events, replacing what was there. The path is
    // relative to Root, for example "Login/Password".
    void Type(const std::string& path, const std::string& text)
    {
        engine::GameObject* field = Find(std::string(Root) + path);
        ASSERT_NE(field, nullptr) << path;
        field->GetComponent<engine::InputField>()->SetText(text);
    }

    std::string Tip() { return TextOf("*/CommonTip/Pill/Content"); }

    template <typename Done>
    bool WaitFor(Done done)
    {
        // At least 1000 x 5 ms = 5 s of real time, since a server needs more than simulated frames
        // to answer.
        for (int i = 0; i < 1000 && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }

    // Shared with the vault inside TavoPassLogin, so it shows which passwords are kept at the
    // moment.
    std::shared_ptr<tests::MemoryVault::Shelf> shelf;
    std::vector<fw::JObjectPtr> answers;
    std::vector<std::string> opened;
};

TEST_F(TavoPassUITest, TheRequestedViewShowsAloneAndTheAgreementComesFirstOnATV)
{
    struct Case
    {
        const char* name;
        bool tv;
        bool agreed;
        TavoPassUIType type;
        const char* shown;
    };
    // The agreement stands in front of Login on a TV until it is accepted, but not in front of the
    // identity check: the fourth row has not agreed and still gets BindCard.
    const Case cases[] = {
        {"desktop login", false, false, TavoPassUIType::Login, "Login"},
        {"tv first start", true, false, TavoPassUIType::Login, "UserAgreement"},
        {"tv agreed", true, true, TavoPassUIType::Login, "Login"},
        {"tv identity check", true, false, TavoPassUIType::BindCard, "BindCard"},
        {"about", false, false, TavoPassUIType::About, "About"},
        {"register", false, false, TavoPassUIType::Register, "Register"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so both settings are written in every round, before Open,
        // which picks the view from them.
        Config().TVMode = c.tv;
        TavoPassLogin::SetUserAgree(c.agreed);
        ASSERT_NE(Open(c.type), nullptr);
        EXPECT_EQ(ShownView(), c.shown);
        EXPECT_EQ(Visible(std::string(Root) + "Tip"), c.tv) << "the age notice shows in TV mode only";
        EXPECT_EQ(TextOf(std::string(Root) + "Version"), "v" + Config().Version.value_or(""));
        // Takes the screen off the stack so that the next row opens a new one.
        menu->Back(true);
        Frames(2);
    }
}

TEST_F(TavoPassUITest, AgreeingIsKeptAndDecliningQuits)
{
    Config().TVMode = true;
    ASSERT_NE(Open(TavoPassUIType::Login), nullptr);
    Click(std::string(Root) + "UserAgreement/AgreeBtn");
    // Agreement is kept as the text "True", not as a number or a flag.
    EXPECT_EQ(fw::PlayerPrefsAES::GetString(TavoPassLogin::TAVOPASS_USERAGREE), "True");
    EXPECT_EQ(ShownView(), "Login");
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    menu->Back(true);
    Frames(2);

    // The first half left the agreement stored; without this reset the screen would open on Login
    // and have no button to decline with.
    TavoPassLogin::SetUserAgree(false);
    ASSERT_NE(Open(TavoPassUIType::Login), nullptr);
    Click(std::string(Root) + "UserAgreement/DisagreeBtn");
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(TavoPassUITest, RegistrationChecksRefuseBeforeAnythingIsSent)
{
    // No back-end at all: a request would show the network tip instead of the check's own.
    struct Case
    {
        const char* name;
        const char* password;
        const char* check;
        const char* tip;
    };
    // The rows follow the order of the checks: empty fields, then the name, then the password's
    // form, then the repeat. "abc" is too short and "player one" has a space. "abc12" has five
    // characters and "abc@123" a sign that is not allowed, while "abc-123" passes the form check
    // and fails just because the repeat ends in 4.
    const Case cases[] = {
        {"", "abc123", "abc123", "UI_TAVOPASSUI_DOLOGIN"},
        {"player_one", "", "abc123", "UI_TAVOPASSUI_DOLOGIN_1"},
        {"player_one", "abc123", "", "UI_TAVOPASSUI_DOREGISTER"},
        {"abc", "abc123", "abc123", "UI_TAVOPASSUI_DOREGISTER_1"},
        {"player one", "abc123", "abc123", "UI_TAVOPASSUI_DOREGISTER_1"},
        {"player_one", "abc@123", "abc@123", "UI_TAVOPASSUI_DOREGISTER_2"},
        {"player_one", "abc12", "abc12", "UI_TAVOPASSUI_DOREGISTER_2"},
        {"player_one", "abc-123", "abc-124", "UI_TAVOPASSUI_DOREGISTER_3"},
    };
    ASSERT_NE(Open(TavoPassUIType::Register), nullptr);
    // The screen stays open across the rows; all three fields are rewritten each time, so no text
    // carries over from the row before.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.password + "/" + c.check);
        Type("Register/UserName", c.name);
        Type("Register/Password", c.password);
        Type("Register/Check", c.check);
        Click(std::string(Root) + "Register/RegisterBtn");
        EXPECT_EQ(Tip(), fw::LocalizedUtil::T(c.tip));
        EXPECT_EQ(ShownView(), "Register");
    }
    // A refused registration must not count as an outcome: the handler is still waiting.
    EXPECT_TRUE(answers.empty());
}

TEST_F(TavoPassUITest, IdentityChecksRefuseBeforeAnythingIsSent)
{
    struct Case
    {
        const char* name;
        const char* id;
        const char* tip;
    };
    // The fifth number has 16 characters instead of 18. The sixth has the right length, but its
    // birth date, digits 7 to 14, reads 19901301, and there is no month 13. A name in Latin
    // letters or of a single character is refused too.
    const Case cases[] = {
        {"", "11010119900101123X", "请输入姓名"},
        {"Zhang San", "11010119900101123X", "您输入的姓名不正确"},
        {"张", "11010119900101123X", "您输入的姓名不正确"},
        {"张三", "", "请输入身份证号"},
        {"张三", "1101011990010112", "您输入的身份证号不正确"},
        {"张三", "11010119901301123X", "您输入的身份证号不正确"},
    };
    ASSERT_NE(Open(TavoPassUIType::BindCard), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.id);
        Type("BindCard/CardName", c.name);
        Type("BindCard/CardID", c.id);
        Click(std::string(Root) + "BindCard/BindBtn");
        EXPECT_EQ(Tip(), c.tip);
        EXPECT_EQ(ShownView(), "BindCard");
    }
}

TEST_F(TavoPassUITest, TheHandlerIsCalledExactlyOnceHoweverTheScreenGoes)
{
    // Closed by its own button: the (empty) login data.
    ASSERT_NE(Open(TavoPassUIType::Login), nullptr);
    Click(std::string(Root) + "Close");
    ASSERT_EQ(answers.size(), 1u);
    // Closing without having signed in hands over null, the same answer as being taken off the
    // stack.
    EXPECT_EQ(answers[0], nullptr);
    EXPECT_EQ(Find("*/TavoPass"), nullptr);
    // Ten further frames give a late second call the chance to show up before the count is checked
    // again.
    Frames(10);
    EXPECT_EQ(answers.size(), 1u);

    // Taken away by the stack (back key, a restart): null, once.
    answers.clear();
    ASSERT_NE(Open(TavoPassUIType::Login), nullptr);
    // This way round the screen's own close button, so the answer has to come from the screen
    // being removed.
    menu->Back(true);
    Frames(10);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], nullptr);
}

TEST_F(TavoPassUITest, LoginFieldsAskForBothAndArePrefilledWithWhatIsKept)
{
    TavoPassLogin::SetUsername("kept_name");
    ASSERT_NE(Open(TavoPassUIType::Login), nullptr);
    auto* field = Find(std::string(Root) + "Login/UserName")->GetComponent<engine::InputField>();
    EXPECT_EQ(field->text(), "kept_name");
    // The name is prefilled and the password empty, so the tip asks for the password. The next
    // attempt turns it round, with a password and no name, and gets the other tip.
    Click(std::string(Root) + "Login/LoginBtn");
    EXPECT_EQ(Tip(), fw::LocalizedUtil::T("UI_TAVOPASSUI_DOLOGIN_1"));
    Type("Login/UserName", "");
    Type("Login/Password", "abc123");
    Click(std::string(Root) + "Login/LoginBtn");
    EXPECT_EQ(Tip(), fw::LocalizedUtil::T("UI_TAVOPASSUI_DOLOGIN"));
    EXPECT_EQ(ShownView(), "Login");
}

TEST_F(TavoPassUITest, RegisteringLeadsToTheIdentityCheckAndPassingItClosesWithTheAccount)
{
    tests::ServerProcess server;
    ASSERT_NE(server.Start(), 0);
    TavoPassLogin::SetBaseURL(server.BaseURL());
    Config().Log = true;
    // Capturing starts before the screen opens, so the lines of the whole sign-in are searched at
    // the end.
    engine::LogCapture log;

    ASSERT_NE(Open(TavoPassUIType::Register), nullptr);
    Type("Register/UserName", "new_player");
    Type("Register/Password", "pass-word");
    Type("Register/Check", "pass-word");
    Click(std::string(Root) + "Register/RegisterBtn");
    // Registration alone doesn't finish the sign-in: the screen moves on to the identity check and
    // the handler stays uncalled until that is passed.
    ASSERT_TRUE(WaitFor([&] { return ShownView() == "BindCard"; }));
    EXPECT_TRUE(answers.empty());

    Type("BindCard/CardName", "张三");
    Type("BindCard/CardID", "11010119900101123X");
    Click(std::string(Root) + "BindCard/BindBtn");
    ASSERT_TRUE(WaitFor([&] { return !answers.empty(); }));
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_NE(answers[0], nullptr);
    EXPECT_EQ(answers[0]->Item("type")->OptString(), "tavo");
    EXPECT_EQ(Tip(), "实名注册成功");
    EXPECT_EQ(Find("*/TavoPass"), nullptr);
    EXPECT_TRUE(TavoPassLogin::isBindCard());

    // The log names the operations and never a secret.
    EXPECT_TRUE(log.Contains("[TavoPass] Register"));
    EXPECT_TRUE(log.Contains("[TavoPass] BindCard"));
    for (const auto& line : log.Lines()) {
        SCOPED_TRACE(line.text);
        EXPECT_EQ(line.text.find("pass-word"), std::string::npos);
        EXPECT_EQ(line.text.find(TavoPassLogin::Token()), std::string::npos);
        // Searches for the first 17 characters, without the final X, so the number is found
        // however its last letter is written.
        EXPECT_EQ(line.text.find("11010119900101123"), std::string::npos);
    }
}

TEST_F(TavoPassUITest, SignedInTheAboutViewOpensTheUserCentreAndSignsOut)
{
    tests::ServerProcess server;
    ASSERT_NE(server.Start(), 0);
    TavoPassLogin::SetBaseURL(server.BaseURL());
    // Set before the module's Login is called below, which uses the account road and this app id.
    Config().UseTavo = true;
    Config().TavoAppID = "app-1";
    game::LoginModule& login = *game::Client::Ins()->Login;

    // Signed out, the about view has no account buttons.
    ASSERT_NE(Open(TavoPassUIType::About), nullptr);
    EXPECT_FALSE(Visible(std::string(Root) + "About/Account"));
    // Removing the screen calls the handler with null, so the list is cleared before the calls
    // that matter are counted.
    menu->Back(true);
    Frames(2);
    answers.clear();

    // Signing in through the module's request keeps the account as the module's login data.
    login.Login(false, [this](const fw::JObjectPtr& data) { answers.push_back(data); });
    Frames(20);
    Click(std::string(Root) + "Login/RegisterBtn");
    Type("Register/UserName", "about_player");
    Type("Register/Password", "pass-word");
    Type("Register/Check", "pass-word");
    Click(std::string(Root) + "Register/RegisterBtn");
    ASSERT_TRUE(WaitFor([&] { return ShownView() == "BindCard"; }));
    // Closing at the identity check still delivers the account: registering had already signed the
    // player in, so the login data is set and the password kept.
    Click(std::string(Root) + "Close");
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_NE(login.LoginData, nullptr);
    EXPECT_EQ(shelf->kept.count("about_player"), 1u);

    ASSERT_NE(Open(TavoPassUIType::About), nullptr);
    ASSERT_TRUE(Visible(std::string(Root) + "About/Account"));
    Click(std::string(Root) + "About/Account/UserCenterBtn");
    ASSERT_EQ(opened.size(), 1u);
    // Searching backwards from position 0 can match just at the start, so a result of 0 means the
    // link begins with this prefix.
    EXPECT_EQ(opened[0].rfind(server.BaseURL() + "/user/my.html?data=", 0), 0u) << opened[0];
    // The token must not be readable in the address; what the link carries goes in its data
    // parameter.
    EXPECT_EQ(opened[0].find(TavoPassLogin::Token()), std::string::npos);

    // Signing out drops the login data and the password but keeps the name, and the open view
    // hides its account buttons without being reopened.
    Click(std::string(Root) + "About/Account/LogoutBtn");
    EXPECT_EQ(login.LoginData, nullptr);
    EXPECT_TRUE(shelf->kept.empty()) << "signing out forgets the kept password";
    EXPECT_EQ(TavoPassLogin::Username(), "about_player") << "the name stays for the form";
    EXPECT_FALSE(Visible(std::string(Root) + "About/Account"));
    EXPECT_EQ(Tip(), fw::LocalizedUtil::T("TavoPass_About_LoggedOut"));
}

TEST_F(TavoPassUITest, LinksOpenInTheBrowserOrAsQrCodesOnATV)
{
    TavoPassLogin::SetBaseURL("https://accounts.example.com");
    Config().SupportQRCode = true;
    ASSERT_NE(Open(TavoPassUIType::Login), nullptr);
    // The expected value is worked out from the build's type name: the button shows unless that
    // name contains "base" or "google". The test then calls the action directly, so it works for
    // either kind.
    EXPECT_EQ(Visible(std::string(Root) + "Login/FindPasswordBtn"), Config().TypeName.find("base") == std::string::npos &&
                                                                       Config().TypeName.find("google") == std::string::npos);
    engine::GameObject* root = Find("*/TavoPass");
    auto* ui = root->GetComponent<TavoPassUI>();
    ui->DoFindPassword();
    // Comparing the whole list checks the address and also that exactly one link was opened.
    EXPECT_EQ(opened, std::vector<std::string>{"https://accounts.example.com/ucenter/user/reset_password.html"});

    // Switched while the screen is already open: the same call must now show the QR view, so the
    // mode is read when the action runs, not when the screen opens.
    Config().TVMode = true;
    ui->DoFindPassword();
    Frames(2);
    EXPECT_EQ(ShownView(), "FindPassword");
    EXPECT_TRUE(ui->imgQRCode->enabled());
    ui->DoUserAgreement();
    Frames(20);
    auto* dialog = Find("*/QRCodeDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetComponent<game::QRCodeDialog>()->url, "https://accounts.example.com/ucenter/user/license.html");
    // The one entry is the desktop link from before; both TV actions went to QR codes and added
    // nothing.
    EXPECT_EQ(opened.size(), 1u) << "nothing more opened in a browser on the TV";
}

} // namespace
} // namespace dialogs_test
