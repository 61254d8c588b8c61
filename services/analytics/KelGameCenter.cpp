/*
 * Uploads logged events and heartbeats to the back-end and passes the configuration that comes
 * back to subscribers. Init creates the log, starts or resumes a session and puts a Reporter
 * object in the scene, whose Update then drives the work on timers. SendLogs takes a batch from
 * ReporterLog and posts it through RequestAPI; OnUploadAnswer settles that batch, and until then
 * no other can be taken. The shared State belongs to the running runtime, so calls that touch it
 * need a live one.
 */
#include "services/analytics/KelGameCenter.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/RawDeflate.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/net/RuntimeHttp.hpp"
#include "engine/prefs/Prefs.hpp"
#include "framework/json/Json.hpp"
#include "services/analytics/ReporterLog.hpp"

#include <algorithm>
#include <cctype>

#ifndef SUDOKU_ANALYTICS_URL
#define SUDOKU_ANALYTICS_URL ""
#endif

namespace game {
namespace {

constexpr const char* Tag = "[KelGameCenter] ";

std::int64_t Now()
{
    return engine::Runtime::Exists() ? engine::Runtime::Current().WallClock().UnixSeconds() : 0;
}

bool IsAbsoluteHttp(const std::string& url)
{
    auto after = [&](std::string_view scheme) {
        return url.rfind(scheme, 0) == 0 && url.size() > scheme.size() && url[scheme.size()] != '/';
    };
    return after("http://") || after("https://");
}

class Reporter;

struct State
{
    std::vector<std::pair<int, KelGameCenter::ConfigHandler>> configInited;
    int nextId = 1;
    std::shared_ptr<KelGameConfig> appConfig;
    std::unique_ptr<ReporterLog> log;
    std::string hostBaseUrl;
    std::int64_t lastMissingAppIdLine = 0;
    engine::Handle<engine::Behaviour> reporter;
    std::chrono::milliseconds timeout{20000};
};

// One reporter per runtime: it outlives every client (a restart of the menu keeps it), and a
// new runtime starts from nothing.
State& S() { return engine::Runtime::Current().Get<State>(); }

// The running game's client, pumped with the frame's other transfers; null with no game running.
engine::HttpClient* Http()
{
    return engine::Runtime::Exists() ? &engine::Runtime::Current().Get<engine::RuntimeHttp>().client : nullptr;
}

void WriteAlive()
{
    if (engine::Prefs::IsOpen()) {
        engine::Prefs::Current().SetString("Kel_ALIVE", std::to_string(Now()));
    }
}

// The reporter's scene object: upload ticks, heartbeats and the session file's
// last-alive time, on unscaled time so that a paused game still reports.
class Reporter final : public engine::Cloneable<Reporter, engine::Behaviour>
{
public:
    void Update() override
    {
        ReporterLog* log = KelGameCenter::Log();
        if (!log) {
            return;
        }
        float dt = engine::Time::unscaledDeltaTime();
        checkSendLogTimer_ += dt;
        // Checks at most once a second. Now() counts whole seconds, so with an interval of 5 the
        // difference must reach 6 before an upload starts. lastSendLog_ moves only when SendLogs
        // reports a start, so a try that sent nothing is repeated at the next check.
        if (checkSendLogTimer_ >= 1.0f) {
            checkSendLogTimer_ = 0;
            std::int64_t now = Now();
            if (now - lastSendLog_ > KelGameCenter::LOG_SEND_INTERVAL && KelGameCenter::SendLogs()) {
                lastSendLog_ = now;
            }
        }
        // Without a back-end address RequestAPI sends nothing.
        if (log->HeartbeatInterval() >= 1) {
            heartbeatTimer_ += dt;
            if (heartbeatTimer_ >= static_cast<float>(log->HeartbeatInterval())) {
                heartbeatTimer_ = 0;
                auto params = fw::JObject::New();
                params->Add("sessionId", log->SessionId());
                KelGameCenter::RequestAPI("Report.Alive", params, nullptr);
            }
        }
        setAliveTimer_ += dt;
        // If the process ends without notice, the stored session end is only about five seconds
        // behind; StartOrResume measures the time away from it.
        if (setAliveTimer_ >= 5.0f) {
            setAliveTimer_ = 0;
            log->TouchSession();
        }
    }

    void OnApplicationPause(bool paused) override
    {
        if (paused) {
            WriteAlive();
        } else if (S().appConfig) {
            // Coming back runs Init again with the same configuration: the log is kept, the
            // session goes on or, after too long a gap, is replaced, and the subscribers are
            // called once more.
            KelGameCenter::Init(S().appConfig);
        }
    }

