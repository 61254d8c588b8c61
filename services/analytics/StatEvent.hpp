#pragma once

#include "framework/json/fwd.hpp"
#include "services/analytics/AnalytcsModule.hpp"

#include <string>

namespace game {

/// One named game event, handed to the host through the analytics module.
class StatEvent
{
public:
    explicit StatEvent(std::string id) : _id(std::move(id)) {}
    [[nodiscard]] const std::string& Id() const { return _id; }

    /// AnalytcsModule.Event(id, none, param); logged only when no client runs.
    void Trigger(const StatParams* param = nullptr) const;
    /// The same with the parameters of a JSON object (text, numbers and booleans).
    void Trigger(const fw::JObjectPtr& param) const;

    static const StatEvent GameStart;     // "开局": mode, data, 是否当日
    static const StatEvent GameWin;       // "胜利": mode, modeTime
    static const StatEvent Hint;          // "点击提示": mode
    static const StatEvent Revive;        // "复活": mode
    static const StatEvent Share;         // "点击分享"
    static const StatEvent Leaderboard;   // "点击排行榜" (never raised by the game)
    static const StatEvent TutorialEnter; // "进入新手引导"
    static const StatEvent TutorialPass;  // "通过新手引导"
    static const StatEvent TutorialSkip;  // "跳过新手引导"
    static const StatEvent GameLose;      // "游戏失败": mode

    /// Installs the services' play hooks (`AdPlayHooks`), whose events raised below the
    /// services (play, screens) come here; boot installs the screens' hooks, built on them.
    static void Install();

private:
    std::string _id;
};

} // namespace game
