/*
 * Carries the game's requests to the host bridge and brings the answers back. Call discovers the
 * bridge object on first use, turns the game's function name into a number, asks the host which
 * method stands behind that number and invokes it. Handlers cross the bridge as integer ids made
 * by Wrap; the host's answer returns through AndroidDelegate to NativeDelegate, which runs the
 * handler one frame later. Discovery results and the device id are shared per runtime, while the
 * delegate belongs to the module and is replaced by Init.
 */
#include "services/native/NativeModule.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/host/HostClass.hpp"
#include "engine/host/HostRegistry.hpp"
#include "framework/json/JArray.hpp"
#include "framework/json/JObject.hpp"
#include "framework/json/NumberText.hpp"
#include "framework/security/PlayerPrefsAES.hpp"
#include "services/login/LoginModule.hpp"
#include "services/native/AndroidDelegate.hpp"
#include "services/native/NativeFuncException.hpp"
#include "shell/Client.hpp"
#include "common/Defines.hpp"

#include <algorithm>

namespace game {
namespace {

// Found on the first bridge call and kept for the life of the runtime, beside the host
// registry whose class it points into, so the pointer never outlives its target.
struct Bridge
{
    // Set during discovery before ins, because GetFunc needs the class to find the method that
    // yields the object.
    const engine::HostClass* nativeClass = nullptr;
    engine::HostObjectPtr ins;
    std::optional<std::string> deviceID;
};

Bridge& B() { return engine::Runtime::Current().Get<Bridge>(); }

constexpr std::string_view ZeroDeviceId = "00000000-0000-0000-0000-000000000000";

// An answer of another type becomes empty text, so the getters built on this return an empty
// string instead of reading a value that is not a string.
std::string TextResult(const engine::HostValue& value)
{
    return value.Type() == engine::HostType::String ? value.AsString() : std::string();
}

// Text form of a number as the host's Double(String) constructor would read it.
double DoubleOf(const ReportValue& value)
{
    // A float goes through its decimal text to avoid widening noise: if 0.1f is written as 0.1,
    // the host gets 0.1, where a plain cast would give 0.10000000149011612. The cast remains as
    // the fallback for text that does not parse.
    if (auto* f = std::get_if<float>(&value)) {
        return fw::NumberText::ParseDouble(fw::NumberText::FormatFloat(*f)).value_or(static_cast<double>(*f));
    }
    if (auto* l = std::get_if<std::int64_t>(&value)) {
        return static_cast<double>(*l);
    }
    // Only a double may be left here; another alternative would throw std::bad_variant_access.
    // ReportEvent takes out text, int32, bool and arrays before it calls this.
    return std::get<double>(value);
}

} // namespace

NativeModule::NativeModule() = default;
NativeModule::~NativeModule() = default;

// The numbers are the contract with the host's getFunc and are sent as they stand, so renumbering
// an entry or closing a gap would call up a different method. The std::less<> comparator lets
// GetFunc search with a string_view without building a string.
const std::map<std::string, std::int32_t, std::less<>>& NativeModule::FuncIdMap()
{
    static const std::map<std::string, std::int32_t, std::less<>> map = {
        {"ins", 0},
        {"setCallback", 1},
        {"reportEvent", 2},
        {"getChannelName", 3},
        {"getPkgType", 4},
        {"getDeviceID", 5},
        {"getDeviceInfo", 6},
        {"init", 10},
        {"login", 11},
        {"logout", 12},
        {"openUserCenter", 15},
        {"quit", 16},
        {"openWebView", 17},
        {"review", 18},
        {"moreGame", 19},
        {"initAds", 20},
        {"isVideoAdsReady", 21},
        {"showVideoAds", 22},
        {"showInterAds", 23},
        {"showBannerAds", 24},
        {"hideBannerAds", 25},
        {"showNativeAds", 26},
        {"hideNativeAds", 27},
        {"showFloatAds", 28},
        {"hideFloatAds", 29},
        {"initLeaderboard", 30},
        {"showLeaderboard", 31},
        {"reportLeaderboard", 32},
        {"share", 33},
        {"vibrator", 34},
        {"connectSNS", 35},
        {"localNotification", 36},
        {"cleanNotification", 37},
        {"home", 39},
        {"showBoxAds", 41},
        {"hideBoxAds", 42},
        {"cameraScan", 43},
        {"savePhoto", 44},
        {"checkCloudArchive", 45},
        {"uploadCloudArchive", 46},
        {"downloadCloudArchive", 47},
        {"queryAuthInfo", 49},
        {"fetchAppLinkData", 50},
        {"showOppoStore", 51},
        {"removeCloudArchive", 52},
    };
    return map;
}

// Throws std::logic_error when there is no client or no bridge, since a reference cannot express
// absence.
NativeModule& NativeModule::Current()
{
    Client* client = Client::Ins();
    if (!client || !client->Native) {
        throw std::logic_error("no client with a native bridge");
    }
    return *client->Native;
}

// Drops the discovered class, the bridge object and the cached device id together, so the next
// bridge call runs discovery again.
void NativeModule::ResetProcessState()
{
    engine::Runtime::Current().Withdraw<Bridge>();
}

// [SECTION] Discovery

void NativeModule::GetJavaIns()
{
    // The object doubles as the mark of a finished discovery. It is stored last, so an attempt
    // that throws halfway is repeated in full on the next call.
    if (B().ins) {
        return;
    }
    auto& registry = engine::HostRegistry::Current();
    // The class name is built from the application identifier: com.example.game leads to
    // com.example.game.AppActivity.
    const auto& activity = registry.FindClass(engine::Application::Identifier() + ".AppActivity");
    activity.CallStatic("loadAll");
    // The host names its own classes: getV with 2 gives the bridge class here, and getV with 3
    // gives the listener interface in Init.
    const std::string bridgeName = activity.CallStatic("getV", {std::int32_t{2}}).AsString();
    const auto& nativeClass = registry.FindClass(bridgeName);
    // Must be stored before the next line, because GetFunc calls through this pointer.
    B().nativeClass = &nativeClass;
    auto ins = nativeClass.CallStatic(GetFunc("ins")).AsObject();
    if (!ins) {
        throw NativeFuncException("NativeFunc ins gave no bridge object");
    }
    B().ins = std::move(ins);
}

std::string NativeModule::GetFunc(std::string_view name)
{
    const auto& map = FuncIdMap();
    auto it = map.find(name);
    if (it == map.end()) {
        throw NativeFuncException("NativeFunc " + std::string(name) + " not found in dict");
    }
    // The host is asked on every call and nothing is cached. For "quit" the table gives 16, and
    // the host's answer to 16 is the method name that Call then invokes.
    const auto answer = B().nativeClass->CallStatic("getFunc", {it->second});
    const std::string method = TextResult(answer);
    // An empty answer, or one that is not text, means that the host has no such function; the
    // exception keeps Call from invoking a method without a name.
    if (method.empty()) {
        throw NativeFuncException("NativeFunc " + std::string(name) + " not found");
    }
    return method;
}

engine::HostValue NativeModule::Call(std::string_view name, const engine::HostArgs& args)
{
    // Has to run before GetFunc, which relies on the class found by discovery.
    GetJavaIns();
    const std::string method = GetFunc(name);
    return B().ins->Call(method, args);
}

int NativeModule::Wrap(JsonHandler cb)
{
    // Created on demand so that requests with a handler also work before Init. Init replaces this
    // delegate, and handlers still waiting in it are then lost.
    if (!nativeDelegate) {
        nativeDelegate = std::make_unique<NativeDelegate>();
    }
    return nativeDelegate->WrapCallback(std::move(cb));
}

// [SECTION] Module start

void NativeModule::Init(Callback cb)
{
    // Starts from a clean delegate: pending handlers and event subscriptions made earlier are
    // discarded, and ids begin at 1 again. Subscriptions meant to last have to be made after this
    // point.
    nativeDelegate = std::make_unique<NativeDelegate>();
    nativeDelegate->RegisterEvent(std::string(Defines::ConfigUpdateEvent),
                                  MakeNativeEventHandler([](const fw::JObjectPtr& json) {
                                      if (Client* client = Client::Ins()) {
                                          client->Config->UpdateThirdConfig(json);
                                      }
                                  }));

    GetJavaIns();
    const std::string interfaceName = B().nativeClass->CallStatic("getV", {std::int32_t{3}}).AsString();
    // The listener goes to the host before the init request, so that the answer to init has
    // somewhere to arrive.
    Call("setCallback", {std::make_shared<AndroidDelegate>(interfaceName)});

    // Runs one frame after the host has answered, not within Init, so the back-end address and the
    // host's config are not yet there when Init returns.
    const int initId = Wrap([this, cb = std::move(cb)](const fw::JObjectPtr& answer) {
        // An empty or unreadable answer is treated as an empty object, so the settings below are
        // still applied and cb still runs.
        const fw::JObjectPtr json = answer ? answer : fw::JObject::New();
        backendURL_ = json->Item("BackendURL")->OptString();
        if (Client* client = Client::Ins()) {
            client->Config->UpdateNativeConfig(json->Item("Config")->GetObject());
            // A host on a television says so; it can switch TV mode on, never off.
            if (json->Item("TVMode")->IsBool() && json->Item("TVMode")->OptBool(false)) {
                client->Config->TVMode = true;
            }
            // Assigned on every answer, unlike TVMode: a missing field or any text other than the
            // exact word sets the flag to false. RewardIsBreak follows the same rule.
            client->Config->ShareCopies = json->Item("Share")->OptString() == "clipboard";
            client->Config->RewardIsBreak = json->Item("Reward")->OptString() == "break";
            if (client->Login) {
                client->Login->LoginData = json->Item("LoginData")->GetObject();
            }
        }
        if (cb) {
            cb();
        }
    });
    Call("init", {std::int32_t{initId}});

    // On this channel login is requested at once, without waiting for the answer to init. The -1
    // is the id that Wrap gives for an empty handler, so no answer is expected.
    if (GetChannelName() == "VIVO") {
        Call("login", {"{}", std::int32_t{-1}});
    }
}

// [SECTION] Adverts

void NativeModule::InitAds()
{
    Call("initAds");
}

void NativeModule::ShowBannerAds(const std::string& placement, JsonHandler start, JsonHandler finish, bool isTop)
{
    // Wrapped in separate statements to fix the order of the ids: if the last one was 4, start
    // gets 5 and finish gets 6. An empty handler travels as -1. The other advert calls with two
    // handlers work the same way.
    const int startId = Wrap(std::move(start));
    const int finishId = Wrap(std::move(finish));
    Call("showBannerAds", {placement, std::int32_t{startId}, std::int32_t{finishId}, isTop});
}

void NativeModule::HideBannerAds()
{
    Call("hideBannerAds");
}

void NativeModule::ShowInterAds(const std::string& placement, JsonHandler start, JsonHandler finish)
{
    const int startId = Wrap(std::move(start));
    const int finishId = Wrap(std::move(finish));
    Call("showInterAds", {placement, std::int32_t{startId}, std::int32_t{finishId}});
}

bool NativeModule::IsVideoAdsReady(const std::string& placement)
{
    // Only a boolean true counts as ready; an answer of another type reads as not ready instead of
    // failing.
    const auto answer = Call("isVideoAdsReady", {placement});
    return answer.Type() == engine::HostType::Bool && answer.AsBool();
}

void NativeModule::ShowVideoAds(const std::string& placement, JsonHandler start, JsonHandler finish)
{
    const int startId = Wrap(std::move(start));
    const int finishId = Wrap(std::move(finish));
    Call("showVideoAds", {placement, std::int32_t{startId}, std::int32_t{finishId}});
}

void NativeModule::ShowNativeAds(const std::string& placement, const std::string& info)
{
    Call("showNativeAds", {placement, info});
}

void NativeModule::ShowFloatAds(const std::string& placement, const std::string& info)
{
    Call("showFloatAds", {placement, info});
}

void NativeModule::ShowBoxAds(const std::string& placement, const std::string& info)
{
    Call("showBoxAds", {placement, info});
}

void NativeModule::HideNativeAds()
{
    Call("hideNativeAds");
}

void NativeModule::HideFloatAds()
{
    Call("hideFloatAds");
}

void NativeModule::HideBoxAds()
{
    Call("hideBoxAds");
}

// [SECTION] Device and package

std::string NativeModule::GetDeviceID()
{
    // Looks in three places, cheapest first: the value cached for this runtime, the encrypted
    // preferences, then the host. The id found is cached, so later calls reach neither the store
    // nor the bridge.
    if (B().deviceID && !B().deviceID->empty()) {
        return *B().deviceID;
    }
    const std::string key(Defines::SettingUDID);
    std::string stored;
    // A stored value that cannot be read is handled like a missing one, and the new id written
    // below replaces it.
    try {
        stored = fw::PlayerPrefsAES::GetString(key);
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("NativeModule: stored device id is unreadable, asking again: ") + error.what());
    }
    if (!stored.empty()) {
        B().deviceID = stored;
        return stored;
    }
    std::string id = TextResult(Call("getDeviceID"));
    // Removes every space, not just those at the ends: "12 34" becomes "1234". An answer made only
    // of spaces turns empty and so reaches the fallback below.
    std::erase(id, ' ');
    if (id.empty() || id == ZeroDeviceId) {
        id = engine::Application::DeviceUniqueIdentifier();
    }
    // The fallback id is stored as well, so later starts keep using it even if the host could by
    // then supply one of its own.
    fw::PlayerPrefsAES::SetString(key, id);
    B().deviceID = id;
    return id;
}

