/*
 * Stands in for the platform side of the game's bridge: it registers two classes whose statics
 * lead the caller to one shared host object, then answers the calls made on that object. A call is
 * matched against a fixed function table, recorded, and handed to the test's script for that
 * function or else to a built-in default. Answers to "init" travel back through the registry's
 * queue to the listener that "setCallback" stored, so the listener has to be set before the queue
 * runs them. Tests read the recorded calls afterwards, with the lookups on the statics kept in a
 * separate list.
 */
#include "tests/support/ScriptedHost.hpp"

#include "engine/core/Application.hpp"
#include "engine/host/HostClass.hpp"
#include "engine/host/HostException.hpp"
#include "engine/host/HostRegistry.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace tests {
namespace {

using engine::HostType;
using engine::HostValue;
using T = HostType;

// One callable function: the id "getFunc" is asked for, the name it answers with, and the argument
// kinds `Call` insists on. The name is a view, which is fine for the string literals in the table.
struct Entry
{
    std::int32_t id;
    std::string_view name;
    std::vector<HostType> signature;
};

// Built once and never changed, so the pointers `Find` returns stay valid between calls. The ids
// have gaps (7 to 9, for instance), so an id is not an index into the vector.
const std::vector<Entry>& Table()
{
    static const std::vector<Entry> table = {
        {1, "setCallback", {T::Object}},
        {2, "reportEvent", {T::String, T::String, T::ObjectMap}},
        {3, "getChannelName", {}},
        {4, "getPkgType", {}},
        {5, "getDeviceID", {}},
        {6, "getDeviceInfo", {}},
        {10, "init", {T::Int}},
        {11, "login", {T::String, T::Int}},
        {12, "logout", {}},
        {15, "openUserCenter", {}},
        {16, "quit", {}},
        {17, "openWebView", {T::String}},
        {18, "review", {}},
        {19, "moreGame", {}},
        {20, "initAds", {}},
        {21, "isVideoAdsReady", {T::String}},
        {22, "showVideoAds", {T::String, T::Int, T::Int}},
        {23, "showInterAds", {T::String, T::Int, T::Int}},
        {24, "showBannerAds", {T::String, T::Int, T::Int, T::Bool}},
        {25, "hideBannerAds", {}},
        {26, "showNativeAds", {T::String, T::String}},
        {27, "hideNativeAds", {}},
        {28, "showFloatAds", {T::String, T::String}},
        {29, "hideFloatAds", {}},
        {30, "initLeaderboard", {}},
        {31, "showLeaderboard", {T::String}},
        {32, "reportLeaderboard", {T::String, T::String}},
        {33, "share", {T::String, T::String, T::String}},
        {34, "vibrator", {T::Int, T::Int}},
        {35, "connectSNS", {T::String, T::Int}},
        {36, "localNotification", {T::String, T::String, T::Long, T::Bool}},
        {37, "cleanNotification", {}},
        {39, "home", {}},
        {41, "showBoxAds", {T::String, T::String}},
        {42, "hideBoxAds", {}},
        {43, "cameraScan", {T::Int}},
        {44, "savePhoto", {T::Int, T::String, T::Bytes}},
        {45, "checkCloudArchive", {T::String, T::Int}},
        {46, "uploadCloudArchive", {T::String, T::Int}},
        {47, "downloadCloudArchive", {T::String, T::Int}},
        {49, "queryAuthInfo", {T::String, T::String}},
        {50, "fetchAppLinkData", {T::Int}},
        {51, "showOppoStore", {}},
        {52, "removeCloudArchive", {T::String, T::Int}},
    };
    return table;
}

// Null when the table has no such name, which `Call` turns into an exception. "ins" is not found
// here, since it is a static of the bridge class and not a method of the object.
const Entry* Find(std::string_view name)
{
    for (const auto& entry : Table()) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

std::string ScriptedHost::MethodOf(std::int32_t id)
{
    // Id 0 is answered apart because "ins" has no row in the table. An id without a row, such as
    // 7, ends in the empty string, which "getFunc" passes on as null.
    if (id == 0) {
        return "ins";
    }
    for (const auto& entry : Table()) {
        if (entry.id == id) {
            return std::string(entry.name);
        }
    }
    return {};
}

std::shared_ptr<ScriptedHost> ScriptedHost::Install()
{
    return Install(engine::HostRegistry::Current());
}

std::shared_ptr<ScriptedHost> ScriptedHost::Install(engine::HostRegistry& registry)
{
    registry.Clear();
    auto host = std::make_shared<ScriptedHost>(registry);
    const std::string id = engine::Application::Identifier();
    // The handlers below capture this weak reference, so they do not themselves keep the host
    // alive. Each one locks it before recording; the class names and table lookups still work when
    // the lock fails.
    std::weak_ptr<ScriptedHost> weak = host;
    auto& activity = registry.Register(id + ".AppActivity");
    activity.AddStatic("loadAll", [weak](const engine::HostArgs& args) {
        engine::CheckHostArgs("AppActivity.loadAll", args, {});
        if (auto h = weak.lock()) {
            h->staticCalls_.push_back("loadAll");
        }
        return HostValue();
    });
    activity.AddStatic("getV", [weak, id](const engine::HostArgs& args) {
        engine::CheckHostArgs("AppActivity.getV", args, {T::Int});
        if (auto h = weak.lock()) {
            h->staticCalls_.push_back("getV(" + std::to_string(args[0].AsInt()) + ")");
        }
        // The number picks which class name to tell: with the identifier "a.b", 2 gives
        // "a.b.ScriptedBridge" and 3 gives "a.b.ScriptedListener". Other numbers give null.
        switch (args[0].AsInt()) {
        case 2:
            return HostValue(id + BridgeSuffix);
        case 3:
            return HostValue(id + ListenerSuffix);
        default:
            return HostValue();
        }
    });
    auto& bridge = registry.Register(id + BridgeSuffix);
    // The bridge class names the listener interface too (the bridge asks it, not the activity).
    bridge.AddStatic("getV", [weak, id](const engine::HostArgs& args) {
        engine::CheckHostArgs("ScriptedBridge.getV", args, {T::Int});
        if (auto h = weak.lock()) {
            h->staticCalls_.push_back("bridge.getV(" + std::to_string(args[0].AsInt()) + ")");
        }
        return args[0].AsInt() == 3 ? HostValue(id + ListenerSuffix) : HostValue();
    });
    bridge.AddStatic("getFunc", [weak](const engine::HostArgs& args) {
        engine::CheckHostArgs("ScriptedBridge.getFunc", args, {T::Int});
        auto h = weak.lock();
        const std::int32_t fid = args[0].AsInt();
        if (h) {
            h->staticCalls_.push_back("getFunc(" + std::to_string(fid) + ")");
            // Tested after the lookup was recorded, so a forgotten id still shows up in
            // `StaticCalls`. Forgetting affects this lookup only: `Call` accepts the function by
            // name as before.
            if (std::find(h->forgotten_.begin(), h->forgotten_.end(), fid) != h->forgotten_.end()) {
                return HostValue();
            }
        }
        // For example, 11 gives "login", 0 gives "ins" and 7 gives null.
        const std::string name = MethodOf(fid);
        return name.empty() ? HostValue() : HostValue(name);
    });
    bridge.AddStatic("ins", [weak](const engine::HostArgs& args) {
        engine::CheckHostArgs("ScriptedBridge.ins", args, {});
        auto h = weak.lock();
        if (h) {
            h->staticCalls_.push_back("ins");
        }
        return HostValue(h);
    });
    // The same object that "ins" returns, so a caller reaches one host by either way.
    bridge.SetStaticField("instance", HostValue(host));
    return host;
}

ScriptedHost::ScriptedHost(engine::HostRegistry& registry) : registry_(registry) {}

std::string ScriptedHost::ClassName() const
{
    return engine::Application::Identifier() + BridgeSuffix;
}

void ScriptedHost::On(const std::string& function, Script script)
{
    scripts_[function] = std::move(script);
}

void ScriptedHost::Returns(const std::string& function, HostValue value)
{
    // The closure owns the value and hands out a copy on each call, so the answer can be given any
    // number of times.
    On(function, [value = std::move(value)](ScriptedHost&, const engine::HostArgs&) { return value; });
}

// Ends the hold even when no "init" is waiting; `content` is then dropped and the next "init" gets
// the set answer.
void ScriptedHost::ReleaseInit(std::optional<std::string> content)
{
    holdInit_ = false;
    if (heldInitId_) {
        PostCallback(*heldInitId_, content.value_or(initAnswer_));
        // Forgetting the id means a second release posts nothing, so one "init" is not answered
        // twice.
        heldInitId_.reset();
    }
}

// Needs a host owned by a shared_ptr, as `Install` makes it; otherwise the weak reference is empty
// and the answer is silently dropped. The same happens when the host is gone before the queue
// runs.
void ScriptedHost::PostCallback(std::int32_t id, std::string content)
{
    // The listener is looked up when the answer runs: the game may hand over a new one.
    std::weak_ptr<ScriptedHost> weak = weak_from_this();
    registry_.Post([weak, id, content = std::move(content)] {
        if (auto h = weak.lock()) {
            h->SendCallback(id, content);
        }
    });
}

void ScriptedHost::SendCallback(std::int32_t id, const std::string& content)
{
    // A posted answer meets this check when it runs, not when it was posted, so a listener set in
    // between is enough.
    if (!listener_) {
        throw engine::HostException("scripted host: no listener for callback " + std::to_string(id));
    }
    listener_->Call("onCallback", {id, content});
}

void ScriptedHost::SendEvent(const std::string& evt, const std::string& content)
{
    if (!listener_) {
        throw engine::HostException("scripted host: no listener for event " + evt);
    }
    listener_->Call("onEvent", {evt, content});
}

std::vector<std::string> ScriptedHost::CallNames() const
{
    std::vector<std::string> names;
    names.reserve(calls_.size());
    for (const auto& call : calls_) {
        names.push_back(call.function);
    }
    return names;
}

int ScriptedHost::CountOf(std::string_view function) const
{
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [function](const CallRecord& c) { return c.function == function; }));
}

