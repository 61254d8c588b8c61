#pragma once

#include "framework/json/fwd.hpp"
#include "services/analytics/KelGameConfig.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

class ReporterLog;

/// The maker's analytics reporter: keeps its session log in files (ReporterLog), uploads
/// it in batches to the back-end, sends heartbeats, and hands the server configuration it
/// gets back to the client configuration. With no back-end address nothing leaves the
/// machine: events stay in their files until an address is configured.
class KelGameCenter
{
public:
    using ConfigHandler = std::function<void(const fw::JObjectPtr&)>;
    /// (transport error, back-end error, data "P"): exactly one of the three is set.
    using ApiCallback =
        std::function<void(const std::optional<std::string>&, const std::optional<std::string>&, const fw::JTokenPtr&)>;

    static constexpr int LOG_SEND_INTERVAL = 5;

    /// Subscribes to the server configuration; the id unsubscribes (a destroyed subscriber
    /// must, since the reporter outlives every client).
    static int AddConfigInited(ConfigHandler handler);
    static void RemoveConfigInited(int id);

    /// The server configuration; {} until the back-end has sent one.
    [[nodiscard]] static fw::JObjectPtr Config();
    /// Set by `Init`; null before the first `Init`.
    [[nodiscard]] static const KelGameConfig* AppConfig();
    /// The current account id; none at start.
    [[nodiscard]] static const std::optional<std::string>& CurUid();
    /// The log behind the reporter; null before the first `Init`.
    [[nodiscard]] static ReporterLog* Log();

    /// Starts or resumes the reporter with the application's view; raises the configuration.
    static void Init(std::shared_ptr<KelGameConfig> config);
    /// Switches the account (nothing when it is the current one).
    static void SetAccount(const std::string& uid, const std::string& name);
    static void SetValid() {}

    /// The back-end base address ("https://host[:port]", no trailing slash): the host's
    /// configuration when it names one, else the build setting; empty when neither does.
    [[nodiscard]] static std::string BaseURL();
    /// Takes the host's address; anything but an absolute http(s) address is refused (logged).
    static void SetBaseURL(const std::string& url);
    /// Base + "/api/update/check"; empty without a base.
    [[nodiscard]] static std::string CheckUpdateURL();
    /// Base + "/feedback?appId=..&udid=..&uid=.." (before `Init` "?uid=.."), values
    /// percent-encoded; empty without a base.
    [[nodiscard]] static std::string FeedBackURL();

    /// Posts {"P": params} as raw DEFLATE JSON to base + "/api/" + the action in lower case
    /// with "." as "/". Without a base the answer is a transport error at once.
    static void RequestAPI(const std::string& action, const fw::JObjectPtr& params, ApiCallback cb);
    /// How long a back-end call may take before it fails as a transport error (20 s).
    static void SetRequestTimeout(std::chrono::milliseconds timeout);
    /// Starts an upload of the oldest event file; false when none started.
    static bool SendLogs();
    /// "Feedback.RedPoint": whether a reply waits; false on any failure.
    static void CheckFeedbackRedPoint(const std::string& uid, std::function<void(bool)> cb);
};

} // namespace game