std::string NativeModule::GetPkgType()
{
    return TextResult(Call("getPkgType"));
}

std::string NativeModule::GetChannelName()
{
    return TextResult(Call("getChannelName"));
}

fw::JObjectPtr NativeModule::GetDeviceInfo()
{
    // Null when the host's text is empty or not a JSON object, so callers have to check before
    // reading fields.
    return NativeDelegate::ParseAnswer(TextResult(Call("getDeviceInfo")));
}

void NativeModule::RequestTracking(const JsonHandler& cb)
{
    // Does not involve the host: cb runs before this returns, always with Status 1, whereas
    // handlers passed through Wrap run a frame after the answer.
    if (cb) {
        auto answer = fw::JObject::New();
        answer->Set("Status", 1);
        cb(answer);
    }
}

// [SECTION] Analytics, account, pages

void NativeModule::ReportEvent(const std::string& platform, const std::string& actionId, const ReportParams* parameters)
{
    // Stays empty when parameters is null; the event is still reported.
    engine::HostObjectMap map;
    if (parameters) {
        for (const auto& [key, value] : *parameters) {
            // The stored type decides how the host sees a number: an int32 3 stays an integer,
            // while an int64, float or double goes through DoubleOf and arrives as a double.
            if (auto* text = std::get_if<std::string>(&value)) {
                map.Put(key, *text);
            } else if (auto* number = std::get_if<std::int32_t>(&value)) {
                map.Put(key, *number);
            } else if (auto* flag = std::get_if<bool>(&value)) {
                map.Put(key, *flag);
            } else if (auto* array = std::get_if<fw::JArrayPtr>(&value)) {
                // An array crosses as its JSON text in a marked wrapper, which keeps it apart from
                // a plain string. A null array is sent as an empty one.
                map.Put(key, engine::HostJsonArray{*array ? (*array)->ToString() : "[]"});
            } else {
                map.Put(key, DoubleOf(value));
            }
        }
    }
    Call("reportEvent", {platform, actionId, std::move(map)});
}

