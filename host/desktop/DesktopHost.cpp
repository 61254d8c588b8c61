/*
 * Answers the game's host calls on the desktop. Register publishes an activity class and a bridge
 * class by name; the bridge class turns a function id into a method name and hands out the host
 * object. A call then goes through Call to the entry that AddFunctions stored under that name,
 * which checks the arguments and runs the body. Results that come later travel back through Answer
 * to the listener, so setCallback has to run before any function that answers by id. The advert
 * functions take two ids, one answered when the advert starts and one when it ends.
 */
#include "host/desktop/DesktopHost.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/host/HostClass.hpp"
#include "engine/host/HostException.hpp"
#include "engine/host/HostRegistry.hpp"
#include "framework/json/JObject.hpp"
#include "framework/localization/LocalizedDict.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "host/desktop/AdBanner.hpp"
#include "host/desktop/AdOverlay.hpp"
#include "host/desktop/Clipboard.hpp"

#include <array>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <utility>

namespace desktop {
namespace {

// The text table's entry; `fallback` when the tables are not loaded (a host without the game).
std::string Localized(const std::string& key, const std::string& fallback)
{
    const auto& dict = fw::LocalizedDict::Ins().Dict;
    // The table is asked first, so a key it lacks gives the fallback and not whatever the lookup
    // returns for an unknown key.
    return dict.contains(key) ? fw::LocalizedUtil::T(key) : fallback;
}

using engine::HostType;
using engine::HostValue;

// The host's side of the function table: id to its own method name.
constexpr std::array<std::pair<std::int32_t, std::string_view>, 45> Table = {{
    {0, "ins"}, {1, "setCallback"}, {2, "reportEvent"}, {3, "getChannelName"}, {4, "getPkgType"},
    {5, "getDeviceID"}, {6, "getDeviceInfo"}, {10, "init"}, {11, "login"}, {12, "logout"},
    {15, "openUserCenter"}, {16, "quit"}, {17, "openWebView"}, {18, "review"}, {19, "moreGame"},
    {20, "initAds"}, {21, "isVideoAdsReady"}, {22, "showVideoAds"}, {23, "showInterAds"}, {24, "showBannerAds"},
    {25, "hideBannerAds"}, {26, "showNativeAds"}, {27, "hideNativeAds"}, {28, "showFloatAds"}, {29, "hideFloatAds"},
    {30, "initLeaderboard"}, {31, "showLeaderboard"}, {32, "reportLeaderboard"}, {33, "share"}, {34, "vibrator"},
    {35, "connectSNS"}, {36, "localNotification"}, {37, "cleanNotification"}, {39, "home"}, {41, "showBoxAds"},
    {42, "hideBoxAds"}, {43, "cameraScan"}, {44, "savePhoto"}, {45, "checkCloudArchive"}, {46, "uploadCloudArchive"},
    {47, "downloadCloudArchive"}, {49, "queryAuthInfo"}, {50, "fetchAppLinkData"}, {51, "showOppoStore"},
    {52, "removeCloudArchive"},
}};

std::string Text(const HostValue& value)
{
    // A null string argument counts as an empty one, so a share without a link may pass null for
    // it.
    return value.IsNull() ? std::string() : value.AsString();
}

std::string OsText()
{
    utsname info{};
    if (uname(&info) != 0) {
        return "unknown";
    }
    // System name, release and machine with spaces between, in the form "Linux 6.1.0 x86_64".
    return std::string(info.sysname) + " " + info.release + " " + info.machine;
}

} // namespace

std::string DesktopHost::ActivityClassName()
{
    return engine::Application::Identifier() + ".AppActivity";
}

std::string DesktopHost::BridgeClassName()
{
    return engine::Application::Identifier() + ".DesktopBridge";
}

std::string DesktopHost::ListenerInterfaceName()
{
    return engine::Application::Identifier() + ".NativeListener";
}

std::string DesktopHost::MethodOf(std::int32_t id)
{
    // The ids have gaps (6 is followed by 10), so they cannot index the table and it is searched.
    // Id 11 gives "login"; id 7 gives an empty string, which getFunc turns into a null value.
    for (const auto& [known, name] : Table) {
        if (known == id) {
            return std::string(name);
        }
    }
    return {};
}

std::shared_ptr<DesktopHost> DesktopHost::Register()
{
    // The usual way in: the current registry, and the configuration file in the game's persistent
    // data folder.
    return Register(engine::HostRegistry::Current(), engine::Application::PersistentDataPath() / HostConfig::FileName);
}

std::shared_ptr<DesktopHost> DesktopHost::Register(engine::HostRegistry& registry, std::filesystem::path configFile)
{
    auto bridge = std::make_shared<DesktopHost>(registry, std::move(configFile));
    auto& activity = registry.Register(ActivityClassName());
    activity.AddStatic("loadAll", [](const engine::HostArgs& args) {
        engine::CheckHostArgs("AppActivity.loadAll", args, {});
        return HostValue();
    });
    activity.AddStatic("getV", [](const engine::HostArgs& args) {
        engine::CheckHostArgs("AppActivity.getV", args, {HostType::Int});
        // The number selects a class name: 2 is the bridge class, 3 the listener interface. Others
        // get a null value, not an exception.
        switch (args[0].AsInt()) {
        case 2:
            return HostValue(BridgeClassName());
        case 3:
            return HostValue(ListenerInterfaceName());
        default:
            return HostValue();
        }
    });
    auto& bridgeClass = registry.Register(BridgeClassName());
    // The bridge class names the listener interface the game's proxy implements.
    bridgeClass.AddStatic("getV", [](const engine::HostArgs& args) {
        engine::CheckHostArgs("DesktopBridge.getV", args, {HostType::Int});
        return args[0].AsInt() == 3 ? HostValue(ListenerInterfaceName()) : HostValue();
    });
    bridgeClass.AddStatic("getFunc", [](const engine::HostArgs& args) {
        engine::CheckHostArgs("DesktopBridge.getFunc", args, {HostType::Int});
        const std::string name = MethodOf(args[0].AsInt());
        return name.empty() ? HostValue() : HostValue(name);
    });
    // A strong pointer in this function would be a second owner besides the static field set
    // below. With the weak one, "ins" returns a null object once the host is gone.
    std::weak_ptr<DesktopHost> weak = bridge;
    bridgeClass.AddStatic("ins", [weak](const engine::HostArgs& args) {
        engine::CheckHostArgs("DesktopBridge.ins", args, {});
        return HostValue(weak.lock());
    });
    // The registry holds the classes, the classes only a weak reference: keep the bridge alive here.
    bridgeClass.SetStaticField("instance", HostValue(bridge));
    return bridge;
}

DesktopHost::DesktopHost(engine::HostRegistry& registry, std::filesystem::path configFile)
    : registry_(registry), configFile_(std::move(configFile)), clipboard_(&Clipboard::Copy)
{
    // The function table is filled during construction, so the host can take calls as soon as it
    // exists.
    AddFunctions();
}

HostValue DesktopHost::Call(std::string_view method, const engine::HostArgs& args)
{
    auto it = functions_.find(method);
    if (it == functions_.end()) {
        // An unknown name is an error for the caller to see; functions that merely have no desktop
        // service are registered and return normally.
        throw engine::HostException(BridgeClassName() + " has no method " + std::string(method));
    }
    return it->second(args);
}

HostValue DesktopHost::Get(std::string_view field) const
{
    throw engine::HostException(BridgeClassName() + " has no field " + std::string(field));
}

void DesktopHost::Add(const std::string& name, std::initializer_list<HostType> signature, Function body)
{
    // Copied into a vector because the stored function outlives the initializer list, whose
    // elements last only for the call to Add.
    std::vector<HostType> types(signature);
    functions_[name] = [name, types, body = std::move(body)](const engine::HostArgs& args) {
        // The count is checked before the loop, which uses the same index for both lists. After
        // that each argument is checked on its own against its type, so the body can read its
        // arguments by position without further checks.
        bool fits = args.size() == types.size();
        if (!fits) {
            throw engine::HostException("DesktopBridge." + name + " expects " + std::to_string(types.size()) +
                                        " arguments, got " + std::to_string(args.size()));
        }
        for (std::size_t i = 0; i < args.size(); ++i) {
            engine::CheckHostArgs("DesktopBridge." + name, {args[i]}, {types[i]});
        }
        return body(args);
    };
}

void DesktopHost::Answer(std::int32_t id, std::string content)
{
    // A negative id means that nobody waits for the answer; HideBannerAds relies on this when no
    // banner is pending.
    if (id < 0) {
        return;
    }
    // The posted task holds its own reference to the listener, so an answer goes to the listener
    // that was set when it was made, even if setCallback replaces it before the task runs.
    engine::HostObjectPtr listener = listener_;
    if (!listener) {
        engine::Log::Warning("desktop host: answer " + std::to_string(id) + " has no listener to go to");
        return;
    }
    registry_.Post([listener, id, content = std::move(content)] {
        listener->Call("onCallback", {id, content});
    });
}

void DesktopHost::NoService(std::string_view function)
{
    // Inserting reports whether the name is new, so each function is logged once per host however
    // often the game calls it.
    if (reported_.insert(std::string(function)).second) {
        engine::Log::Info("desktop host: " + std::string(function) + " has no desktop service");
    }
}

const HostConfig& DesktopHost::Config()
{
    // Read once, and again only when the file changes, so each of its warnings is said once.
    ConfigStamp now;
    struct stat info = {};
    // When the file cannot be read by stat, the stamp keeps its default, so a missing file also
    // counts as a state: it is loaded once and not again until a file appears.
    if (::stat(configFile_.c_str(), &info) == 0) {
        now = {true, info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
    }
    // An edit shows in the size or the modification time, which is compared down to nanoseconds; a
    // file swapped in by renaming shows in the inode.
    if (!config_ || now != configStamp_) {
        config_ = HostConfig::Load(configFile_);
        // The stamp was taken before the load. If the file is written to in between, the next call
        // sees a different stamp and loads again.
        configStamp_ = now;
    }
    // This refers to the cached object, which a later call may replace. Callers that use several
    // fields take a copy first.
    return *config_;
}

// Each entry gives a name, the argument types and a body. The names have to match the id table,
// because getFunc hands those names to the game and Call looks them up here. The types are
// enforced for the functions without a service too, so a wrong call fails the same way everywhere.
void DesktopHost::AddFunctions()
{
    using T = HostType;
    Add("setCallback", {T::Object}, [this](const engine::HostArgs& args) {
        // Every later answer goes to this object; calling setCallback again replaces it.
        listener_ = args[0].AsObject();
        return HostValue();
    });
    Add("init", {T::Int}, [this](const engine::HostArgs& args) {
        const HostConfig config = Config();
        auto answer = fw::JObject::New();
        // Sharing works here (the text goes to the clipboard), so the share buttons are offered
        // unless the configuration file says otherwise.
        fw::JObjectPtr handed = fw::JObject::Parse(config.Config->ToString());
        // Only an entry that is absent is filled in, so an explicit false in the file stays false.
        // The change is made on a freshly parsed copy and does not reach the cached configuration.
        if (!handed->Item("SupportSNS")->IsValid()) {
            handed->Set("SupportSNS", true);
        }
        answer->Set("Config", handed);
        // Optional entries are left out altogether when they are not configured, rather than sent
        // as empty values.
        if (config.LoginData) {
            answer->Set("LoginData", config.LoginData);
        }
        if (!config.BackendURL.empty()) {
            answer->Set("BackendURL", config.BackendURL);
        }
        if (config.TVMode) {
            answer->Set("TVMode", true);
        }
        // What this host's services do, so the game words its prompts and tips to match: a
        // share copies to the clipboard, a rewarded "video" is a short break.
        answer->Set("Share", "clipboard");
        answer->Set("Reward", "break");
        // The call itself returns null; the assembled settings travel to the listener as JSON text
        // under the id that was passed in.
        Answer(args[0].AsInt(), answer->ToString());
        return HostValue();
    });
    Add("getChannelName", {}, [](const engine::HostArgs&) { return HostValue("desktop"); });
    Add("getPkgType", {}, [](const engine::HostArgs&) { return HostValue("desktop"); });
    Add("getDeviceID", {}, [](const engine::HostArgs&) {
        return HostValue(engine::Application::DeviceUniqueIdentifier());
    });
    Add("getDeviceInfo", {}, [](const engine::HostArgs&) {
        auto info = fw::JObject::New();
        info->Set("OS", OsText());
        info->Set("ScreenWidth", engine::Screen::width());
        info->Set("ScreenHeight", engine::Screen::height());
        info->Set("Locale", engine::Application::SystemLanguage());
        return HostValue(info->ToString());
    });
    Add("openWebView", {T::String}, [](const engine::HostArgs& args) {
        engine::Application::OpenURL(Text(args[0]));
        return HostValue();
    });
    Add("review", {}, [this](const engine::HostArgs&) {
        const HostConfig config = Config();
        if (config.ReviewURL.empty()) {
            engine::Log::Info("desktop host: review has no store page configured (\"ReviewURL\")");
        } else {
            engine::Application::OpenURL(config.ReviewURL);
        }
        return HostValue();
    });
    Add("share", {T::String, T::String, T::String}, [this](const engine::HostArgs& args) {
        const std::string text = Text(args[0]);
        const std::string url = Text(args[2]);
        // The link goes on a line of its own under the text; without a link the text is used
        // unchanged, with no trailing line break.
        const std::string shared = url.empty() ? text : text + "\n" + url;
        engine::Log::Info("desktop host: share: " + shared);
        // True when the text is on the clipboard, so the game can say so (or that it is not).
        const bool copied = clipboard_ && clipboard_(shared);
        if (!copied) {
            engine::Log::Warning("desktop host: share: the text could not be copied to the clipboard");
        }
        return HostValue(copied);
    });
    Add("localNotification", {T::String, T::String, T::Long, T::Bool}, [](const engine::HostArgs& args) {
        // The notification is only written to the log, with its time as the number the game
        // passed; nothing is scheduled.
        engine::Log::Info("desktop host: notification \"" + Text(args[0]) + "\": " + Text(args[1]) + " at " +
                          std::to_string(args[2].AsLong()) + (args[3].AsBool() ? " ms, daily" : " ms"));
        return HostValue();
    });
    Add("cleanNotification", {}, [](const engine::HostArgs&) {
        engine::Log::Info("desktop host: notifications cleared");
        return HostValue();
    });
    Add("quit", {}, [](const engine::HostArgs&) {
        engine::Application::Quit();
        return HostValue();
    });

    // [SECTION] Functions without a desktop service: the answers the bridge allows.
    Add("login", {T::String, T::Int}, [this](const engine::HostArgs& args) {
        NoService("login");
        const HostConfig config = Config();
        // Login data from the configuration takes the place of a real login. Without it the answer
        // has empty content, but it is still sent, so a caller waiting on the id hears back.
        Answer(args[1].AsInt(), config.LoginData ? config.LoginData->ToString() : std::string());
        return HostValue();
    });
    Add("isVideoAdsReady", {T::String}, [this](const engine::HostArgs&) {
        // Asks for the configuration on each call, so an edit to the file takes effect without a
        // restart.
        return HostValue(Config().VideoReady);
    });
    Add("showVideoAds", {T::String, T::Int, T::Int}, [this](const engine::HostArgs& args) {
        ShowVideoAds(Text(args[0]), args[1].AsInt(), args[2].AsInt());
        return HostValue();
    });
    Add("showInterAds", {T::String, T::Int, T::Int}, [this](const engine::HostArgs& args) {
        ShowInterAds(Text(args[0]), args[1].AsInt(), args[2].AsInt());
        return HostValue();
    });
    Add("showBannerAds", {T::String, T::Int, T::Int, T::Bool}, [this](const engine::HostArgs& args) {
        ShowBannerAds(Text(args[0]), args[1].AsInt(), args[2].AsInt(), args[3].AsBool());
        return HostValue();
    });
    Add("hideBannerAds", {}, [this](const engine::HostArgs&) {
        HideBannerAds();
        return HostValue();
    });
    // Native, float and box adverts have nothing to show on the desktop.
    const auto overLayout = [](const char* name) {
        // The name is kept as a bare pointer, here and in the helpers below, so it must outlive
        // the stored function. The string literals passed in do.
        return [name](const engine::HostArgs& args) {
            engine::Log::Info(std::string("desktop host: ") + name + " \"" + Text(args[0]) + "\" over " + Text(args[1]) +
                              " (not drawn)");
            return HostValue();
        };
    };
    const auto hideLayout = [](const char* name) {
        return [name](const engine::HostArgs&) {
            engine::Log::Info(std::string("desktop host: ") + name);
            return HostValue();
        };
    };
    Add("showNativeAds", {T::String, T::String}, overLayout("showNativeAds"));
    Add("hideNativeAds", {}, hideLayout("hideNativeAds"));
    Add("showFloatAds", {T::String, T::String}, overLayout("showFloatAds"));
    Add("hideFloatAds", {}, hideLayout("hideFloatAds"));
    Add("showBoxAds", {T::String, T::String}, overLayout("showBoxAds"));
    Add("hideBoxAds", {}, hideLayout("hideBoxAds"));

    const auto quiet = [this](const char* name) {
        return [this, name](const engine::HostArgs&) {
            NoService(name);
            return HostValue();
        };
    };
    // For functions whose caller waits for a result: the answer is empty, but it is sent.
    // `idIndex` is the position of the callback id among the arguments, 1 for connectSNS (text,
    // id) and 0 for savePhoto (id, text, bytes). It has to point at an Int in the signature given
    // to Add.
    const auto nullAnswer = [this](const char* name, std::size_t idIndex) {
        return [this, name, idIndex](const engine::HostArgs& args) {
            NoService(name);
            Answer(args[idIndex].AsInt(), std::string());
            return HostValue();
        };
    };
    // No analytics SDK on the desktop: one log line per game event.
    Add("reportEvent", {T::String, T::String, T::ObjectMap}, [](const engine::HostArgs& args) {
        // The line reads like "event level_up level=3 win=true", with the entries in the order the
        // map holds them. Values that are not plain text, numbers or booleans are shown as an
        // ellipsis.
        std::string line = "desktop host: event " + Text(args[1]);
        for (const auto& [key, value] : args[2].AsObjectMap().entries) {
            line += " " + key + "=";
            switch (value.Type()) {
            case T::String: line += value.AsString(); break;
            case T::Int: line += std::to_string(value.AsInt()); break;
            case T::Long: line += std::to_string(value.AsLong()); break;
            case T::Bool: line += value.AsBool() ? "true" : "false"; break;
            case T::Double: line += std::to_string(value.AsDouble()); break;
            default: line += "…"; break;
            }
        }
        engine::Log::Info(line);
        return HostValue();
    });
    Add("logout", {}, quiet("logout"));
    Add("openUserCenter", {}, quiet("openUserCenter"));
    Add("moreGame", {}, quiet("moreGame"));
    Add("initAds", {}, quiet("initAds"));
    Add("initLeaderboard", {}, quiet("initLeaderboard"));
    Add("showLeaderboard", {T::String}, quiet("showLeaderboard"));
    Add("reportLeaderboard", {T::String, T::String}, quiet("reportLeaderboard"));
    Add("vibrator", {T::Int, T::Int}, quiet("vibrator"));
    Add("home", {}, quiet("home"));
    Add("queryAuthInfo", {T::String, T::String}, quiet("queryAuthInfo"));
    Add("showOppoStore", {}, quiet("showOppoStore"));
    Add("connectSNS", {T::String, T::Int}, nullAnswer("connectSNS", 1));
    Add("cameraScan", {T::Int}, nullAnswer("cameraScan", 0));
    Add("savePhoto", {T::Int, T::String, T::Bytes}, nullAnswer("savePhoto", 0));
    Add("checkCloudArchive", {T::String, T::Int}, nullAnswer("checkCloudArchive", 1));
    Add("uploadCloudArchive", {T::String, T::Int}, nullAnswer("uploadCloudArchive", 1));
    Add("downloadCloudArchive", {T::String, T::Int}, nullAnswer("downloadCloudArchive", 1));
    Add("removeCloudArchive", {T::String, T::Int}, nullAnswer("removeCloudArchive", 1));
    Add("fetchAppLinkData", {T::Int}, nullAnswer("fetchAppLinkData", 0));
}

// [SECTION] Adverts

std::function<void(bool)> DesktopHost::WhileAlive(std::function<void(bool)> body) const
{
    // An overlay lives on an object of its own and can end after this host is gone. The weak token
    // then no longer locks and the body, which uses `this`, is skipped.
    std::weak_ptr<bool> alive = alive_;
    return [alive, body = std::move(body)](bool completed) {
        if (alive.lock()) {
            body(completed);
        }
    };
}

void DesktopHost::ShowVideoAds(const std::string& placement, std::int32_t startId, std::int32_t finishId)
{
    // No overlay can be built without a runtime, yet both answers are sent, start before finish,
    // so the game is not left waiting. The status is false, so no reward is due.
    if (!engine::Runtime::Exists()) {
        engine::Log::Warning("desktop host: no game running to show the rewarded break " + placement);
        Answer(startId, "{}");
        Answer(finishId, "{\"Status\":false}");
        return;
    }
    // Close runs the earlier overlay's callback at once, so its false status is posted before any
    // answer for the new break.
    if (AdOverlay* previous = rewarded_.Get()) {
        previous->Close(); // one break at a time: the earlier one ends unrewarded
    }
    const HostConfig config = Config();
    engine::Log::Info("desktop host: rewarded break \"" + placement + "\" for " +
                      std::to_string(config.RewardedSeconds) + " s");
    // A short pause, not a video: its texts say so, in the game's language.
    AdOverlay& overlay = AdOverlay::Open({.title = Localized("UI_DESKTOPHOST_BREAK", "Take a short break"),
                                          .closeLabel = Localized("UI_DESKTOPHOST_BREAK_1", "Close"),
                                          .seconds = config.RewardedSeconds},
                                         WhileAlive([this, finishId](bool completed) {
                                             // True only when the countdown ran out. The close
                                             // button, the back key, Enter and a teardown all
                                             // report false.
                                             Answer(finishId, completed ? "{\"Status\":true}" : "{\"Status\":false}");
                                         }));
    rewarded_ = &overlay;
    // The overlay ends in a later update or on a key or click, not inside Open, so the start
    // answer is posted ahead of the finish answer.
    Answer(startId, "{}");
}

void DesktopHost::ShowInterAds(const std::string& placement, std::int32_t startId, std::int32_t finishId)
{
    const HostConfig config = Config();
    if (!config.Interstitial || !engine::Runtime::Exists()) {
        // Off: shown and closed at once, so the game's freeze and mute are lifted straight away.
        NoService("showInterAds");
        Answer(startId, "{}");
        Answer(finishId, "{}");
        return;
    }
    if (AdOverlay* previous = interstitial_.Get()) {
        previous->Close();
    }
    engine::Log::Info("desktop host: interstitial \"" + placement + "\"");
    AdOverlay& overlay = AdOverlay::Open({.title = "Advertisement (desktop test)", .seconds = config.InterstitialSeconds},
                                         WhileAlive([this, finishId](bool) { Answer(finishId, "{}"); }));
    interstitial_ = &overlay;
    Answer(startId, "{}");
}

void DesktopHost::ShowBannerAds(const std::string& placement, std::int32_t startId, std::int32_t finishId, bool isTop)
{
    const HostConfig config = Config();
    // A banner that is not shown is answered as started and finished straight away; an earlier
    // banner, if there is one, is left as it is.
    if (!config.Banner || !engine::Runtime::Exists()) {
        NoService("showBannerAds");
        Answer(startId, "{}");
        Answer(finishId, "{}");
        return;
    }
    // This has to come before the two fields below are set. Run after them, it would destroy the
    // new strip and answer the new finish id.
    HideBannerAds(); // a new banner replaces the one showing
    banner_ = &AdBanner::Open(placement, isTop);
    // Kept back until the banner is hidden or replaced, since that is when the banner has
    // finished.
    bannerFinishId_ = finishId;
    Answer(startId, "{}");
}

void DesktopHost::HideBannerAds()
{
    if (engine::GameObject* banner = banner_.Get()) {
        engine::GameObject::Destroy(banner);
    }
    banner_ = nullptr;
    // Taking the id also resets it to -1, so each banner is answered once. With finish id 12, the
    // first hide posts "{}" for 12, and a second hide passes -1, which Answer drops.
    const std::int32_t finishId = std::exchange(bannerFinishId_, -1);
    Answer(finishId, "{}");
}

} // namespace desktop
