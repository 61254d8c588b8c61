#pragma once

#include "framework/json/fwd.hpp"
#include "services/native/NativeDelegate.hpp"
#include "shell/BaseModule.hpp"

#include <string_view>

namespace game {

/// Signs the player in, through the host's channel account or the maker's own account system
/// (TavoPass, chosen by the configuration's `UseTavo` or by stored TavoPass credentials).
///
/// FIXME: the TavoPass road (automatic sign-in over HTTP, the sign-in screen) arrives with the
/// account issue; until then a TavoPass start finishes at once and logs that it is missing.
class LoginModule : public BaseModule
{
public:
    /// Preference key of the stored TavoPass user name.
    static constexpr std::string_view TAVOPASS_USERNAME = "TavoPass_Username";

    /// The signed-in account, from the host's "init" answer or a TavoPass login; null if none.
    fw::JObjectPtr LoginData;

    void Init(Callback cb) override;
    void Ready() override {}
    void Destroy() override {}

    /// Host road: "login" with {"autoVisitor": isAuto, "deviceid": device id}; the answer goes to `cb`.
    void Login(bool isAuto, JsonHandler cb);
    void Logout();
    void OpenUserCenter();
    void DoLogout() {}
};

} // namespace game
