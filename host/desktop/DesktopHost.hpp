#pragma once

#include "engine/host/HostObject.hpp"
#include "engine/host/HostProxy.hpp"
#include "host/desktop/HostConfig.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {
class HostRegistry;
}

namespace desktop {

/// The host application of the desktop build, behind the game's native bridge: the activity
/// class "<application id>.AppActivity" ("loadAll", "getV"), the bridge class ("getFunc", "ins")
/// and the bridge object answering every function of the table. Answers to callback ids are
/// posted to the registry's queue, so they reach the game on its main loop at the next pump.
class DesktopHost : public engine::HostObject
{
public:
    /// Registers the classes in `registry`; the host configuration is read from `configFile`
    /// on every "init". Returns the bridge object (also reachable through "ins").
    static std::shared_ptr<DesktopHost> Register(engine::HostRegistry& registry, std::filesystem::path configFile);
    /// The same in the global registry, with "host-config.json" of the data folder.
    static std::shared_ptr<DesktopHost> Register();

    [[nodiscard]] static std::string ActivityClassName();
    [[nodiscard]] static std::string BridgeClassName();
    [[nodiscard]] static std::string ListenerInterfaceName();
    /// The host's method name of a function id; empty for an id it does not know.
    [[nodiscard]] static std::string MethodOf(std::int32_t id);

    DesktopHost(engine::HostRegistry& registry, std::filesystem::path configFile);

    [[nodiscard]] std::string ClassName() const override { return BridgeClassName(); }
    engine::HostValue Call(std::string_view method, const engine::HostArgs& args = {}) override;
    [[nodiscard]] engine::HostValue Get(std::string_view field) const override;

    /// The listener the game handed over, or null.
    [[nodiscard]] const engine::HostObjectPtr& Listener() const { return listener_; }
    /// Replaces how shared text reaches the clipboard (tests record it instead).
    void SetClipboard(std::function<bool(const std::string&)> copy) { clipboard_ = std::move(copy); }

private:
    using Function = std::function<engine::HostValue(const engine::HostArgs&)>;

    void AddFunctions();
    void Add(const std::string& name, std::initializer_list<engine::HostType> signature, Function body);
    /// Posts onCallback(id, content) to the next pump; nothing for id -1.
    void Answer(std::int32_t id, std::string content);
    /// One line per function, the first time it is called.
    void NoService(std::string_view function);

    engine::HostRegistry& registry_;
    std::filesystem::path configFile_;
    engine::HostObjectPtr listener_;
    std::map<std::string, Function, std::less<>> functions_;
    std::set<std::string, std::less<>> reported_;
    std::function<bool(const std::string&)> clipboard_;
};

} // namespace desktop