void NativeModule::Login(const fw::JObjectPtr& ext, JsonHandler cb)
{
    // A null ext is sent as an empty JSON object, so the host gets JSON text in either case.
    const std::string text = ext ? ext->ToString() : "{}";
    const int id = Wrap(std::move(cb));
    Call("login", {text, std::int32_t{id}});
}

void NativeModule::Logout()
{
    Call("logout");
}

void NativeModule::OpenUserCenter()
{
    Call("openUserCenter");
}

void NativeModule::Quit()
{
    Call("quit");
}

void NativeModule::Review()
{
    Call("review");
}

void NativeModule::MoreGame()
{
    Call("moreGame");
}

void NativeModule::Home()
{
    Call("home");
}

void NativeModule::InitLeaderboard()
{
    Call("initLeaderboard");
}

void NativeModule::CleanNotification()
{
    Call("cleanNotification");
}

void NativeModule::OpenNativeView(const std::string& url)
{
    Call("openWebView", {url});
}

void NativeModule::ShowLeaderboard(const std::string& id)
{
    Call("showLeaderboard", {id});
}

void NativeModule::ReportLeaderboard(const std::string& id, const std::string& score)
{
    Call("reportLeaderboard", {id, score});
}

bool NativeModule::Share(const std::string& text, const std::string& imagePath, const std::string& url)
{
    // True only when the host answers with a boolean true; an answer of another type counts as not
    // shared.
    const engine::HostValue answer = Call("share", {text, imagePath, url});
    return answer.Type() == engine::HostType::Bool && answer.AsBool();
}