// Searches from the newest record back. The pointer goes into `calls_`, so it must not be used
// after another `Call` or `ClearCalls`.
const ScriptedHost::CallRecord* ScriptedHost::Last(std::string_view function) const
{
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
        if (it->function == function) {
            return &*it;
        }
    }
    return nullptr;
}

// The order matters: unknown names and wrong arguments throw before anything is recorded, so
// `Calls` holds accepted calls only. Then the listener is stored, and last the script or the
// default gives the result.
HostValue ScriptedHost::Call(std::string_view method, const engine::HostArgs& args)
{
    const Entry* entry = Find(method);
    if (!entry) {
        throw engine::HostException(ClassName() + " has no method " + std::string(method));
    }
    // Checked like a JNI signature, so a wrong argument kind fails the test loudly.
    std::vector<HostType> signature = entry->signature;
    // The sizes are compared first, and the loop stops at the first misfit, so `signature[i]`
    // stays in range.
    bool fits = args.size() == signature.size();
    for (std::size_t i = 0; fits && i < args.size(); ++i) {
        // Null fits the reference kinds but not the primitive ones, as in Java. For "login"
        // (String, Int), a null first argument passes and a null second one throws.
        fits = args[i].Type() == signature[i] ||
               (args[i].IsNull() && signature[i] != T::Int && signature[i] != T::Long && signature[i] != T::Bool &&
                signature[i] != T::Double);
    }
    if (!fits) {
        throw engine::HostException("scripted host: wrong arguments for " + std::string(method));
    }
    // Recorded before the script runs, so a script can already find its own call through `Last` or
    // `CountOf`.
    calls_.push_back({std::string(method), args});
    const std::string function(method);
    // Done ahead of the script lookup: a test that scripts "setCallback" still gets its listener
    // stored.
    if (function == "setCallback") {
        listener_ = args[0].AsObject();
    }
    if (auto it = scripts_.find(function); it != scripts_.end()) {
        return it->second(*this, args);
    }
    return Default(function, args);
}

