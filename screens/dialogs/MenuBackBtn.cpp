/*
 * Forwards a pointer click to the menu's Back together with the `destroy` flag, or logs a warning
 * without a menu.
 */
#include "screens/dialogs/MenuBackBtn.hpp"

#include "engine/core/Log.hpp"
#include "startup/ModMenu.hpp"

namespace game {

void MenuBackBtn::OnPointerClick(engine::PointerEventData& /*eventData*/)
{
    if (ModMenu* menu = ModMenu::Ins()) {
        menu->Back(destroy);
    } else {
        engine::Log::Warning("MenuBackBtn: no menu module");
    }
}

} // namespace game