    void OnDestroy() override { WriteAlive(); }

private:
    float heartbeatTimer_ = 0;
    float checkSendLogTimer_ = 0;
    float setAliveTimer_ = 0;
    std::int64_t lastSendLog_ = 0;
};

void RaiseConfigInited()
{
    // A copy: a handler may subscribe or unsubscribe while it runs.
    const auto handlers = S().configInited;
    // Fetched once, so the handlers of one round share the same object. A handler that an earlier
    // one removes is still called, since the copy holds it.
    const auto config = KelGameCenter::Config();
    for (const auto& [id, handler] : handlers) {
        if (handler) {
            handler(config);
        }
    }
}

// Runs its course once; a later Init finds the handle set. Without this object nothing ticks: no
// uploads, heartbeats or session times.
void EnsureReporterObject()
{
    if (!engine::Runtime::Exists() || S().reporter) {
        return;
    }
    auto& object = engine::GameObject::Create("KelGameCenter");
    engine::GameObject::DontDestroyOnLoad(object);
    S().reporter = engine::Handle<engine::Behaviour>(&object.AddComponent<Reporter>());
}

void OnUploadAnswer(const ReporterLog::Batch& batch, const std::optional<std::string>& transport,
    const std::optional<std::string>& backend, const fw::JTokenPtr& data)
{
    ReporterLog* log = KelGameCenter::Log();
    if (!log) {
        return;
    }
    // An error answer is no acceptance either: the batch stays for a later try.
    if (transport || backend) {
        engine::Log::Error(std::string(Tag) + (transport ? "Report failed: " + *transport : "Report error: " + *backend));
        log->Failed();
        return;
    }
    // Settled before the handlers run, so that an event logged by a handler goes to the current
    // file and not to the pending list.
    log->Accepted(batch);
    if (data && data->Type() == fw::JType::Object) {
        // An answer without hbTime gives 0, which turns heartbeats off, since Update needs at
        // least 1. A missing config leaves the stored one in force, and the subscribers are called
        // either way.
        log->SetHeartbeatInterval(data->Item("hbTime")->OptInt(0));
        fw::JTokenPtr config = data->Item("config");
        if (config->Type() == fw::JType::Object) {
            log->SetConfig(config->AsObject());
        }
        RaiseConfigInited();
    }
}

} // namespace

// The handler is not called here, so a late subscriber has to read Config() for the present value.
// Ids count up from 1.
int KelGameCenter::AddConfigInited(ConfigHandler handler)
{
    const int id = S().nextId++;
    S().configInited.emplace_back(id, std::move(handler));
    return id;
}

void KelGameCenter::RemoveConfigInited(int id)
{
    auto& list = S().configInited;
    std::erase_if(list, [id](const auto& entry) { return entry.first == id; });
}

fw::JObjectPtr KelGameCenter::Config() { return S().log ? S().log->Config() : fw::JObject::New(); }

const KelGameConfig* KelGameCenter::AppConfig() { return S().appConfig.get(); }

const std::optional<std::string>& KelGameCenter::CurUid()
{
    static const std::optional<std::string> none;
    return S().log ? S().log->CurUid() : none;
}

ReporterLog* KelGameCenter::Log() { return S().log.get(); }

// ReadValues has to come before StartOrResume, which may log events and so needs the current event
// file chosen. The configuration is raised last, so handlers find the log and AppConfig in place;
// on the first call it is the one stored by an earlier run, if any.
void KelGameCenter::Init(std::shared_ptr<KelGameConfig> config)
{
    State& s = S();
    if (!s.log) {
        s.log = std::make_unique<ReporterLog>(engine::Application::PersistentDataPath(), [] { return Now(); });
        s.log->ReadValues(engine::Prefs::IsOpen() ? &engine::Prefs::Current() : nullptr);
    }
    s.appConfig = std::move(config);
    s.log->StartOrResume(s.log->CurUid());
    EnsureReporterObject();
    RaiseConfigInited();
}

// Before Init this has no effect, and the account is not remembered.
void KelGameCenter::SetAccount(const std::string& uid, const std::string& name)
{
    if (S().log) {
        S().log->SetAccount(uid, name);
    }
}

std::string KelGameCenter::BaseURL()
{
    std::string base = S().hostBaseUrl.empty() ? std::string(SUDOKU_ANALYTICS_URL) : S().hostBaseUrl;
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    return IsAbsoluteHttp(base) ? base : std::string();
}

// An empty address clears the host's choice, and so does a refused one; BaseURL then uses the
// build setting.
void KelGameCenter::SetBaseURL(const std::string& url)
{
    if (!url.empty() && !IsAbsoluteHttp(url)) {
        engine::Log::Warning(std::string(Tag) + "the back-end address is not an absolute http(s) address; ignored");
        S().hostBaseUrl.clear();
        return;
    }
    S().hostBaseUrl = url;
}

std::string KelGameCenter::CheckUpdateURL()
{
    std::string base = BaseURL();
    return base.empty() ? std::string() : base + "/api/update/check";
}

std::string KelGameCenter::FeedBackURL()
{
    std::string base = BaseURL();
    if (base.empty()) {
        return {};
    }
    const std::string uid = CurUid().value_or("");
    if (!S().appConfig) {
        return base + "/feedback?" + engine::HttpClient::EncodeForm({{"uid", uid}});
    }
    return base + "/feedback?" +
        engine::HttpClient::EncodeForm(
            {{"appId", S().appConfig->AppID()}, {"udid", S().appConfig->UDID()}, {"uid", uid}});
}

// The action "Report.Upload" becomes the path "report/upload". With no address or no running game
// the callback runs before this returns, so callers must be ready for an immediate answer.
void KelGameCenter::RequestAPI(const std::string& action, const fw::JObjectPtr& params, ApiCallback cb)
{
    std::string base = BaseURL();
    if (base.empty()) {
        if (cb) {
            cb(std::string("no back-end address"), std::nullopt, nullptr);
        }
        return;
    }
    std::string path = action;
    std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) {
        return c == '.' ? '/' : static_cast<char>(std::tolower(c));
    });
    auto call = fw::JObject::New();
    call->Add("P", params ? params : fw::JObject::New());
    engine::HttpClient* http = Http();
    if (!http) {
        if (cb) {
            cb(std::string("no game running"), std::nullopt, nullptr);
        }
        return;
    }
    http->PostRaw(base + "/api/" + path, {{"Content-Type", "application/json"}, {"Content-Encoding", "deflate"}},
        engine::DeflateRaw(call->ToString()), S().timeout, [cb](const engine::HttpResult& result) {
            if (!cb) {
                return;
            }
            try {
                // The order decides which error is reported. Past this test the body is read even
                // when the call failed: status 500 with {"E":"x"} gives the back-end error x, with
                // {} it gives result.error, and with text that does not parse it gives the format
                // error.
                if (!result.ok && result.status == 0) {
                    cb(result.error, std::nullopt, nullptr);
                    return;
                }
                fw::JObjectPtr answer = fw::JObject::OptParse(result.body, nullptr);
                if (!answer) {
                    cb(std::nullopt, std::string("Response format error!"), nullptr);
                } else if (answer->Item("E")->Type() == fw::JType::String) {
                    cb(std::nullopt, answer->Item("E")->OptString(), nullptr);
                } else if (!result.ok) {
                    cb(result.error, std::nullopt, nullptr);
                } else {
                    cb(std::nullopt, std::nullopt, answer->Item("P"));
                }
            } catch (const std::exception& e) {
                engine::Log::Error(std::string(Tag) + "answer handler failed: " + e.what());
            }
        });
}

