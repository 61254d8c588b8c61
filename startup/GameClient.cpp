/*
 * Fills the client with its modules and ties the notification module to the application's pause
 * and resume.
 */
#include "startup/GameClient.hpp"

#include "services/ads/AdsModule.hpp"
#include "services/analytics/AnalytcsModule.hpp"
#include "services/login/LoginModule.hpp"
#include "services/native/NativeModule.hpp"
#include "services/notification/NotificationModule.hpp"
#include "services/wordfilter/WordFilterModule.hpp"
#include "shell/EventModule.hpp"

namespace game {

void GameClient::AddModules()
{
    AddModule(Native);
    AddModule(Event);
    AddModule(Ads);
    AddModule(Analytcs);
    AddModule(Login);
    AddModule(Notification);
    AddModule(WordFilter);
}

void GameClient::OnApplicationPause(bool paused)
{
    // A pause can arrive before the start-up is done or reach a client that is no longer the
    // current one; neither may touch the reminders.
    if (!IsInited() || Ins() != this || !Notification) {
        return;
    }
    if (paused) {
        Notification->Register();
    } else {
        Notification->Clean();
    }
}

} // namespace game