// The object has no instance fields, so every read throws; "instance" is a static field of the
// bridge class instead.
HostValue ScriptedHost::Get(std::string_view field) const
{
    throw engine::HostException(ClassName() + " has no field " + std::string(field));
}

// Reached only for functions without a script. A scripted "init" therefore bypasses both
// `HoldInit` and the set answer, and has to post its own callback.
HostValue ScriptedHost::Default(const std::string& function, const engine::HostArgs& args)
{
    if (function == "init") {
        if (holdInit_) {
            // Keeps one id: another "init" during the hold replaces it, and the release answers
            // the latest.
            heldInitId_ = args[0].AsInt();
        } else {
            // Posted and not sent, so "init" returns before its callback arrives. The answer text
            // is the one set at this moment; a later `SetInitAnswer` does not change it.
            PostCallback(args[0].AsInt(), initAnswer_);
        }
        return HostValue();
    }
    if (function == "getDeviceID") {
        return HostValue("scripted-device");
    }
    if (function == "getPkgType" || function == "getChannelName") {
        return HostValue("scripted");
    }
    if (function == "getDeviceInfo") {
        return HostValue("{}");
    }
    if (function == "isVideoAdsReady") {
        // No video is ready unless the test scripts this function.
        return HostValue(false);
    }
    // The remaining functions return null and post nothing; a test that waits for a callback from,
    // say, "login" has to script it.
    return HostValue();
}

} // namespace tests
