/*
 * Runs the account screen as a set of panels of which ShowUI keeps one visible. Show puts the
 * screen up, OnUIShowArgs stores the handler and SetData fills the fields and picks the first
 * panel. The sign-in and registration actions send their requests through TavoPassLogin, and the
 * answers meet in ReqCallback, which either closes the screen or asks for the identity card.
 * OnLogin is shared by DoClose and OnUIClose: whichever comes first empties it and calls it, so
 * the other finds nothing left to call.
 */
#include "screens/login/TavoPassUI.hpp"

#include "common/Date.hpp"
#include "common/account/AccountRules.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "framework/json/JObject.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "framework/ui/stack/UIArgs.hpp"
#include "framework/ui/widgets/QRGenerator.hpp"
#include "screens/dialogs/CommonTip.hpp"
#include "screens/dialogs/QRCodeDialog.hpp"
#include "screens/dialogs/WaitTip.hpp"
#include "services/login/LoginModule.hpp"
#include "services/native/NativeModule.hpp"
#include "shell/Client.hpp"
#include "startup/ModMenu.hpp"

namespace game {
namespace {

// Null both without a client and without a configuration, so callers test one pointer instead of
// two. The pointer is borrowed from the client and is fetched anew for each use, not kept.
ClientConfig* Config()
{
    Client* client = Client::Ins();
    return client ? client->Config.get() : nullptr;
}

LoginModule* Login()
{
    Client* client = Client::Ins();
    return client ? client->Login : nullptr;
}

// An account counts as signed in only when the configuration uses this login service and the login
// module holds its data.
bool SignedIn()
{
    ClientConfig* config = Config();
    LoginModule* login = Login();
    return config && config->UseTavo && login && login->LoginData;
}

bool TVMode()
{
    ClientConfig* config = Config();
    return config && config->TVMode;
}

// Builds for the "base" and "google" packages carry neither the reset page nor the agreement hint.
bool IsPlainPackage()
{
    // The match is on a part of the name, so a type called "base_x" counts as a "base" build too.
    // Without a configuration the name is empty, contains neither word, and the build counts as
    // plain.
    ClientConfig* config = Config();
    const std::string type = config ? config->TypeName : std::string();
    return type.find("base") == std::string::npos && type.find("google") == std::string::npos;
}

void SetActive(engine::GameObject* object, bool active)
{
    if (object) {
        object->SetActive(active);
    }
}

std::string TextOf(engine::InputField* field) { return field ? field->text() : std::string(); }

void SetField(engine::InputField* field, const std::string& text)
{
    // Filling the field from code must not look like typing, so its change listeners are not told.
    if (field) {
        field->SetTextWithoutNotify(text);
    }
}

void OpenInWebView(const std::string& url, const char* what)
{
    if (url.empty()) {
        engine::Log::Warning(std::string("TavoPassUI: no address for the ") + what);
        return;
    }
    Client* client = Client::Ins();
    if (!client || !client->Native) {
        engine::Log::Warning(std::string("TavoPassUI: no native bridge for the ") + what);
        return;
    }
    client->Native->OpenNativeView(url);
}

void OpenInBrowser(const std::string& url, const char* what)
{
    if (url.empty()) {
        engine::Log::Warning(std::string("TavoPassUI: no address for the ") + what);
        return;
    }
    engine::Application::OpenURL(url);
}

} // namespace

fw::UIGroup* TavoPassUI::Show(const std::string& appId, JsonHandler onLogin, TavoPassUIType type)
{
    // Set before the overlay is built, so the application id is already in place when the screen
    // starts. The handler is passed on without being moved, because it is still needed below if no
    // group comes back.
    TavoPassLogin::AppID() = appId;
    ModMenu* menu = ModMenu::Ins();
    fw::UIGroup* group = menu ? menu->Overlay(std::vector<std::string>{"UI/AlphaBGBlock", TemplateName},
                                              fw::MakeArgs(appId, onLogin, type))
                              : nullptr;
    if (!group) {
        engine::Log::Error("TavoPassUI: the sign-in screen could not be shown");
        // The caller still hears back exactly once.
        if (onLogin) {
            onLogin(nullptr);
        }
    }
    return group;
}

void TavoPassUI::OnUIShowArgs(std::string appId, JsonHandler onLogin, TavoPassUIType type)
{
    TavoPassLogin::AppID() = std::move(appId);
    OnLogin = std::move(onLogin);
    // Forgets the account of an earlier showing; otherwise DoClose could report it for this one.
    loginData = nullptr;
    uiType = type;
    SetData();
}

void TavoPassUI::OnUIClose()
{
    // Reached with a handler only when the screen goes without DoClose, for instance when the
    // stack removes it. The handler is taken out of the member before the call, so a close
    // triggered from inside it cannot call it again.
    if (OnLogin) {
        JsonHandler handler = std::move(OnLogin);
        OnLogin = nullptr;
        handler(nullptr);
    }
}

void TavoPassUI::SetData()
{
    for (engine::GameObject* panel :
         {goUserAgreement.Get(), goLogin.Get(), goRegister.Get(), goFindPassword.Get(), goAbout.Get()}) {
        SetActive(panel, false);
    }
    ClientConfig* config = Config();
    SetActive(goFindPasswordButton.Get(), config && config->SupportQRCode && IsPlainPackage());
    if (engine::Text* tip = txtTip.Get()) {
        SetActive(tip->Owner(), TVMode());
        tip->SetText(TVMode() ? TavoPassLogin::LoginTip : "");
    }
    username = TavoPassLogin::Username();
    password = TavoPassLogin::Password();
    SetField(inpLoginUserName.Get(), username);
    SetField(inpLoginPassword.Get(), password);
    // The keyring answers later when it was not asked yet this run; an empty field then fills.
    TavoPassLogin::LoadPassword([self = engine::Handle<TavoPassUI>(this)](const std::string& kept) {
        // The answer may come after the screen is gone or the player has started typing. The kept
        // password goes in only if the password field is still empty and the name field still
        // shows the remembered user; with another name typed in, it would belong to the wrong
        // account.
        TavoPassUI* ui = self.Get();
        if (ui && !kept.empty() && TextOf(ui->inpLoginPassword.Get()).empty() &&
            TextOf(ui->inpLoginUserName.Get()) == TavoPassLogin::Username()) {
            ui->password = kept;
            SetField(ui->inpLoginPassword.Get(), kept);
        }
    });
    if (engine::Text* version = txtVersion.Get()) {
        // A version of "1.2" reads "v1.2"; with no configuration or no version set, only the "v"
        // remains.
        version->SetText("v" + (config ? config->Version.value_or("") : std::string()));
    }
    if (engine::Text* rights = txtRights.Get()) {
        rights->SetText("© " + std::to_string(Date::Today().year) + " Calm Grid. All rights reserved.");
    }
    // The agreement comes first only for a sign-in in TV mode that has not been agreed to yet.
    // Other requested panels, such as about, open directly.
    if (uiType == TavoPassUIType::Login && TVMode() && !TavoPassLogin::UserAgree()) {
        ShowUI(TavoPassUIType::UserAgreement);
    } else {
        ShowUI(uiType);
    }
}

void TavoPassUI::ShowUI(TavoPassUIType type)
{
    // Remembers the panel, then sets all of them on each call, so switching needs no knowledge of
    // the one shown before. The account block needs a signed-in account besides the about panel.
    uiType = type;
    SetActive(goUserAgreement.Get(), type == TavoPassUIType::UserAgreement);
    SetActive(goLogin.Get(), type == TavoPassUIType::Login);
    SetActive(goRegister.Get(), type == TavoPassUIType::Register);
    SetActive(goFindPassword.Get(), type == TavoPassUIType::FindPassword);
    SetActive(goBindCard.Get(), type == TavoPassUIType::BindCard);
    SetActive(goAbout.Get(), type == TavoPassUIType::About);
    SetActive(goAccount.Get(), type == TavoPassUIType::About && SignedIn());
}

void TavoPassUI::ShowLogin() { ShowUI(TavoPassUIType::Login); }

void TavoPassUI::ShowRegister()
{
    ShowUI(TavoPassUIType::Register);
    // ShowUI does not touch this hint, so it is set here each time the registration panel opens.
    SetActive(goArgeementTip.Get(), IsPlainPackage());
}

void TavoPassUI::ShowFindPassword()
{
    ShowUI(TavoPassUIType::FindPassword);
    if (engine::RawImage* image = imgQRCode.Get()) {
        const std::string link = TavoPassLogin::FindPassword();
        // An empty link gives no picture, and the image is then disabled instead of being drawn
        // without a texture. Nearest filtering keeps the edges of the code's squares sharp when it
        // is scaled.
        auto picture = link.empty() ? nullptr : fw::QRGenerator::EncodeString(link);
        image->SetNearestFilter(true);
        image->SetTexture(picture);
        image->SetEnabled(picture != nullptr);
    }
}

void TavoPassUI::DoAgreeUserAgreement()
{
    // Recorded before the switch, so that a later showing in TV mode goes straight to the sign-in.
    TavoPassLogin::SetUserAgree(true);
    ShowUI(TavoPassUIType::Login);
}

void TavoPassUI::DoDisagreeUserAgreement()
{
    engine::Log::Info("TavoPassUI: the user agreement was declined; quitting");
    engine::Application::Quit();
}

void TavoPassUI::DoQuickLogin()
{
    // TavoPassLogin shows the waiting indicator for the visitor sign-in itself.
    engine::Handle<TavoPassUI> self(this);
    TavoPassLogin::QuickLogin([self](const fw::JObjectPtr& data) {
        // Hidden before the handle is checked, so the indicator goes away even if this screen
        // closed while the request ran.
        WaitTip::Hide();
        if (TavoPassUI* ui = self.Get()) {
            ui->ReqCallback(data);
        }
    });
}

void TavoPassUI::DoLogin()
{
    username = TextOf(inpLoginUserName.Get());
    password = TextOf(inpLoginPassword.Get());
    // The name is tested first: with both fields empty, the player is asked for the name.
    if (username.empty() || password.empty()) {
        CommonTip::Show(fw::LocalizedUtil::T(username.empty() ? "UI_TAVOPASSUI_DOLOGIN" : "UI_TAVOPASSUI_DOLOGIN_1"));
        ShowUI(TavoPassUIType::Login);
        return;
    }
    WaitTip::Show();
    engine::Handle<TavoPassUI> self(this);
    TavoPassLogin::Login(username, password, [self](const fw::JObjectPtr& data) {
        WaitTip::Hide();
        if (TavoPassUI* ui = self.Get()) {
            ui->ReqCallback(data);
        }
    });
}

void TavoPassUI::DoRegister()
{
    const std::string name = TextOf(inpRegisterUserName.Get());
    const std::string pwd = TextOf(inpRegisterPassword.Get());
    const std::string check = TextOf(inpRegisterCheck.Get());
    // Holds the text key of the first check that fails, and null means the input may be sent.
    // Empty fields are caught before the format rules, and the two passwords are compared last, so
    // a malformed password is reported as such even if its repetition differs too.
    const char* refusal = nullptr;
    if (name.empty()) {
        refusal = "UI_TAVOPASSUI_DOLOGIN";
    } else if (pwd.empty()) {
        refusal = "UI_TAVOPASSUI_DOLOGIN_1";
    } else if (check.empty()) {
        refusal = "UI_TAVOPASSUI_DOREGISTER";
    } else if (!account::IsValidUsername(name)) {
        refusal = "UI_TAVOPASSUI_DOREGISTER_1";
    } else if (!account::IsValidPassword(pwd)) {
        refusal = "UI_TAVOPASSUI_DOREGISTER_2";
    } else if (pwd != check) {
        refusal = "UI_TAVOPASSUI_DOREGISTER_3";
    }
    if (refusal) {
        CommonTip::Show(fw::LocalizedUtil::T(refusal));
        return;
    }
    engine::Handle<TavoPassUI> self(this);
    TavoPassLogin::Register(name, pwd, [self](const fw::JObjectPtr& data) {
        WaitTip::Hide();
        if (TavoPassUI* ui = self.Get()) {
            ui->ReqCallback(data);
        }
    });
}

void TavoPassUI::DoFindPassword()
{
    // In TV mode the address is shown as a code to scan on this screen's own panel; otherwise the
    // browser opens it.
    if (TVMode()) {
        ShowFindPassword();
    } else {
        OpenInBrowser(TavoPassLogin::FindPassword(), "password reset page");
    }
}

void TavoPassUI::DoUserAgreement()
{
    const std::string link = TavoPassLogin::UserAgreement();
    if (TVMode()) {
        if (!link.empty()) {
            QRCodeDialog::Show(link);
        } else {
            engine::Log::Warning("TavoPassUI: no address for the user agreement");
        }
    } else {
        OpenInBrowser(link, "user agreement");
    }
}

void TavoPassUI::DoBindCard()
{
    const std::string name = TextOf(inpCardName.Get());
    const std::string id = TextOf(inpCardID.Get());
    const char* refusal = nullptr;
    if (name.empty()) {
        refusal = "请输入姓名";
    } else if (!account::IsValidCardName(name)) {
        refusal = "您输入的姓名不正确";
    } else if (id.empty()) {
        refusal = "请输入身份证号";
    } else if (!account::IsValidCardId(id)) {
        refusal = "您输入的身份证号不正确";
    }
    if (refusal) {
        CommonTip::Show(refusal);
        return;
    }
    engine::Handle<TavoPassUI> self(this);
    TavoPassLogin::BindCard(name, id, [self](bool passed) {
        // A failed check leaves the card panel open with its input, so the player can correct it
        // and send again.
        if (!passed) {
            return;
        }
        // Closed first: the tip leaves with the screen it is raised on.
        if (TavoPassUI* ui = self.Get()) {
            ui->DoClose();
        }
        CommonTip::Show("实名注册成功");
    });
}

void TavoPassUI::DoFeedBack()
{
    ClientConfig* config = Config();
    // A missing configuration or address becomes an empty string, which OpenInWebView logs and
    // ignores.
    OpenInWebView(config ? config->FeedbackURL.value_or("") : std::string(), "feedback page");
}

void TavoPassUI::DoTerms() { OpenInWebView(TavoPassLogin::UserAgreement(), "terms of use"); }

void TavoPassUI::DoPrivacy() { OpenInWebView(TavoPassLogin::Privacy(), "privacy policy"); }

void TavoPassUI::DoClose()
{
    // The handler must run before the screen is taken off the stack: OnUIClose would otherwise
    // find it still set and report null in place of the account. loginData is null until a sign-in
    // or registration has succeeded, so closing earlier reports null from here as well.
    if (OnLogin) {
        JsonHandler handler = std::move(OnLogin);
        OnLogin = nullptr;
        handler(loginData);
    }
    if (ModMenu* menu = ModMenu::Ins()) {
        menu->Back(true);
    }
}

void TavoPassUI::DoUserCenter()
{
    if (LoginModule* login = Login()) {
        login->OpenUserCenter();
    }
}

void TavoPassUI::DoLogout()
{
    if (LoginModule* login = Login()) {
        login->Logout();
    }
    // The about panel stays open after signing out, and ShowUI does not run again, so the account
    // block is hidden by hand.
    SetActive(goAccount.Get(), false);
    CommonTip::Show(fw::LocalizedUtil::T("TavoPass_About_LoggedOut"));
}

void TavoPassUI::ReqCallback(const fw::JObjectPtr& data)
{
    WaitTip::Hide();
    // No data means the request did not succeed; the current panel stays with its input for
    // another try.
    if (!data) {
        return;
    }
    // Kept before the branch because DoClose hands it to the handler, either right here or later,
    // once DoBindCard has passed.
    loginData = data;
    if (TavoPassLogin::isBindCard()) {
        DoClose();
    } else {
        ShowUI(TavoPassUIType::BindCard);
    }
}

} // namespace game
