#pragma once

#include "engine/host/HostValue.hpp"
#include "framework/json/fwd.hpp"
#include "services/native/NativeDelegate.hpp"
#include "shell/BaseModule.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {
class HostClass;
}

namespace game {

/// A parameter value of a reported event, as the host map receives it: text as String, a 32-bit
/// integer as Integer, a boolean as Boolean, an array as JSONArray, any other number as Double.
using ReportValue = std::variant<std::string, std::int32_t, bool, fw::JArrayPtr, std::int64_t, float, double>;
using ReportParams = std::vector<std::pair<std::string, ReportValue>>;

/// The bridge to the host application's native side: one host object with a numbered function
/// table, found through the activity class, and a listener for answers and events. The first
/// client module; it lets the start-up go on when the host has answered "init".
class NativeModule : public BaseModule
{
public:
    NativeModule();
    ~NativeModule() override;

    /// Logical function name to id.
    [[nodiscard]] static const std::map<std::string, std::int32_t, std::less<>>& FuncIdMap();

    void Init(Callback cb) override;
    void Ready() override {}
    void Destroy() override {}

    [[nodiscard]] NativeDelegate* Delegate() const { return nativeDelegate.get(); }
    /// The current client's bridge; throws std::logic_error when there is no client.
    [[nodiscard]] static NativeModule& Current();

    // [SECTION] Adverts
    void InitAds();
    void ShowBannerAds(const std::string& placement, JsonHandler start, JsonHandler finish, bool isTop);
    void HideBannerAds();
    void ShowInterAds(const std::string& placement, JsonHandler start, JsonHandler finish);
    [[nodiscard]] bool IsVideoAdsReady(const std::string& placement);
    void ShowVideoAds(const std::string& placement, JsonHandler start, JsonHandler finish);
    void ShowNativeAds(const std::string& placement, const std::string& info);
    void ShowFloatAds(const std::string& placement, const std::string& info);
    void ShowBoxAds(const std::string& placement, const std::string& info);
    void HideNativeAds();
    void HideFloatAds();
    void HideBoxAds();

    // [SECTION] Device and package
    /// Fixed per installation: the stored "UDID", else the host's id, else the engine's.
    [[nodiscard]] std::string GetDeviceID();
    [[nodiscard]] std::string GetPkgType();
    [[nodiscard]] std::string GetChannelName();
    /// The host's device information; null when its text is not a JSON object.
    [[nodiscard]] fw::JObjectPtr GetDeviceInfo();
    /// The back-end base address the host's "init" answer named ("BackendURL"); empty when none.
    [[nodiscard]] const std::string& BackendURL() const { return backendURL_; }
    /// Answers {"Status": 1} at once; no host call.
    void RequestTracking(const JsonHandler& cb);

    // [SECTION] Analytics, account, pages
    void ReportEvent(const std::string& platform, const std::string& actionId, const ReportParams* parameters);
    /// `ext` travels as its JSON text, null as "{}".
    void Login(const fw::JObjectPtr& ext, JsonHandler cb);
    void Logout();
    void OpenUserCenter();
    void Quit();
    void Review();
    void MoreGame();
    void Home();
    void InitLeaderboard();
    void CleanNotification();
    void OpenNativeView(const std::string& url);
    void ShowLeaderboard(const std::string& id);
    void ReportLeaderboard(const std::string& id, const std::string& score);
    /// True when the host answers that it copied the text to the clipboard (a host whose share
    /// says "clipboard" in its init answer); a host with a share sheet answers nothing.
    bool Share(const std::string& text, const std::string& imagePath, const std::string& url);
    void Vibrator(std::int32_t duration, std::int32_t amplitude);
    /// `time` in Unix milliseconds.
    void LocalNotification(const std::string& title, const std::string& message, std::int64_t time, bool isRepeatDay);
    void ConnectSNS(const std::string& snsName, JsonHandler cb);
    void CameraScan(JsonHandler cb);
    void FetchAppLinkData(JsonHandler onDone);
    void SavePhoto(JsonHandler cb, const std::string& fileName, engine::HostBytes image);
    void CheckCloudArchive(const std::string& fileName, JsonHandler cb);
    void UploadCloudArchive(const std::string& fileName, JsonHandler cb);
    void DownloadCloudArchive(const std::string& fileName, JsonHandler cb);
    void RemoveCloudArchive(const std::string& fileName, JsonHandler cb);
    void QueryAuthInfo(const std::string& bizId, const std::string& uid);
    /// `cb` runs right after the call returns.
    void ShowOppoStore(const std::function<void()>& cb);

    // [SECTION] Events
    void RegisterEvent(const std::string& evt, NativeEventHandler cb);
    void RemoveEvent(const std::string& evt, const NativeEventHandler& cb);
    /// Delivers an event exactly as if the host had sent it.
    void OnEvent(const std::string& evt, const std::string& content);

    /// Calls a table function on the bridge object (discovering the bridge on first use).
    /// Throws `NativeFuncException` for a name missing from the table or unknown to the host.
    engine::HostValue Call(std::string_view name, const engine::HostArgs& args = {});

    /// Forgets the bridge handles and the cached device id, as a new runtime would; for tests
    /// that play several first starts in one runtime.
    static void ResetProcessState();

private:
    std::string backendURL_;
    static void GetJavaIns();
    static std::string GetFunc(std::string_view name);
    int Wrap(JsonHandler cb);

    std::unique_ptr<NativeDelegate> nativeDelegate;
};

} // namespace game
