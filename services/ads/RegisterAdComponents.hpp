#pragma once

namespace game {

/// Puts the advert policy (`AdController`) into every new menu scene, registers it with the
/// template reader, and points the game screen's advert hooks (`PlayHooks`) at the advertising
/// module and the policy. Call once at start, before the menu scene loads; `PlayHooks::Reset`
/// undoes the hooks.
void RegisterAdComponents();

} // namespace game
