/*
 * Sends the localized invitation and the configured link through the native bridge, and gives up
 * with a logged warning when there is no bridge.
 */
#include "screens/hall/ShareGame.hpp"

#include "engine/core/Log.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "play/PlayHooks.hpp"
#include "services/native/NativeModule.hpp"
#include "shell/Client.hpp"
#include "shell/ClientConfig.hpp"

namespace game {

void ShareGame()
{
    Client* client = Client::Ins();
    if (!client || !client->Native) {
        engine::Log::Warning("ShareGame: no native bridge to share through");
        return;
    }
    // A missing configuration does not stop the share: the link is then empty, and no tip follows
    // because ShareCopies cannot be read.
    const bool copied = client->Native->Share(fw::LocalizedUtil::T("UI_HALLBOARD_ONSHAREBTNCLICK"), "",
                                              client->Config ? client->Config->ShareURL : std::string());
    if (client->Config && client->Config->ShareCopies) {
        PlayHooks::Tip(fw::LocalizedUtil::T(copied ? "UI_SHARE_COPIED" : "UI_SHARE_NOTCOPIED"));
    }
}

} // namespace game