void NativeModule::Vibrator(std::int32_t duration, std::int32_t amplitude)
{
    Call("vibrator", {duration, amplitude});
}

void NativeModule::LocalNotification(const std::string& title, const std::string& message, std::int64_t time,
                                     bool isRepeatDay)
{
    Call("localNotification", {title, message, time, isRepeatDay});
}

void NativeModule::ConnectSNS(const std::string& snsName, JsonHandler cb)
{
    const int id = Wrap(std::move(cb));
    Call("connectSNS", {snsName, std::int32_t{id}});
}

void NativeModule::CameraScan(JsonHandler cb)
{
    const int id = Wrap(std::move(cb));
    Call("cameraScan", {std::int32_t{id}});
}

void NativeModule::FetchAppLinkData(JsonHandler onDone)
{
    const int id = Wrap(std::move(onDone));
    Call("fetchAppLinkData", {std::int32_t{id}});
}

void NativeModule::SavePhoto(JsonHandler cb, const std::string& fileName, engine::HostBytes image)
{
    // The id is the first argument here but follows the file name in the cloud archive calls.
    // Arguments are passed by position, so the order must stay as it is. The image is moved to
    // avoid copying its bytes.
    const int id = Wrap(std::move(cb));
    Call("savePhoto", {std::int32_t{id}, fileName, std::move(image)});
}

