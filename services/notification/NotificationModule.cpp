/*
 * Passes local notifications to the current NativeModule and keeps the list of daily ones.
 * Register only adds at the host, while Clean only cancels there and leaves the list alone, so the
 * same list can be scheduled again after a Clean.
 */
#include "services/notification/NotificationModule.hpp"

#include "services/native/NativeModule.hpp"

#include <algorithm>

namespace game {

void NotificationModule::Init(Callback cb)
{
    Clean();
    if (cb) {
        cb();
    }
}

void NotificationModule::Send(NotificationInfo& info)
{
    Schedule(info.Title, info.Message, info.Time, false);
}

void NotificationModule::AddRepeat(const std::shared_ptr<NotificationInfo>& info)
{
    // Compares pointers, not texts; refusing null here lets Register dereference every entry it
    // finds.
    if (!info || std::find(RepeatDayMessage.begin(), RepeatDayMessage.end(), info) != RepeatDayMessage.end()) {
        return;
    }
    RepeatDayMessage.push_back(info);
}

void NotificationModule::Register()
{
    for (const auto& info : RepeatDayMessage) {
        Schedule(info->Title, info->Message, info->Time, true);
    }
}

void NotificationModule::Clean()
{
    NativeModule::Current().CleanNotification();
}

void NotificationModule::Schedule(const std::string& title, const std::string& message, NotificationTime& time,
                                  bool isRepeatDay)
{
    // ToTimeMillis fills unset fields in the caller's object: an unset hour at 14:20 becomes
    // 14:00:00 and stays so next time.
    NativeModule::Current().LocalNotification(title, message, time.ToTimeMillis(), isRepeatDay);
}

} // namespace game
