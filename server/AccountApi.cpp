/*
 * Serves the account calls of the game as JSON and a few account pages as HTML, with one shared
 * Backend for storage and hashing. The JSON handlers reply with HTTP 200 and put the outcome in
 * the body's code, while the pages use the HTTP status. Visitor, login and registration hand out a
 * token; binding a card finds the account by that token and stores a keyed hash of the identity
 * number. Password reset compares against that hash, so it works only for accounts that have bound
 * a card.
 */
#include "server/AccountApi.hpp"

#include "common/account/AccountRules.hpp"
#include "framework/json/Json.hpp"
#include "server/Http.hpp"
#include "server/Log.hpp"

#include <httplib.h>

namespace server {

namespace {

using account::IsValidCardId;
using account::IsValidCardName;
using account::IsValidPassword;
using account::IsValidUsername;
using account::NormalisedCardId;

// Codes of the account envelope; 0 is success.
enum Code
{
    // These numbers are sent to the client as they stand, so renumbering them changes the
    // protocol.
    Ok = 0,
    BadRequest = 1000,
    WrongPassword = 1001,
    BadUsername = 1002,
    BadPassword = 1003,
    NameTaken = 1004,
    SignedOut = 1005,
    BadCardName = 1006,
    BadCardId = 1007,
};

// Leaves out I, O, l, 0 and 1, which are easily mistaken for one another when read or typed.
constexpr std::string_view PasswordAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";

void Reply(httplib::Response& res, int code, const std::string& msg, fw::JTokenPtr data = nullptr)
{
    auto body = fw::JObject::New();
    body->Add("code", code);
    body->Add("msg", msg);
    // Without a payload an empty object is sent, so a client can look into "data" whatever the
    // code is.
    body->Add("data", data ? std::move(data) : fw::JObject::New());
    SendJson(res, 200, body);
}

fw::JObjectPtr SignedInData(const Account& account)
{
    auto data = fw::JObject::New();
    data->Add("username", account.username);
    data->Add("open_id", account.openId);
    data->Add("token", account.token);
    // Tells whether the identity check passed; the number itself is not part of the reply.
    data->Add("id_card", account.identityPassed);
    return data;
}

bool HasClientFields(const httplib::Request& req, httplib::Response& res)
{
    // Only presence is checked, not the values. On failure the reply has already been written, so
    // a caller must simply return.
    if (Param(req, "appid").empty() || Param(req, "device").empty()) {
        Reply(res, BadRequest, "参数错误");
        return false;
    }
    return true;
}

Account NewAccount(Backend& backend, const std::string& username, const std::string& password, bool visitor)
{
    Account account;
    // Nothing is stored here; the account exists only once AddAccount accepts it. The open id made
    // here is the key for later changes to its token, identity and password.
    account.openId = Secrets::RandomHex(16);
    account.username = username;
    account.passwordHash = backend.secrets.HashPassword(password);
    account.token = Secrets::RandomHex(32);
    account.visitor = visitor;
    return account;
}

void Visitor(Backend& backend, const httplib::Request& req, httplib::Response& res)
{
    if (!HasClientFields(req, res)) {
        return;
    }
    // Made once, outside the loop, so the password sent back matches the hash of whichever attempt
    // gets stored.
    std::string password = Secrets::RandomText(12, PasswordAlphabet);
    Account account;
    // A clash of 12 random characters is all but impossible; a few tries make it certain.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // Each attempt draws a new name, open id and token. "v" and 11 characters make 12, within
        // the 6 to 16 that registration asks for.
        account = NewAccount(backend, "v" + Secrets::RandomText(11, "abcdefghijkmnpqrstuvwxyz23456789"), password, true);
        if (backend.store.AddAccount(account)) {
            LogLine("info", "account.visitor", {{"open_id", account.openId}});
            fw::JObjectPtr data = SignedInData(account);
            // The visitor's device keeps these to sign in again; the server keeps only the hash.
            data->Add("password", password);
            Reply(res, Ok, "", data);
            return;
        }
    }
    // Reached only when all four attempts were turned down; no account has been stored then.
    Reply(res, BadRequest, "请稍后再试");
}

void Login(Backend& backend, const httplib::Request& req, httplib::Response& res)
{
    if (!HasClientFields(req, res)) {
        return;
    }
    std::optional<Account> account = backend.store.AccountByName(Param(req, "username"));
    // The first test guards the dereference in the second. An unknown name and a wrong password
    // share one answer, so the reply does not tell which names exist.
    if (!account || !Secrets::VerifyPassword(account->passwordHash, Param(req, "pwd"))) {
        LogLine("info", "account.login_refused");
        Reply(res, WrongPassword, "用户名或密码错误");
        return;
    }
    // The new token is put in the local copy as well as in the store, because SignedInData reads
    // the copy. It replaces the token of an earlier sign-in.
    account->token = Secrets::RandomHex(32);
    backend.store.SetToken(account->openId, account->token);
    LogLine("info", "account.login", {{"open_id", account->openId}});
    Reply(res, Ok, "", SignedInData(*account));
}

void RegisterAccount(Backend& backend, const httplib::Request& req, httplib::Response& res)
{
    if (!HasClientFields(req, res)) {
        return;
    }
    std::string username = Param(req, "username");
    std::string password = Param(req, "pwd");
    // Both rules are checked before NewAccount, so no password hash is computed for input that is
    // refused anyway.
    if (!IsValidUsername(username)) {
        Reply(res, BadUsername, "用户名须为6到16位字母、数字或下划线");
        return;
    }
    if (!IsValidPassword(password)) {
        Reply(res, BadPassword, "密码须为6到16位字母、数字或符号");
        return;
    }
    Account account = NewAccount(backend, username, password, false);
    // The insert itself decides whether the name is free, so there is no earlier lookup that two
    // simultaneous requests could both pass.
    if (!backend.store.AddAccount(account)) {
        Reply(res, NameTaken, "用户名已被注册");
        return;
    }
    LogLine("info", "account.registered", {{"open_id", account.openId}});
    Reply(res, Ok, "", SignedInData(account));
}

void BindCard(Backend& backend, const httplib::Request& req, httplib::Response& res)
{
    std::optional<Account> account = backend.store.AccountByToken(Param(req, "token"));
    if (!account) {
        Reply(res, SignedOut, "登录已失效，请重新登录");
        return;
    }
    // The name is only checked for its form and is not stored.
    if (!IsValidCardName(Param(req, "cardname"))) {
        Reply(res, BadCardName, "您输入的姓名不正确");
        return;
    }
    std::string cardId = Param(req, "cardid");
    if (!IsValidCardId(cardId)) {
        Reply(res, BadCardId, "您输入的身份证号不正确");
        return;
    }
    // Hashed in normalised form because ResetPost normalises its input too; if only one of them
    // did, the same number could give different hashes.
    backend.store.SetIdentity(account->openId, backend.secrets.KeyedHash(NormalisedCardId(cardId)));
    LogLine("info", "account.identity_passed", {{"open_id", account->openId}});
    Reply(res, Ok, "实名认证成功");
}

std::string Field(const char* label, const char* name, const char* type)
{
    // The parts go into the markup unescaped, so pass literals and not text from a request.
    return std::string("<label>") + label + "<input name=\"" + name + "\" type=\"" + type + "\" required></label>";
}

void ResetPage(const httplib::Request&, httplib::Response& res)
{
    // The form has no action, so the browser posts it back to the same address, where ResetPost is
    // registered.
    SendHtml(res, 200, "Reset password",
        "<p>Accounts that passed the identity check can choose a new password here.</p>"
        "<form method=\"post\">" +
            Field("User name", "username", "text") + Field("Identity number", "cardid", "text") +
            Field("New password", "pwd", "password") + "<button>Set password</button></form>");
}

void ResetPost(Backend& backend, const httplib::Request& req, httplib::Response& res)
{
    std::optional<Account> account = backend.store.AccountByName(Param(req, "username"));
    std::string cardId = NormalisedCardId(Param(req, "cardid"));
    std::string password = Param(req, "pwd");
    // The order matters: the account must exist before its fields are read, and the hash is
    // compared only if the identity check passed, so an account without a bound card never
    // matches.
    bool proven = account && account->identityPassed && backend.secrets.KeyedHash(cardId) == account->identityHash;
    if (!proven || !IsValidPassword(password)) {
        // One message covers every cause, so it does not reveal whether the name, the number or
        // the new password was at fault.
        SendHtml(res, 400, "Reset password",
            "<p>The user name and identity number do not match an account, or the new password is not 6 to 16 "
            "letters, digits or symbols.</p>");
        return;
    }
    backend.store.SetPasswordHash(account->openId, backend.secrets.HashPassword(password));
    // This token is returned to nobody, so the user has to log in again to get a usable one.
    backend.store.SetToken(account->openId, Secrets::RandomHex(32)); // signs out every device
    LogLine("info", "account.password_reset", {{"open_id", account->openId}});
    SendHtml(res, 200, "Reset password", "<p>Your password has been changed. Sign in again in the game.</p>");
}

void StaticPage(httplib::Response& res, const char* title, const char* text)
{
    // The text is inserted as markup without escaping, which suits the fixed strings passed in
    // below.
    SendHtml(res, 200, title, std::string("<p>") + text + "</p>");
}

void UserCentre(Backend& backend, const httplib::Request& req, httplib::Response& res)
{
    std::string body;
    if (req.method == "POST") {
        std::optional<Account> account = backend.store.AccountByName(Param(req, "username"));
        if (account && Secrets::VerifyPassword(account->passwordHash, Param(req, "pwd"))) {
            body = "<p>Signed in as <b>" + HtmlEscape(account->username) + "</b>.</p><p>Identity check: " +
                (account->identityPassed ? "passed" : "not yet done") + "</p>";
            SendHtml(res, 200, "My account", body);
            return;
        }
        // Control goes on to the form below, which is appended after this message.
        body = "<p>The user name or password is wrong.</p>";
    }
    // The game may pass its user name; it only fills the form, it proves nothing.
    fw::JObjectPtr data = ParseObject(Param(req, "data"));
    // Without a readable object the field starts out empty. The name comes from the request, which
    // is why it is escaped before it goes into the attribute.
    std::string username = data ? data->Item("username")->OptString() : std::string();
    body += "<form method=\"post\"><label>User name<input name=\"username\" value=\"" + HtmlEscape(username) +
        "\" required></label>" + Field("Password", "pwd", "password") + "<button>Sign in</button></form>";
    // A successful sign-in has already returned, so a POST that gets here has failed and is
    // answered with 403; a GET just shows the form.
    SendHtml(res, req.method == "POST" ? 403 : 200, "My account", body);
}

} // namespace

