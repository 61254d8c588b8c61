/*
 * Polls the preference store every frame and shows one tip when saving stops; a closed or saving
 * store rearms it.
 */
#include "screens/dialogs/SaveFaultTip.hpp"

#include "engine/prefs/Prefs.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "screens/dialogs/CommonTip.hpp"

namespace game {

void SaveFaultTip::Update()
{
    if (!engine::Prefs::IsOpen() || engine::Prefs::Current().IsSaving()) {
        told_ = false;
        return;
    }
    if (!told_) {
        told_ = true;
        CommonTip::Show(fw::LocalizedUtil::T(TextKey));
    }
}

} // namespace game
