/*
 * Starts the KelGameCenter reporter at launch and sends events to the host. Init gives the
 * reporter its address, the configuration feed, an AppKelGameConfig to ask for application and
 * device details, and a first account, in that order. Event does not go through the reporter: it
 * converts the parameters and hands them to NativeModule.
 */
#include "services/analytics/AnalytcsModule.hpp"

#include "services/analytics/KelGameCenter.hpp"
#include "services/native/NativeModule.hpp"
#include "services/update/UpdateManager.hpp"
#include "shell/Client.hpp"

namespace game {
namespace {

// The application as the reporter sees it, read afresh on every question.
class AppKelGameConfig final : public KelGameConfig
{
public:
    [[nodiscard]] std::string AppID() const override
    {
        Client* client = Client::Ins();
        return client ? client->Config->KelGameAppID : std::string();
    }
    [[nodiscard]] std::string UDID() const override { return NativeModule::Current().GetDeviceID(); }
    [[nodiscard]] std::string PkgType() const override { return NativeModule::Current().GetPkgType(); }
    [[nodiscard]] std::string PkgVersion() const override
    {
        Client* client = Client::Ins();
        const int versionCode = client ? client->Config->VersionCode : 0;
        // Version code 12 with patch 3 is reported as "12.3"; without a client the first part is
        // 0.
        return std::to_string(versionCode) + "." + std::to_string(UpdateManager::Ins().PatchVersionCode());
    }
    [[nodiscard]] fw::JObjectPtr DeviceInfo() const override { return NativeModule::Current().GetDeviceInfo(); }
};

} // namespace

void AnalytcsModule::Init(Callback cb)
{
    NativeModule& native = NativeModule::Current();
    // The answer is ignored, and the start-up does not wait for it.
    native.RequestTracking([](const fw::JObjectPtr&) {});
    KelGameCenter::SetBaseURL(native.BackendURL());
    // Before the reporter starts: starting raises the configuration it already has.
    if (Client* client = Client::Ins()) {
        feed_ = std::make_unique<ServerConfigFeed>(*client->Config);
    }
    KelGameCenter::Init(std::make_shared<AppKelGameConfig>());
    // The device ID serves as the account, under the name "none", until SetAccount is called
    // again.
    SetAccount(native.GetDeviceID(), "none");
    if (cb) {
        cb();
    }
}

void AnalytcsModule::SetAccount(const std::string& id, const std::string& name)
{
    KelGameCenter::SetAccount(id, name);
}

void AnalytcsModule::SetValid()
{
    KelGameCenter::SetValid();
}

void AnalytcsModule::Event(const std::string& id, const std::string& /*label*/, const StatParams* param)
{
    // No parameters are passed on as a null list, whereas an empty map goes out as an empty list.
    // The label is not sent.
    if (!param) {
        NativeModule::Current().ReportEvent("", id, nullptr);
        return;
    }
    ReportParams report;
    report.reserve(param->size());
    for (const auto& [key, value] : *param) {
        std::visit(
            [&report, &key](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // A bool is sent as the text "True" or "False"; values of the other types are
                // handed over as they are. The check is made at compile time for each type the
                // variant can hold.
                if constexpr (std::is_same_v<V, bool>) {
                    report.emplace_back(key, std::string(v ? "True" : "False"));
                } else {
                    report.emplace_back(key, v);
                }
            },
            value);
    }
    NativeModule::Current().ReportEvent("", id, &report);
}

} // namespace game
