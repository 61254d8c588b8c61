#pragma once

#include "services/notification/NotificationInfo.hpp"
#include "shell/BaseModule.hpp"

#include <memory>
#include <string>
#include <vector>

namespace game {

/// Local notifications through the host: cancelled on start and on every return to the
/// foreground, daily repeats scheduled again on every trip to the background.
class NotificationModule : public BaseModule
{
public:
    /// Scheduled as daily repeats whenever the app goes to the background.
    std::vector<std::shared_ptr<NotificationInfo>> RepeatDayMessage;

    /// Cancels every pending host notification, then lets the next module start.
    void Init(Callback cb) override;
    void Ready() override {}
    void Destroy() override {}

    void Send(NotificationInfo& info);
    /// Adds `info` unless that same object is already in the list.
    void AddRepeat(const std::shared_ptr<NotificationInfo>& info);
    void Register();
    void Clean();
    void Schedule(const std::string& title, const std::string& message, NotificationTime& time, bool isRepeatDay);
};

} // namespace game
