#pragma once

namespace game {

/// Registers the daily panel's component types for templates (once per process is enough).
void RegisterDailyComponents();

} // namespace game
