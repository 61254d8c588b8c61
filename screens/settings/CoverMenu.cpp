/*
 * Puts one named screen over the menu module's stack, or logs an error naming it when there is no
 * module.
 */
#include "screens/settings/CoverMenu.hpp"

#include "engine/core/Log.hpp"
#include "startup/ModMenu.hpp"

#include <vector>

namespace game {

void CoverMenu(const std::string& templateName)
{
    ModMenu* stack = ModMenu::Ins();
    if (!stack) {
        engine::Log::Error("No menu module to put " + templateName + " on");
        return;
    }
    stack->Cover(std::vector<std::string>{templateName});
}

} // namespace game
