/*
 * Turns named game events into calls on the running client's analytics module, or into a log line
 * when there is no client or module. JSON parameters are first flattened into a `StatParams` list,
 * then take the same path as plain ones.
 */
#include "services/analytics/StatEvent.hpp"

#include "services/ads/AdPlayHooks.hpp"

#include "engine/core/Log.hpp"
#include "framework/json/Json.hpp"
#include "play/PlayHooks.hpp"
#include "shell/Client.hpp"

#include <memory>

namespace game {

// These objects are set up during static initialisation, so static initialisers in other source
// files must not rely on them.
const StatEvent StatEvent::GameStart("开局");
const StatEvent StatEvent::GameWin("胜利");
const StatEvent StatEvent::Hint("点击提示");
const StatEvent StatEvent::Revive("复活");
const StatEvent StatEvent::Share("点击分享");
const StatEvent StatEvent::Leaderboard("点击排行榜");
const StatEvent StatEvent::TutorialEnter("进入新手引导");
const StatEvent StatEvent::TutorialPass("通过新手引导");
const StatEvent StatEvent::TutorialSkip("跳过新手引导");
const StatEvent StatEvent::GameLose("游戏失败");

void StatEvent::Trigger(const StatParams* param) const
{
    Client* client = Client::Ins();
    if (client && client->Analytcs) {
        client->Analytcs->Event(_id, "", param);
    } else {
        engine::Log::Info("Analytics (no client): " + _id);
    }
}

void StatEvent::Trigger(const fw::JObjectPtr& param) const
{
    if (!param) {
        Trigger(static_cast<const StatParams*>(nullptr));
        return;
    }
    StatParams params;
    for (const auto& member : *param) {
        std::visit(
            [&](const auto& value) {
                using V = std::decay_t<decltype(value)>;
                // A member that `OptValue` leaves as `monostate` is passed on as its JSON text.
                if constexpr (std::is_same_v<V, std::monostate>) {
                    params.emplace_back(member.Name, member.Value->ToString());
                } else {
                    params.emplace_back(member.Name, value);
                }
            },
            member.Value->OptValue(fw::JAny{}));
    }
    // The pointer refers to this local list, which is gone once the call returns.
    Trigger(&params);
}

void StatEvent::Install()
{
    PlayHooks::Install(std::make_unique<AdPlayHooks>());
}

} // namespace game
