/*
 * Talks to the advert back-end and decides whether the hide window lets a house advert show. GetAd
 * sends BaseForm through RequestAPI, which posts it under BASE_URL and reduces transport errors,
 * unreadable answers and refusals to an ok flag and an error text; a good answer becomes AdInfo.
 * IsShow sends nothing: it reads the window from the configuration at each call and compares it
 * with the runtime's local clock. The request time-out belongs to the runtime, so all managers in
 * it share one value.
 */
#include "services/ads/TavoAds.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/net/RuntimeHttp.hpp"
#include "framework/json/Json.hpp"
#include "services/ads/TavoAdInfo.hpp"
#include "services/login/TavoPassLogin.hpp"
#include "services/native/NativeModule.hpp"
#include "shell/Client.hpp"

#ifndef SUDOKU_ADVERT_URL
#define SUDOKU_ADVERT_URL ""
#endif

namespace game {
namespace {

constexpr const char* Tag = "[TavoAds] ";

// Time-out of every advert request, per runtime.
struct AdvertTimeout
{
    std::chrono::milliseconds value{20000};
};

// Puts off a failure that is known at once, so that onDone does not run inside the caller's own
// RequestAPI call.
void Later(TavoAds::ApiCallback onDone, std::string error)
{
    engine::Resources::RunOnLaterFrame([onDone = std::move(onDone), error = std::move(error)] {
        if (onDone) {
            onDone(false, nullptr, error);
        }
    });
}

} // namespace

bool TavoAds::IsAllowedAddress(std::string_view url)
{
    // The account service's rule for a base address, applied to the address's scheme and host part.
    const auto scheme = url.find("://");
    if (scheme == std::string_view::npos) {
        return false;
    }
    return TavoPassLogin::IsAllowedBase(url.substr(0, url.find_first_of("/?#", scheme + 3)));
}

std::string TavoAds::BASE_URL()
{
    std::string base;
    if (Client* client = Client::Ins(); client && client->Native) {
        base = client->Native->BackendURL();
    }
    if (base.empty()) {
        base = SUDOKU_ADVERT_URL;
    }
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    if (base.empty()) {
        return {};
    }
    // IsAllowedAddress stops at the first '?' or '#', so these are looked for separately: a path
    // appended after one would become part of the query or fragment. A path within the base is
    // accepted.
    if (!IsAllowedAddress(base) || base.find_first_of("?#") != std::string::npos) {
        engine::Log::Warning(std::string(Tag) + "the advert back-end is neither https nor http on this machine; no adverts");
        return {};
    }
    return base;
}

// Without a client the values are empty, and the form still has both fields.
engine::HttpPairs TavoAds::BaseForm()
{
    Client* client = Client::Ins();
    std::string appId = client && client->Config ? client->Config->TavoAppID : std::string();
    std::string udid = client && client->Native ? client->Native->GetDeviceID() : std::string();
    return {{"app_id", appId}, {"udid", udid}};
}

void TavoAds::SetRequestTimeout(std::chrono::milliseconds timeout)
{
    engine::Runtime::Current().Get<AdvertTimeout>().value = timeout;
}

void TavoAds::RequestAPI(const engine::HttpPairs& form, const std::string& path, ApiCallback onDone)
{
    const std::string base = BASE_URL();
    if (base.empty()) {
        Later(std::move(onDone), "no advert back-end");
        return;
    }
    engine::Runtime& runtime = engine::Runtime::Current();
    // The time-out is read as the request is made, so SetRequestTimeout has to be called before
    // it.
    runtime.Get<engine::RuntimeHttp>().client.PostForm(base + path, form, runtime.Get<AdvertTimeout>().value,
                                                       [onDone, path](const engine::HttpResult& result) {
        if (!onDone) {
            return;
        }
        bool ok = false;
        fw::JTokenPtr data;
        std::string error;
        try {
            if (!result.ok) {
                error = result.error;
                engine::Log::Error(std::string(Tag) + path + ": " + error);
            } else if (fw::JObjectPtr answer = fw::JObject::OptParse(result.body, nullptr); !answer) {
                error = EmptyAnswer;
            } else if (answer->Item("code")->OptInt(0) == 1 && answer->Item("code")->IsNumber()) {
                ok = true;
                data = answer->Item("data");
            } else {
                error = answer->Item("msg")->OptString("");
            }
        } catch (const std::exception& e) {
            ok = false;
            data = nullptr;
            error = e.what();
            engine::Log::Error(std::string(Tag) + path + ": " + error);
        }
        // Called outside the try, so an exception thrown by the callback is not taken for a bad
        // answer and the callback is not run a second time.
        onDone(ok, data, error);
    });
}

void TavoAds::Init() { GetAd(nullptr); }

void TavoAds::GetAd(AdCallback onDone)
{
    std::weak_ptr<int> alive = alive_;
    RequestAPI(BaseForm(), "/api/Adv/get_adv", [this, alive, onDone](bool ok, const fw::JTokenPtr& data,
                                                                      const std::string& error) {
        // The weak pointer expires with the manager, so this test must come before any use of
        // `this`. A dropped answer does not call onDone either.
        if (alive.expired()) {
            return;
        }
        std::shared_ptr<TavoAdInfo> info = ok ? TavoAdInfo::FromJson(data) : nullptr;
        if (ok && !info) {
            engine::Log::Warning(std::string(Tag) + "the advert answer has no \"data\" object");
        }
        if (!info) {
            if (onDone) {
                onDone(false, nullptr, ok ? std::string(EmptyAnswer) : error);
            }
            return;
        }
        // Whoever still holds the previous advert keeps it alive through their own shared_ptr;
        // only the manager's current one changes.
        AdInfo = info;
        if (onDone) {
            onDone(true, AdInfo, "");
        }
    });
}

bool TavoAds::IsShow()
{
    Client* client = Client::Ins();
    fw::JArrayPtr hideTime = client && client->Config ? client->Config->AdHideTime : nullptr;
    if (!hideTime && client && client->Config) {
        // Text or a number where the window belongs is as malformed as a broken array.
        if (fw::JTokenPtr raw = (*client->Config)["AdHideTime"]; raw && raw->IsValid()) {
            engine::Log::Warning(std::string(Tag) + "\"AdHideTime\" is not an array; house adverts are shown");
        }
    }
    if (!hideTime || hideTime->Count() == 0) {
        return true;
    }
    std::string error;
    // Parsed anew at each check, so a changed configuration takes effect on the next call. With
    // [[1, 5], [8, 20]], Wednesday 19:59 is hidden and 20:00 is shown. A malformed value leaves
    // ShowTime empty, while the earlier return for a missing window leaves it untouched.
    ShowTime = AdShowTime::Parse(hideTime, error);
    if (!ShowTime) {
        engine::Log::Warning(std::string(Tag) + "\"AdHideTime\" is malformed (" + error + "); house adverts are shown");
        return true;
    }
    return !ShowTime->Hides(engine::Runtime::Current().WallClock().LocalNow());
}

} // namespace game