void AccountApi::Register(httplib::Server& http)
{
    // The lambdas outlive this call. Capturing b by reference refers to the Backend itself and not
    // to the local name, so the Backend must live as long as the server handles requests. httplib
    // runs handlers on a thread pool, so several can use it at once.
    Backend& b = backend_;
    using Req = const httplib::Request&;
    using Res = httplib::Response&;
    http.Post("/ucenter/user/login_with_visitor", [&b](Req req, Res res) { Visitor(b, req, res); });
    http.Post("/ucenter/user/login_with_username", [&b](Req req, Res res) { Login(b, req, res); });
    http.Post("/ucenter/user/register_with_username", [&b](Req req, Res res) { RegisterAccount(b, req, res); });
    http.Post("/ucenter/user/bind_card", [&b](Req req, Res res) { BindCard(b, req, res); });
    http.Get("/ucenter/user/reset_password.html", [](Req req, Res res) { ResetPage(req, res); });
    http.Post("/ucenter/user/reset_password.html", [&b](Req req, Res res) { ResetPost(b, req, res); });
    http.Get("/ucenter/user/license.html", [](Req, Res res) {
        StaticPage(res, "User agreement",
            "This reference back-end keeps your user name, a hash of your password and, after the identity "
            "check, whether it passed. Use the game as you like; be kind to other players.");
    });
    http.Get("/ucenter/user/privacy.html", [](Req, Res res) {
        StaticPage(res, "Privacy",
            "Stored: user name, password hash, sign-in token, whether the identity check passed and a keyed "
            "hash of the identity number. Never stored: your password or your identity number.");
    });
    // Both methods share one handler, which tells showing the form from signing in by req.method.
    http.Get("/user/my.html", [&b](Req req, Res res) { UserCentre(b, req, res); });
    http.Post("/user/my.html", [&b](Req req, Res res) { UserCentre(b, req, res); });
}

} // namespace server
