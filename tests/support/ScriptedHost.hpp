#pragma once

#include "engine/host/HostObject.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class HostRegistry;
}

namespace tests {

/// A host for tests, registered under the same class names as the desktop host: the activity
/// "<application id>.AppActivity", the bridge class and the bridge object. Every call on the
/// bridge object is recorded (function, arguments) and checked against the table's argument
/// kinds; answers follow the test's scripts. Asynchronous answers go through the registry's
/// queue, so they reach the game at the next pump, as a real host's would.
class ScriptedHost : public engine::HostObject, public std::enable_shared_from_this<ScriptedHost>
{
public:
    struct CallRecord
    {
        std::string function;
        engine::HostArgs args;
    };
    /// Answers one call: the returned value is the call's result.
    using Script = std::function<engine::HostValue(ScriptedHost& host, const engine::HostArgs& args)>;

    static constexpr const char* BridgeSuffix = ".ScriptedBridge";
    static constexpr const char* ListenerSuffix = ".ScriptedListener";

    /// Clears `registry` and registers a new scripted host in it (the global one by default).
    static std::shared_ptr<ScriptedHost> Install();
    static std::shared_ptr<ScriptedHost> Install(engine::HostRegistry& registry);

    explicit ScriptedHost(engine::HostRegistry& registry);

    // [SECTION] Scripts
    /// Replaces the answer of `function`.
    void On(const std::string& function, Script script);
    /// `function` returns `value` at once.
    void Returns(const std::string& function, engine::HostValue value);
    /// The text "init" answers with (posted to the next pump); "{}" by default.
    void SetInitAnswer(std::string content) { initAnswer_ = std::move(content); }
    /// Keeps "init" unanswered until `ReleaseInit`.
    void HoldInit() { holdInit_ = true; }
    /// Answers the held "init" (posted to the next pump) with `content`, or the set answer.
    void ReleaseInit(std::optional<std::string> content = std::nullopt);
    /// Makes "getFunc" answer null for `id`, as a host that does not know the function.
    void ForgetFunction(std::int32_t id) { forgotten_.push_back(id); }

    // [SECTION] Answers and events
    /// Posts onCallback(id, content) to the next pump.
    void PostCallback(std::int32_t id, std::string content);
    /// Calls onCallback(id, content) on the listener now.
    void SendCallback(std::int32_t id, const std::string& content);
    /// Calls onEvent(evt, content) on the listener now.
    void SendEvent(const std::string& evt, const std::string& content);
    [[nodiscard]] const engine::HostObjectPtr& Listener() const { return listener_; }
    [[nodiscard]] std::optional<std::int32_t> HeldInitId() const { return heldInitId_; }

    // [SECTION] Records
    [[nodiscard]] const std::vector<CallRecord>& Calls() const { return calls_; }
    [[nodiscard]] std::vector<std::string> CallNames() const;
    [[nodiscard]] int CountOf(std::string_view function) const;
    /// The last call of `function`, or null.
    [[nodiscard]] const CallRecord* Last(std::string_view function) const;
    void ClearCalls() { calls_.clear(); }
    /// Calls of the activity's and bridge class's statics ("loadAll", "getV", "getFunc", "ins").
    [[nodiscard]] const std::vector<std::string>& StaticCalls() const { return staticCalls_; }

    /// The function table's method names by id (the host side of the contract).
    [[nodiscard]] static std::string MethodOf(std::int32_t id);

    [[nodiscard]] std::string ClassName() const override;
    engine::HostValue Call(std::string_view method, const engine::HostArgs& args = {}) override;
    [[nodiscard]] engine::HostValue Get(std::string_view field) const override;

private:
    engine::HostValue Default(const std::string& function, const engine::HostArgs& args);

    engine::HostRegistry& registry_;
    engine::HostObjectPtr listener_;
    std::map<std::string, Script, std::less<>> scripts_;
    std::vector<CallRecord> calls_;
    std::vector<std::string> staticCalls_;
    std::vector<std::int32_t> forgotten_;
    std::string initAnswer_ = "{}";
    bool holdInit_ = false;
    std::optional<std::int32_t> heldInitId_;
};

} // namespace tests
