#pragma once

#include "framework/json/fwd.hpp"
#include "services/analytics/KelGameConfig.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

/// The maker's analytics reporter: process-wide state, the server configuration it hands out
/// and the back-end addresses derived from it.
///
/// FIXME: the session log, its files, uploads and heartbeats are not here yet; `Init` keeps the
/// configuration and hands out the stored server configuration (empty until uploads exist).
class KelGameCenter
{
public:
    using ConfigHandler = std::function<void(const fw::JObjectPtr&)>;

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

    /// Starts or resumes the reporter with the application's view; raises the configuration.
    static void Init(std::shared_ptr<KelGameConfig> config);
    /// Switches the account (nothing when it is the current one).
    static void SetAccount(const std::string& uid, const std::string& name);
    static void SetValid() {}

    /// The back-end base address: a build setting (SUDOKU_ANALYTICS_URL).
    [[nodiscard]] static std::string BaseURL();
    /// Base + "/api/update/check".
    [[nodiscard]] static std::string CheckUpdateURL();
    /// Base + "/feedback?appId=..&udid=..&uid=.."; before `Init` base + "/feedback?uid=..".
    [[nodiscard]] static std::string FeedBackURL();

    /// Back to the state of a fresh process; for tests.
    static void Reset();

private:
    static void RaiseConfigInited();
};

} // namespace game
