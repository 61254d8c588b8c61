#include "services/update/UpdateManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace game {

UpdateManager& UpdateManager::Ins() { return engine::Runtime::Current().Get<UpdateManager>(); }

void UpdateManager::Init(int code, bool enable)
{
    isEnable = enable;
    if (enable) {
        versionCode = code;
    }
}

void UpdateManager::CheckUpdate(const std::string& /*url*/, const fw::JObjectPtr& /*customData*/,
                                IUpdateListener* listener)
{
    if (!isEnable) {
        return;
    }
    ++checksStarted;
    // The enabled form has no checker yet: say so through the listener rather than stay silent.
    if (listener) {
        listener->OnError("update check is not available in this build");
    }
}

void UpdateManager::GoToMainUpdate()
{
    if (!isEnable) {
        return;
    }
    engine::Log::Warning("UpdateManager: no main-package answer is held");
}

void UpdateManager::GotoPatchUpdate()
{
    if (!isEnable) {
        return;
    }
    engine::Log::Warning("UpdateManager: no patch index is held");
}

} // namespace game
