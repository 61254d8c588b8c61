#pragma once

namespace game {

/// Puts the advert policy (`AdController`) into every new menu scene of the current runtime
/// and registers it with the template reader. Call at start, before the menu scene loads; the
/// game screen reaches the policy through `AdPlayHooks`.
void RegisterAdComponents();

} // namespace game
