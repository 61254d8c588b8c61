#pragma once

#include "common/JsonHandler.hpp"
#include "framework/json/fwd.hpp"
#include "services/login/PasswordVault.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace game {

/// The six views of the sign-in screen.
enum class TavoPassUIType
{
    UserAgreement = 0,
    Login = 1,
    Register = 2,
    FindPassword = 3,
    BindCard = 4,
    About = 5,
};

/// Where the account service reaches screens that are built elsewhere (the toast, the waiting
/// indicator, the sign-in screen, the QR code dialog). The screens fill them when they register;
/// the defaults log, so the service works (and is testable) without any screen. One set per
/// runtime.
struct TavoPassHooks
{
    /// The current runtime's hooks.
    [[nodiscard]] static TavoPassHooks& Current();

    std::function<void(const std::string& text)> ShowTip;
    std::function<void()> ShowWait;
    std::function<void()> HideWait;
    std::function<void(const std::string& appId, JsonHandler onLogin, TavoPassUIType type)> ShowUI;
    std::function<void(const std::string& link)> ShowQRCode;
};

/// The maker's own account system: visitor, user-name and registration sign-in, the real-name
/// identity check, the account pages and what is kept between starts. Every request is a form
/// POST to the account back-end that fails after 20 seconds.
///
/// Kept between starts: the user name (encrypted preferences store), the agreement flag and the
/// password, which lives only in the desktop keyring; with no keyring it is not kept at all and
/// the sign-in screen asks for it. Passwords, tokens and identity numbers are never logged,
/// never put in a URL and never shown as a QR code.
class TavoPassLogin
{
public:
    static constexpr std::string_view TAVOPASS_NAME = "tavo";
    static constexpr std::string_view TAVOPASS_APPID = "TavoPass_AppID";
    static constexpr std::string_view TAVOPASS_VERSION = "1000000";
    static constexpr std::string_view TAVOPASS_USERNAME = "TavoPass_Username";
    /// Where older versions kept the password in the preferences store; moved to the keyring
    /// (or dropped) and deleted when found.
    static constexpr std::string_view TAVOPASS_PASSWORD = "TavoPass_Password";
    static constexpr std::string_view TAVOPASS_USERAGREE = "TavoPass_UserAgree";
    static constexpr const char* LoginTip = "本游戏适合年满6周岁以上的用户使用，请合理控制游戏时间";
    static constexpr std::chrono::milliseconds RequestTimeout{20000};

    // [SECTION] The account of this run (per runtime: a restart of the menu keeps it)
    [[nodiscard]] static std::string& AppID();
    [[nodiscard]] static std::string& OpenID();
    [[nodiscard]] static std::string& Token();
    [[nodiscard]] static bool& isBindCard();

    // [SECTION] Kept values
    [[nodiscard]] static std::string Username();
    static void SetUsername(const std::string& username);
    /// The kept password of the kept user name as the keyring answered this run (LoadPassword);
    /// empty when none is kept or the keyring has not answered yet.
    [[nodiscard]] static std::string Password();
    /// Reads the kept password from the keyring (once a run; it may first have to be unlocked)
    /// and answers with it, empty when none is kept; at once when there is nothing to ask.
    static void LoadPassword(std::function<void(const std::string& password)> cb);
    /// Keeps the password in the keyring when one is reachable, else keeps nothing.
    static void SetPassword(const std::string& password);
    /// True when a keyring keeps passwords on this device.
    [[nodiscard]] static bool CanKeepPassword();
    [[nodiscard]] static bool UserAgree();
    static void SetUserAgree(bool agree);

    // [SECTION] Requests
    static void QuickLogin(JsonHandler cb);
    static void Login(const std::string& username, const std::string& password, JsonHandler cb);
    /// With a kept user name and password (once the keyring answered): Login with them; else cb(null).
    static void AutoLogin(JsonHandler cb);
    static void Register(const std::string& username, const std::string& password, JsonHandler cb);
    static void BindCard(const std::string& cardName, const std::string& cardID, std::function<void(bool)> cb);
    /// Forgets the account of this run and the kept password; the user name stays for the form.
    static void Logout();

    // [SECTION] Links
    [[nodiscard]] static std::string FindPassword();
    [[nodiscard]] static std::string UserAgreement();
    [[nodiscard]] static std::string Privacy();
    /// The user-centre page with {"appid", "device", "openid", "username", "redirect": 0} as its
    /// "data" query (the token stays out of the address); empty without a back-end address.
    [[nodiscard]] static std::string UserCenterURL();
    /// In the browser, or in TV mode as a QR code.
    static void OpenUserCenter();

    // [SECTION] Back-end address
    /// The host's address when it names one, else the build setting; empty when neither is allowed.
    [[nodiscard]] static std::string BaseURL();
    /// Takes the host's address; one that is not allowed is refused with a warning.
    static void SetBaseURL(const std::string& url);
    /// https with a host and nothing after it but a port, or http on the loopback host.
    [[nodiscard]] static bool IsAllowedBase(std::string_view url);

    // [SECTION] For tests
    static void SetVault(std::unique_ptr<PasswordVault> vault);
    static void SetRequestTimeout(std::chrono::milliseconds timeout);
    /// Back to the state of a fresh runtime (the desktop keyring, no address, no account): a
    /// test's "next start" within one runtime.
    static void Reset();
};

} // namespace game
