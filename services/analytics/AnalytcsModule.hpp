#pragma once

#include "services/analytics/ServerConfigFeed.hpp"
#include "shell/BaseModule.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace game {

/// A parameter of a game event as the game raises it.
using StatValue = std::variant<std::string, std::int32_t, std::int64_t, float, double, bool>;
using StatParams = std::vector<std::pair<std::string, StatValue>>;

/// Starts the maker's reporter and hands named game events to the host.
///
/// FIXME: the reporter (`KelGameCenter`) keeps no session log and uploads nothing yet; that
/// arrives with the analytics issue.
class AnalytcsModule : public BaseModule
{
public:
    /// Asks for tracking, feeds the client's configuration from the reporter, starts the
    /// reporter, sets the account to (device id, "none"), then lets the next module start
    /// without waiting for any answer.
    void Init(Callback cb) override;
    void Ready() override {}
    /// Stops feeding the client's configuration.
    void Destroy() override { feed_.reset(); }
    void OnStart() {}
    void OnEnd() {}

    void SetAccount(const std::string& id, const std::string& name);
    void SetValid();

    /// A game event to the host's "reportEvent" with the platform "": text and numbers pass
    /// unchanged, booleans travel as "True"/"False". `label` is not used.
    void Event(const std::string& id, const std::string& label, const StatParams* param);

private:
    std::unique_ptr<ServerConfigFeed> feed_;
};

} // namespace game