void NativeModule::CheckCloudArchive(const std::string& fileName, JsonHandler cb)
{
    // As in the other archive calls, only the name and the id are sent; the outcome reaches cb
    // later as a JSON object, or as null when the answer text is not one.
    const int id = Wrap(std::move(cb));
    Call("checkCloudArchive", {fileName, std::int32_t{id}});
}

void NativeModule::UploadCloudArchive(const std::string& fileName, JsonHandler cb)
{
    const int id = Wrap(std::move(cb));
    Call("uploadCloudArchive", {fileName, std::int32_t{id}});
}

void NativeModule::DownloadCloudArchive(const std::string& fileName, JsonHandler cb)
{
    const int id = Wrap(std::move(cb));
    Call("downloadCloudArchive", {fileName, std::int32_t{id}});
}

void NativeModule::RemoveCloudArchive(const std::string& fileName, JsonHandler cb)
{
    const int id = Wrap(std::move(cb));
    Call("removeCloudArchive", {fileName, std::int32_t{id}});
}

void NativeModule::QueryAuthInfo(const std::string& bizId, const std::string& uid)
{
    Call("queryAuthInfo", {bizId, uid});
}

void NativeModule::ShowOppoStore(const std::function<void()>& cb)
{
    // No id goes to the host, so cb runs as soon as the call returns and tells nothing about what
    // the player did there. If the call throws, cb does not run.
    Call("showOppoStore");
    if (cb) {
        cb();
    }
}

// [SECTION] Events

void NativeModule::RegisterEvent(const std::string& evt, NativeEventHandler cb)
{
    // Allows subscribing before Init, but such a subscription lasts only until Init installs its
    // new delegate.
    if (!nativeDelegate) {
        nativeDelegate = std::make_unique<NativeDelegate>();
    }
    nativeDelegate->RegisterEvent(evt, std::move(cb));
}

void NativeModule::RemoveEvent(const std::string& evt, const NativeEventHandler& cb)
{
    // Without a delegate there are no subscriptions, so there is nothing to remove.
    if (nativeDelegate) {
        nativeDelegate->RemoveEvent(evt, cb);
    }
}

void NativeModule::OnEvent(const std::string& evt, const std::string& content)
{
    // Takes the same path as an event from the host: subscribers run before this returns. Without
    // a delegate the event is dropped.
    if (nativeDelegate) {
        nativeDelegate->OnEvent(evt, content);
    }
}

} // namespace game
