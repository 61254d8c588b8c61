/*
 * Signs players in to the account back-end with HTTP form posts and keeps the account between
 * starts: the user name in encrypted preferences, the password in the keyring. The sign-in
 * operations run through `SignIn` and `Post` to `RequestCallback`, which stores the account from
 * the answer and gives the caller a login object, or null on failure. An automatic sign-in first
 * loads the password, which may take the keyring several frames. Account, vault and settings share
 * one `State` per runtime. The app id and back-end address are read when a request is sent, so
 * they must be set before it.
 */
#include "services/login/TavoPassLogin.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/net/RuntimeHttp.hpp"
#include "framework/json/Json.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "framework/security/PlayerPrefsAES.hpp"
#include "services/native/NativeModule.hpp"
#include "shell/Client.hpp"

#include <cctype>

#ifndef SUDOKU_ACCOUNT_URL
// Used by `BaseURL()` when the host has named no address; a build can define its own.
#define SUDOKU_ACCOUNT_URL ""
#endif

namespace game {
namespace {

constexpr const char* Tag = "[TavoPass] ";

// The account of this run and the service's settings, one set per runtime.
struct State
{
    std::string appId;
    std::string openId;
    std::string token;
    // Taken from `id_card` in a sign-in answer, then updated by `BindCard`.
    bool isBindCard = false;
    std::unique_ptr<PasswordVault> vault;
    // Tells a vault deliberately set to null through `SetVault` from one not chosen yet; without
    // it `Vault()` would replace that null with the keyring.
    bool vaultChosen = false;
    // The kept password as the keyring last answered for `keptFor` (or as last kept); none
    // until it answered this run.
    std::optional<std::string> keptPassword;
    // The user name `keptPassword` belongs to. The password counts only while this equals
    // `Username()`.
    std::string keptFor;
    std::string hostBaseUrl;
    std::chrono::milliseconds timeout = TavoPassLogin::RequestTimeout;
};

State& S() { return engine::Runtime::Current().Get<State>(); }

// Creates the keyring vault on first use. The result can be null, so callers test it before asking
// `Available()`.
PasswordVault* Vault()
{
    State& s = S();
    if (!s.vaultChosen) {
        s.vault = PasswordVault::SecretService();
        s.vaultChosen = true;
    }
    return s.vault.get();
}

// The running game's client, pumped with the frame's other transfers; null with no game running.
engine::HttpClient* Http()
{
    return engine::Runtime::Exists() ? &engine::Runtime::Current().Get<engine::RuntimeHttp>().client : nullptr;
}

bool LogOn()
{
    Client* client = Client::Ins();
    return client && client->Config && client->Config->Log;
}

bool TVMode()
{
    Client* client = Client::Ins();
    return client && client->Config && client->Config->TVMode;
}

void LogLine(const std::string& line)
{
    if (LogOn()) {
        engine::Log::Info(Tag + line);
    }
}

void Tip(const std::string& text)
{
    if (TavoPassHooks::Current().ShowTip) {
        TavoPassHooks::Current().ShowTip(text);
    } else {
        engine::Log::Info(std::string(Tag) + "tip: " + text);
    }
}

void ShowWait()
{
    if (TavoPassHooks::Current().ShowWait) {
        TavoPassHooks::Current().ShowWait();
    }
}

void HideWait()
{
    if (TavoPassHooks::Current().HideWait) {
        TavoPassHooks::Current().HideWait();
    }
}

std::string DeviceID()
{
    Client* client = Client::Ins();
    return client && client->Native ? client->Native->GetDeviceID() : engine::Application::DeviceUniqueIdentifier();
}

std::string ReadText(std::string_view key)
{
    // An entry that cannot be decrypted is treated like an empty one, so a damaged store costs the
    // player a new sign-in and not a crash at start.
    try {
        return fw::PlayerPrefsAES::GetString(key);
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string(Tag) + "a kept account value is unreadable: " + error.what());
        return {};
    }
}

// The password entry of older versions: into the keyring when there is one, and out of the
// store either way, since its key ships with the game.
void MigrateStoredPassword()
{
    if (!fw::PlayerPrefsAES::HasKey(TavoPassLogin::TAVOPASS_PASSWORD)) {
        return;
    }
    const std::string old = ReadText(TavoPassLogin::TAVOPASS_PASSWORD);
    const std::string username = TavoPassLogin::Username();
    // The entry goes before the keyring has answered, so a failed store does not bring it back.
    // Both values have to be read above this line.
    fw::PlayerPrefsAES::DeleteKey(TavoPassLogin::TAVOPASS_PASSWORD);
    PasswordVault* vault = Vault();
    if (old.empty() || username.empty() || !vault || !vault->Available()) {
        engine::Log::Info(std::string(Tag) + "the kept password was removed from the store (no keyring)");
        return;
    }
    // Set without waiting for the keyring, so `LoadPassword`, which runs this migration first, can
    // answer from memory straight away.
    S().keptPassword = old;
    S().keptFor = username;
    vault->Store(username, old, [](bool kept) {
        engine::Log::Info(std::string(Tag) + (kept ? "the kept password moved to the keyring"
                                                   : "the kept password was removed from the store (the keyring failed)"));
    });
}

void Post(const std::string& operation, const std::string& path, engine::HttpPairs fields,
          std::function<void(const engine::HttpResult&)> onDone)
{
    const std::string base = TavoPassLogin::BaseURL();
    // Without an address or a running game, `onDone` runs before `Post` returns. Callers must have
    // everything it relies on in place by then.
    if (base.empty()) {
        engine::HttpResult result;
        result.error = "no account back-end address";
        onDone(result);
        return;
    }
    // `fields` stays out of this line because it can carry a password, a token or identity card
    // details.
    LogLine(operation + " appid=" + TavoPassLogin::AppID() + " device=" + DeviceID() + " version=" +
            std::string(TavoPassLogin::TAVOPASS_VERSION));
    engine::HttpClient* http = Http();
    if (!http) {
        engine::HttpResult result;
        result.error = "no game running";
        onDone(result);
        return;
    }
    http->PostForm(base + path, fields, S().timeout, std::move(onDone));
}

engine::HttpPairs ClientFields()
{
    return {{"appid", TavoPassLogin::AppID()}, {"device", DeviceID()}, {"version", std::string(TavoPassLogin::TAVOPASS_VERSION)}};
}

fw::JObjectPtr LoginDataObject()
{
    // Copies the account out of `State`, so the values must have been stored before this is
    // called.
    auto data = fw::JObject::New();
    data->Add("type", std::string(TavoPassLogin::TAVOPASS_NAME));
    data->Add("appid", TavoPassLogin::AppID());
    data->Add("openid", TavoPassLogin::OpenID());
    data->Add("token", TavoPassLogin::Token());
    return data;
}

// The three sign-in answers. `sentPassword` is the password the request carried: an account's
// own sign-in answer does not repeat it, and it is the one to keep for the next start.
fw::JObjectPtr RequestCallback(const engine::HttpResult& result, const std::string& sentPassword)
{
    // The checks run from transport to JSON, code and data object, and nothing is stored until all
    // four pass. A failed sign-in therefore leaves the previous account's values untouched.
    if (!result.ok) {
        if (LogOn()) {
            // 28 is libcurl's code for an operation that timed out.
            engine::Log::Warning(std::string(Tag) + "RequestCallback: " + (result.curlCode == 28 ? std::string("TimeOut") : result.error));
        }
        Tip(fw::LocalizedUtil::T("GAMECLIENT_TAVOPASSLOGIN_REQUESTCALLBACK_1"));
        return nullptr;
    }
    fw::JObjectPtr answer = fw::JObject::OptParse(result.body, nullptr);
    if (!answer) {
        engine::Log::Warning(std::string(Tag) + "RequestCallback: the answer is not a JSON object");
        Tip(fw::LocalizedUtil::T("GAMECLIENT_TAVOPASSLOGIN_REQUESTCALLBACK"));
        return nullptr;
    }
    // A code that cannot be read as an integer becomes -1 and so counts as a refusal; only 0 is
    // success.
    const int code = answer->Item("code")->OptInt(-1);
    LogLine("RequestCallback: code=" + std::to_string(code));
    if (code != 0) {
        Tip(answer->Item("msg")->OptString(fw::LocalizedUtil::T("GAMECLIENT_TAVOPASSLOGIN_REQUESTCALLBACK")));
        return nullptr;
    }
    fw::JObjectPtr data = answer->Item("data")->OptObject(nullptr);
    if (!data) {
        engine::Log::Warning(std::string(Tag) + "RequestCallback: the answer has no data object");
        Tip(fw::LocalizedUtil::T("GAMECLIENT_TAVOPASSLOGIN_REQUESTCALLBACK"));
        return nullptr;
    }
    const std::string username = data->Item("username")->OptString(TavoPassLogin::Username());
    // `Password()` compares the stored user name with `keptFor`, so it has to be read before
    // `SetUsername` below. A login sent with "abc" whose answer names no password keeps "abc"; a
    // visitor login sends none and falls back to the password already known, if there is one.
    const std::string fallback = sentPassword.empty() ? TavoPassLogin::Password() : sentPassword;
    const std::string password = data->Item("password")->OptString(fallback);
    // The name goes first, because `SetPassword` files the password under whatever `Username()`
    // returns at that moment.
    TavoPassLogin::SetUsername(username);
    TavoPassLogin::SetPassword(password);
    TavoPassLogin::OpenID() = data->Item("open_id")->OptString("");
    TavoPassLogin::Token() = data->Item("token")->OptString("");
    TavoPassLogin::isBindCard() = data->Item("id_card")->OptBool(false);
    return LoginDataObject();
}

// `showsWait`: the operation put the waiting indicator up itself, so it takes it down.
void SignIn(const std::string& operation, const std::string& path, engine::HttpPairs extra, const std::string& password,
            bool showsWait, JsonHandler cb)
{
    // Must precede `Post`, which can answer immediately; otherwise `HideWait` would run first and
    // the indicator would stay up.
    if (showsWait) {
        ShowWait();
    }
    engine::HttpPairs fields = ClientFields();
    fields.insert(fields.end(), extra.begin(), extra.end());
    Post(operation, path, std::move(fields), [password, showsWait, cb = std::move(cb)](const engine::HttpResult& result) {
        if (showsWait) {
            HideWait();
        }
        fw::JObjectPtr data = RequestCallback(result, password);
        LogLine(std::string("OnLogin: ") + (data ? "signed in" : "not signed in"));
        if (cb) {
            cb(data);
        }
    });
}

// Expects the host without its port, and an IPv6 address still in its brackets.
bool IsLoopbackHost(std::string_view host)
{
    if (host == "localhost" || host == "[::1]") {
        return true;
    }
    // 127.0.0.0/8 in dotted form.
    if (!host.starts_with("127.")) {
        return false;
    }
    int dots = 0;
    for (char c : host) {
        if (c == '.') {
            ++dots;
        } else if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return dots == 3;
}

} // namespace

TavoPassHooks& TavoPassHooks::Current() { return engine::Runtime::Current().Get<TavoPassHooks>(); }

// These accessors return references into `State`, so callers assign through them, as `LoginModule`
// does with the app id.
std::string& TavoPassLogin::AppID() { return S().appId; }
std::string& TavoPassLogin::OpenID() { return S().openId; }
std::string& TavoPassLogin::Token() { return S().token; }
bool& TavoPassLogin::isBindCard() { return S().isBindCard; }

std::string TavoPassLogin::Username() { return ReadText(TAVOPASS_USERNAME); }

void TavoPassLogin::SetUsername(const std::string& username) { fw::PlayerPrefsAES::SetString(TAVOPASS_USERNAME, username); }

// Looks in memory and does not ask the keyring for the password, so it is empty until
// `LoadPassword` has answered or a sign-in has kept one. It is empty too when the stored user name
// no longer matches `keptFor`.
std::string TavoPassLogin::Password()
{
    const State& s = S();
    const bool known = s.keptPassword && s.keptFor == Username();
    return known && CanKeepPassword() ? *s.keptPassword : std::string();
}

void TavoPassLogin::LoadPassword(std::function<void(const std::string& password)> cb)
{
    // Comes first so that a password from the old store entry is already in `State` when the check
    // for a known one is made below.
    MigrateStoredPassword();
    const std::string username = Username();
    PasswordVault* vault = Vault();
    if (username.empty() || !vault || !vault->Available()) {
        if (cb) {
            cb("");
        }
        return;
    }
    if (S().keptPassword && S().keptFor == username) {
        if (cb) {
            cb(*S().keptPassword);
        }
        return;
    }
    vault->Lookup(username, [username, cb = std::move(cb)](std::optional<std::string> found) {
        // A later sign-in may have kept another password meanwhile; that one stands.
        if (!(S().keptPassword && S().keptFor == username)) {
            // No password found is remembered as an empty one, so later calls for this user name
            // answer from memory without another look-up.
            S().keptPassword = found.value_or("");
            S().keptFor = username;
        }
        if (cb) {
            // If the user name changed while the keyring was busy, the caller gets an empty
            // password and not one belonging to another account.
            cb(Username() == username ? *S().keptPassword : std::string());
        }
    });
}

void TavoPassLogin::SetPassword(const std::string& password)
{
    PasswordVault* vault = Vault();
    if (!vault || !vault->Available()) {
        return;
    }
    // Memory is updated before the keyring answers, so `Password()` gives the new value at once.
    // With no keyring the early return above leaves memory as it was.
    S().keptPassword = password;
    S().keptFor = Username();
    // An empty password means forget: the vault is cleared and no empty entry is written.
    if (password.empty()) {
        vault->Clear(nullptr);
    } else {
        vault->Store(Username(), password, nullptr);
    }
}

bool TavoPassLogin::CanKeepPassword()
{
    PasswordVault* vault = Vault();
    return vault && vault->Available();
}

// Anything but the exact text "True", an unreadable entry included, counts as not agreed.
bool TavoPassLogin::UserAgree() { return ReadText(TAVOPASS_USERAGREE) == "True"; }

void TavoPassLogin::SetUserAgree(bool agree) { fw::PlayerPrefsAES::SetString(TAVOPASS_USERAGREE, agree ? "True" : "False"); }

void TavoPassLogin::QuickLogin(JsonHandler cb)
{
    // The empty password tells `RequestCallback` that the request carried none.
    SignIn("QuickLogin", "/ucenter/user/login_with_visitor", {}, std::string(), true, std::move(cb));
}

void TavoPassLogin::Login(const std::string& username, const std::string& password, JsonHandler cb)
{
    // Passes false for the waiting indicator, so this call neither shows nor hides one, unlike
    // `QuickLogin` and `Register`.
    SignIn("Login", "/ucenter/user/login_with_username", {{"username", username}, {"pwd", password}}, password, false,
           std::move(cb));
}

void TavoPassLogin::AutoLogin(JsonHandler cb)
{
    // The keyring may first ask the player to unlock it; the game goes on meanwhile.
    LoadPassword([cb = std::move(cb)](const std::string& password) mutable {
        // Read when the password arrives, not when the call was made, so the name matches the one
        // `LoadPassword` has just checked against.
        const std::string username = Username();
        if (username.empty() || password.empty()) {
            // With nothing to sign in with, the caller gets null without a request or a tip to the
            // player.
            if (cb) {
                cb(nullptr);
            }
            return;
        }
        // `cb` can be moved out because the lambda is `mutable`; it must not be used after this
        // line.
        Login(username, password, std::move(cb));
    });
}

void TavoPassLogin::Register(const std::string& username, const std::string& password, JsonHandler cb)
{
    SignIn("Register", "/ucenter/user/register_with_username", {{"username", username}, {"pwd", password}}, password,
           true, std::move(cb));
}

void TavoPassLogin::BindCard(const std::string& cardName, const std::string& cardID, std::function<void(bool)> cb)
{
    ShowWait();
    // The token is copied at this point, so a sign-in has to have succeeded earlier.
    // `ClientFields()` is not added here.
    engine::HttpPairs fields{{"cardname", cardName}, {"cardid", cardID}, {"token", Token()}};
    Post("BindCard", "/ucenter/user/bind_card", std::move(fields), [cb = std::move(cb)](const engine::HttpResult& result) {
        HideWait();
        isBindCard() = false;
        if (!result.ok) {
            if (LogOn()) {
                engine::Log::Warning(std::string(Tag) + "BindCard Error: " + result.error);
            }
            Tip(result.curlCode == 28 ? std::string("TimeOut") : result.error);
        } else {
            fw::JObjectPtr answer = fw::JObject::OptParse(result.body, nullptr);
            // A body that is not a JSON object gets the same -1 as a missing code, and so ends in
            // the failure tip.
            const int code = answer ? answer->Item("code")->OptInt(-1) : -1;
            LogLine("BindCard: code=" + std::to_string(code));
            // Set before `cb` runs, so the value handed over is also what `isBindCard()` reports
            // inside the callback.
            isBindCard() = code == 0;
            if (!isBindCard()) {
                Tip(answer ? answer->Item("msg")->OptString("实名认证失败") : std::string("实名认证失败"));
            }
        }
        if (cb) {
            cb(isBindCard());
        }
    });
}

void TavoPassLogin::Logout()
{
    OpenID().clear();
    Token().clear();
    isBindCard() = false;
    // The user name stays in the preferences, so the next start still takes the TavoPass road.
    // Once the keyring is cleared, `AutoLogin` finds no password there and answers null.
    S().keptPassword.reset();
    if (PasswordVault* vault = Vault(); vault && vault->Available()) {
        vault->Clear(nullptr);
    }
}

// Like the two page addresses below, this is empty when there is no acceptable back-end address,
// so callers must test it before opening it.
std::string TavoPassLogin::FindPassword()
{
    const std::string base = BaseURL();
    return base.empty() ? std::string() : base + "/ucenter/user/reset_password.html";
}

std::string TavoPassLogin::UserAgreement()
{
    const std::string base = BaseURL();
    return base.empty() ? std::string() : base + "/ucenter/user/license.html";
}

std::string TavoPassLogin::Privacy()
{
    const std::string base = BaseURL();
    return base.empty() ? std::string() : base + "/ucenter/user/privacy.html";
}

std::string TavoPassLogin::UserCenterURL()
{
    const std::string base = BaseURL();
    if (base.empty()) {
        return {};
    }
    auto data = fw::JObject::New();
    data->Add("appid", AppID());
    data->Add("device", DeviceID());
    data->Add("openid", OpenID());
    data->Add("username", Username());
    data->Add("redirect", 0);
    // The whole object travels as one query parameter, `data`; form encoding escapes the quotes
    // and braces of its JSON text. The token is not part of it.
    return base + "/user/my.html?" + engine::HttpClient::EncodeForm({{"data", data->ToString()}});
}

void TavoPassLogin::OpenUserCenter()
{
    const std::string url = UserCenterURL();
    if (url.empty()) {
        engine::Log::Warning(std::string(Tag) + "no account back-end address, so no user centre");
        return;
    }
    // In TV mode the address is handed over as a QR code and no browser is opened, even when no
    // dialog is hooked in.
    if (TVMode()) {
        if (TavoPassHooks::Current().ShowQRCode) {
            TavoPassHooks::Current().ShowQRCode(url);
        } else {
            engine::Log::Warning(std::string(Tag) + "no QR code dialog for the user centre");
        }
        return;
    }
    engine::Application::OpenURL(url);
}

bool TavoPassLogin::IsAllowedBase(std::string_view url)
{
    bool https = url.starts_with("https://");
    if (!https && !url.starts_with("http://")) {
        return false;
    }
    std::string_view rest = url.substr(https ? 8 : 7);
    // A host and an optional port, nothing else: no user, path, query or fragment to smuggle.
    if (rest.empty() || rest.find_first_of("/?#@\\ ") != std::string_view::npos) {
        return false;
    }
    std::string_view host = rest;
    // An IPv6 address has colons of its own, so the port is looked for after the closing bracket:
    // "[::1]:8080" splits into "[::1]" and ":8080".
    if (host.starts_with("[")) {
        const auto close = host.find(']');
        if (close == std::string_view::npos) {
            return false;
        }
        std::string_view port = host.substr(close + 1);
        host = host.substr(0, close + 1);
        if (!port.empty() && (port[0] != ':' || port.size() == 1)) {
            return false;
        }
    } else if (const auto colon = host.find(':'); colon != std::string_view::npos) {
        std::string_view port = host.substr(colon + 1);
        host = host.substr(0, colon);
        // "localhost:" is refused for its empty port and "localhost:80a" for the letter.
        if (port.empty() || port.find_first_not_of("0123456789") != std::string_view::npos) {
            return false;
        }
    }
    if (host.empty()) {
        return false;
    }
    return https || IsLoopbackHost(host);
}

std::string TavoPassLogin::BaseURL()
{
    std::string base = S().hostBaseUrl.empty() ? std::string(SUDOKU_ACCOUNT_URL) : S().hostBaseUrl;
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    // Checked here as well because the built-in address has not passed through `SetBaseURL`. An
    // empty result means that no request can be sent.
    return IsAllowedBase(base) ? base : std::string();
}

void TavoPassLogin::SetBaseURL(const std::string& url)
{
    std::string base = url;
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    if (!base.empty() && !IsAllowedBase(base)) {
        engine::Log::Warning(std::string(Tag) +
                             "the account back-end address must be https (or http on this machine); ignored");
        // A refused address also drops the one the host gave earlier, so `BaseURL()` goes back to
        // the built-in address.
        S().hostBaseUrl.clear();
        return;
    }
    S().hostBaseUrl = base;
}

void TavoPassLogin::SetVault(std::unique_ptr<PasswordVault> vault)
{
    // Replacing the vault destroys the previous one, and with it the answers it still owed. A
    // password already in memory stays.
    S().vault = std::move(vault);
    S().vaultChosen = true;
}

// Applies to requests sent from now on, since `Post` reads the value for each one.
void TavoPassLogin::SetRequestTimeout(std::chrono::milliseconds timeout) { S().timeout = timeout; }

void TavoPassLogin::Reset()
{
    // Clears what is held in memory, the vault object and the time-out included. Preferences and
    // keyring entries stay, and the next `Vault()` call chooses the Secret Service again.
    S() = State();
}

} // namespace game
