#pragma once

#include "engine/core/Handle.hpp"
#include "engine/host/HostObject.hpp"
#include "engine/host/HostProxy.hpp"
#include "host/desktop/HostConfig.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace engine {
class GameObject;
class HostRegistry;
} // namespace engine

namespace desktop {

class AdOverlay;

/// The host application of the desktop build, behind the game's native bridge: the activity
/// class "<application id>.AppActivity" ("loadAll", "getV"), the bridge class ("getFunc", "ins")
/// and the bridge object answering every function of the table. Answers to callback ids are
/// posted to the registry's queue, so they reach the game on its main loop at the next pump.
///
/// Adverts: a rewarded video becomes a rewarded break (a countdown overlay; "Status" true when it
/// runs out, false when closed early). Interstitials and banners are off unless the host
/// configuration turns them on: then they are drawn as test stand-ins; when off, their start
/// and finish are answered at once so the game never stays frozen or muted.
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

    /// The advert stand-ins on screen now, or null.
    [[nodiscard]] AdOverlay* RewardedBreak() const { return rewarded_.Get(); }
    [[nodiscard]] AdOverlay* InterstitialOverlay() const { return interstitial_.Get(); }
    [[nodiscard]] engine::GameObject* Banner() const { return banner_.Get(); }

private:
    using Function = std::function<engine::HostValue(const engine::HostArgs&)>;

    void AddFunctions();
    void Add(const std::string& name, std::initializer_list<engine::HostType> signature, Function body);
    /// Posts onCallback(id, content) to the next pump; nothing for id -1.
    void Answer(std::int32_t id, std::string content);
    /// One line per function, the first time it is called.
    void NoService(std::string_view function);
    /// `body` later, unless this host has gone by then.
    std::function<void(bool)> WhileAlive(std::function<void(bool)> body) const;

    /// The host configuration, read when first needed and again when the file has changed.
    const HostConfig& Config();

    void ShowVideoAds(const std::string& placement, std::int32_t startId, std::int32_t finishId);
    void ShowInterAds(const std::string& placement, std::int32_t startId, std::int32_t finishId);
    void ShowBannerAds(const std::string& placement, std::int32_t startId, std::int32_t finishId, bool isTop);
    void HideBannerAds();

    engine::HostRegistry& registry_;
    std::filesystem::path configFile_;
    // What the file was when it was last read: it is read again only when this changes.
    struct ConfigStamp
    {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        time_t seconds = 0;
        long nanoseconds = 0;
        bool operator==(const ConfigStamp&) const = default;
    };
    ConfigStamp configStamp_;
    std::optional<HostConfig> config_;
    engine::HostObjectPtr listener_;
    std::map<std::string, Function, std::less<>> functions_;
    std::set<std::string, std::less<>> reported_;
    std::function<bool(const std::string&)> clipboard_;

    engine::Handle<AdOverlay> rewarded_;
    engine::Handle<AdOverlay> interstitial_;
    engine::Handle<engine::GameObject> banner_;
    std::int32_t bannerFinishId_ = -1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace desktop
