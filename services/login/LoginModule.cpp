/*
 * Chooses between two sign-in roads, the host's and TavoPass, and sends each request down the
 * chosen one. `Init` settles the road, signs in automatically on the TavoPass one and records the
 * outcome in `LoginData` and two flags. `Login` later reads those flags to decide whether to
 * answer at once or open a screen, so `Init` has to have finished first.
 */
#include "services/login/LoginModule.hpp"

#include "common/Defines.hpp"
#include "engine/core/Log.hpp"
#include "framework/json/JObject.hpp"
#include "framework/security/PlayerPrefsAES.hpp"
#include "services/login/TavoPassLogin.hpp"
#include "services/native/NativeModule.hpp"
#include "shell/Client.hpp"

namespace game {
namespace {

bool UseTavo()
{
    Client* client = Client::Ins();
    return client && client->Config->UseTavo;
}

void PrepareTavoPass()
{
    Client* client = Client::Ins();
    TavoPassLogin::AppID() = client ? client->Config->TavoAppID : std::string();
}

void ShowTavoPassUI(JsonHandler onLogin, TavoPassUIType type)
{
    // With no screen hooked in, the handler still gets null, so a caller waiting for an answer is
    // not left hanging.
    if (!TavoPassHooks::Current().ShowUI) {
        engine::Log::Warning("LoginModule: no sign-in screen in this program");
        if (onLogin) {
            onLogin(nullptr);
        }
        return;
    }
    TavoPassHooks::Current().ShowUI(TavoPassLogin::AppID(), std::move(onLogin), type);
}

} // namespace

void LoginModule::Init(Callback cb)
{
    NativeModule::Current().RegisterEvent(std::string(Defines::LogoutEvent),
                                          MakeNativeEventHandler([](const fw::JObjectPtr&) {}));
    // The host names the back-end once, in its "init" answer, which has come by now.
    TavoPassLogin::SetBaseURL(NativeModule::Current().BackendURL());
    Client* client = Client::Ins();
    // A kept user name switches the road for the whole run, so this must come before the
    // `UseTavo()` test below.
    if (client && !client->Config->UseTavo && !TavoPassLogin::Username().empty()) {
        client->Config->UseTavo = true;
    }
    if (!UseTavo()) {
        if (cb) {
            cb();
        }
        return;
    }
    PrepareTavoPass();
    // The sign-in can answer after this module is destroyed; the weak pointer is tested before
    // `this` is touched.
    std::weak_ptr<char> alive = alive_;
    TavoPassLogin::AutoLogin([this, alive, cb = std::move(cb)](const fw::JObjectPtr& data) {
        if (alive.expired()) {
            return;
        }
        LoginData = data;
        autoSignedIn_ = data != nullptr;
        // Shown with the start-up's login request, once the hall is up, so the hall never covers it.
        pendingBindCard_ = data && !TavoPassLogin::isBindCard();
        if (cb) {
            cb();
        }
    });
}

void LoginModule::Login(bool isAuto, JsonHandler cb)
{
    if (UseTavo()) {
        PrepareTavoPass();
        // Shown once: a second automatic request finds the flag cleared and is answered from
        // `LoginData` by the next branch.
        if (isAuto && pendingBindCard_) {
            pendingBindCard_ = false;
            ShowTavoPassUI(nullptr, TavoPassUIType::BindCard);
            if (cb) {
                cb(LoginData);
            }
            return;
        }
        if (isAuto && autoSignedIn_) {
            if (cb) {
                cb(LoginData);
            }
            return;
        }
        std::weak_ptr<char> alive = alive_;
        ShowTavoPassUI(
            [this, alive, cb = std::move(cb)](const fw::JObjectPtr& data) {
                // A null answer leaves the earlier `LoginData` in place, though `cb` still
                // receives the null.
                if (!alive.expired() && data) {
                    LoginData = data;
                }
                if (cb) {
                    cb(data);
                }
            },
            TavoPassUIType::Login);
        return;
    }
    NativeModule& native = NativeModule::Current();
    auto ext = fw::JObject::New();
    ext->Set("autoVisitor", isAuto);
    ext->Set("deviceid", native.GetDeviceID());
    native.Login(ext, std::move(cb));
}

void LoginModule::Logout()
{
    if (UseTavo()) {
        TavoPassLogin::Logout();
        LoginData = nullptr;
        // With both flags down, the next automatic `Login` opens the sign-in screen instead of
        // answering with the cleared `LoginData`.
        autoSignedIn_ = false;
        pendingBindCard_ = false;
        return;
    }
    NativeModule::Current().Logout();
}

void LoginModule::OpenUserCenter()
{
    if (!UseTavo()) {
        NativeModule::Current().OpenUserCenter();
        return;
    }
    PrepareTavoPass();
    TavoPassLogin::OpenUserCenter();
}

} // namespace game
