#pragma once

#include <string>

namespace game {

/// Covers the menu module's stack with the single screen `templateName`; without a menu module
/// (nothing to put it on) the failure is logged.
void CoverMenu(const std::string& templateName);

} // namespace game