void KelGameCenter::SetRequestTimeout(std::chrono::milliseconds timeout) { S().timeout = timeout; }

bool KelGameCenter::SendLogs()
{
    State& s = S();
    // Tested before TakeBatch, because a taken batch blocks the next one until Accepted or Failed
    // is called.
    if (!s.log || BaseURL().empty()) {
        return false;
    }
    std::optional<ReporterLog::Batch> batch = s.log->TakeBatch();
    if (!batch) {
        return false;
    }
    auto params = fw::JObject::New();
    params->Add("logs", batch->events);
    params->Add("time", Now());
    if (batch->opensSession) {
        std::string appId = s.appConfig ? s.appConfig->AppID() : std::string();
        if (appId.empty()) {
            // One line a minute is enough to tell the maker; each try would flood the log.
            if (Now() - s.lastMissingAppIdLine >= 60) {
                s.lastMissingAppIdLine = Now();
                engine::Log::Error(std::string(Tag) + "Report failed: AppID is null");
            }
            // Gives the batch back: its file is kept for a later try, and new events stop
            // collecting in the pending list.
            s.log->Failed();
            return false;
        }
        params->Add("appId", appId);
        params->Add("pkgType", s.appConfig->PkgType());
        params->Add("pkgVersion", s.appConfig->PkgVersion());
        params->Add("udid", s.appConfig->UDID());
        fw::JObjectPtr info = s.appConfig->DeviceInfo();
        params->Add("info", info ? info : fw::JObject::New());
    }
    // The lambda keeps its own copy of the batch, since the answer can come after this method has
    // returned.
    RequestAPI("Report.Upload", params,
        [sent = *batch](const std::optional<std::string>& transport, const std::optional<std::string>& backend,
            const fw::JTokenPtr& data) { OnUploadAnswer(sent, transport, backend, data); });
    return true;
}

// The uid is the caller's and not CurUid(). Before Init both application fields are sent empty.
void KelGameCenter::CheckFeedbackRedPoint(const std::string& uid, std::function<void(bool)> cb)
{
    auto params = fw::JObject::New();
    params->Add("appId", S().appConfig ? S().appConfig->AppID() : std::string());
    params->Add("udid", S().appConfig ? S().appConfig->UDID() : std::string());
    params->Add("uid", uid);
    RequestAPI("Feedback.RedPoint", params,
        [cb = std::move(cb)](const std::optional<std::string>& transport, const std::optional<std::string>& backend,
            const fw::JTokenPtr& data) {
            if (cb) {
                cb(!transport && !backend && data && data->OptBool(false));
            }
        });
}

} // namespace game
