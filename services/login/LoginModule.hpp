#pragma once

#include "framework/json/fwd.hpp"
#include "services/login/TavoPassLogin.hpp"
#include "services/native/NativeDelegate.hpp"
#include "shell/BaseModule.hpp"

#include <memory>
#include <string_view>

namespace game {

/// Signs the player in, through the host's channel account or the maker's own account system
/// (TavoPass, chosen by the configuration's `UseTavo` or by a kept TavoPass user name).
///
/// On the TavoPass road the start-up waits for the automatic sign-in (at most its 20-second
/// time-out). The start-up's login request, made once the hall is up, then opens the sign-in
/// screen only when that sign-in did not succeed; an account that has not passed the identity
/// check gets the identity-check view instead, above the hall.
class LoginModule : public BaseModule
{
public:
    /// Preference key of the kept TavoPass user name.
    static constexpr std::string_view TAVOPASS_USERNAME = TavoPassLogin::TAVOPASS_USERNAME;

    /// The signed-in account, from the host's "init" answer or a TavoPass login; null if none.
    fw::JObjectPtr LoginData;

    void Init(Callback cb) override;
    void Ready() override {}
    void Destroy() override {}

    /// TavoPass: the sign-in screen on its login view with `cb` as its handler (see above for
    /// the start-up's automatic request). Host road: "login" with {"autoVisitor": isAuto,
    /// "deviceid": device id}; the answer goes to `cb`.
    void Login(bool isAuto, JsonHandler cb);
    /// TavoPass: forgets this run's account and the kept password. Host road: "logout".
    void Logout();
    void OpenUserCenter();
    void DoLogout() {}

private:
    bool autoSignedIn_ = false;
    bool pendingBindCard_ = false;
    // Answers that arrive after the module is gone (a restart) are dropped.
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

} // namespace game
