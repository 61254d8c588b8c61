#pragma once

#include "services/notification/NotificationTime.hpp"

#include <string>

namespace game {

/// One local notification: its texts and when it fires.
struct NotificationInfo
{
    std::string Title;
    std::string Message;
    NotificationTime Time;
};

} // namespace game
