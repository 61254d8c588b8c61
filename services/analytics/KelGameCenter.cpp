#include "services/analytics/KelGameCenter.hpp"

#include "framework/json/JObject.hpp"

#ifndef SUDOKU_ANALYTICS_URL
#define SUDOKU_ANALYTICS_URL ""
#endif

namespace game {
namespace {

struct State
{
    std::vector<std::pair<int, KelGameCenter::ConfigHandler>> configInited;
    int nextId = 1;
    fw::JObjectPtr config = fw::JObject::New();
    std::shared_ptr<KelGameConfig> appConfig;
    std::optional<std::string> curUid;
};

State& S()
{
    static State state;
    return state;
}

} // namespace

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

fw::JObjectPtr KelGameCenter::Config()
{
    return S().config;
}

const KelGameConfig* KelGameCenter::AppConfig()
{
    return S().appConfig.get();
}

const std::optional<std::string>& KelGameCenter::CurUid()
{
    return S().curUid;
}

void KelGameCenter::Init(std::shared_ptr<KelGameConfig> config)
{
    S().appConfig = std::move(config);
    RaiseConfigInited();
}

void KelGameCenter::SetAccount(const std::string& uid, const std::string& /*name*/)
{
    if (S().curUid == uid) {
        return;
    }
    S().curUid = uid;
}

std::string KelGameCenter::BaseURL()
{
    return SUDOKU_ANALYTICS_URL;
}

std::string KelGameCenter::CheckUpdateURL()
{
    return BaseURL() + "/api/update/check";
}

std::string KelGameCenter::FeedBackURL()
{
    const std::string uid = S().curUid.value_or("");
    if (!S().appConfig) {
        return BaseURL() + "/feedback?uid=" + uid;
    }
    return BaseURL() + "/feedback?appId=" + S().appConfig->AppID() + "&udid=" + S().appConfig->UDID() + "&uid=" + uid;
}

void KelGameCenter::Reset()
{
    S() = State();
}

void KelGameCenter::RaiseConfigInited()
{
    // A copy: a handler may subscribe or unsubscribe while it runs.
    const auto handlers = S().configInited;
    const auto config = S().config;
    for (const auto& [id, handler] : handlers) {
        if (handler) {
            handler(config);
        }
    }
}

} // namespace game
