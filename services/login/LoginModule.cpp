#include "services/login/LoginModule.hpp"

#include "engine/core/Log.hpp"
#include "framework/json/JObject.hpp"
#include "framework/security/PlayerPrefsAES.hpp"
#include "services/native/NativeModule.hpp"
#include "shell/Client.hpp"
#include "common/Defines.hpp"

namespace game {
namespace {

bool UseTavo()
{
    Client* client = Client::Ins();
    return client && client->Config->UseTavo;
}

} // namespace

void LoginModule::Init(Callback cb)
{
    NativeModule::Current().RegisterEvent(std::string(Defines::LogoutEvent),
                                          MakeNativeEventHandler([](const fw::JObjectPtr&) {}));
    Client* client = Client::Ins();
    if (client && !client->Config->UseTavo) {
        std::string stored;
        try {
            stored = fw::PlayerPrefsAES::GetString(TAVOPASS_USERNAME);
        } catch (const std::exception& error) {
            engine::Log::Warning(std::string("LoginModule: stored TavoPass user name is unreadable: ") + error.what());
        }
        if (!stored.empty()) {
            client->Config->UseTavo = true;
        }
    }
    if (UseTavo()) {
        engine::Log::Warning("LoginModule: TavoPass sign-in is not available in this build; going on without it");
    }
    if (cb) {
        cb();
    }
}

void LoginModule::Login(bool isAuto, JsonHandler cb)
{
    if (UseTavo()) {
        engine::Log::Warning("LoginModule: TavoPass sign-in screen is not available in this build");
        if (cb) {
            cb(nullptr);
        }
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
    NativeModule::Current().Logout();
}

void LoginModule::OpenUserCenter()
{
    if (!UseTavo()) {
        NativeModule::Current().OpenUserCenter();
        return;
    }
    engine::Log::Warning("LoginModule: the TavoPass user centre is not available in this build");
}

} // namespace game
