#pragma once

namespace game {

/// Registers the play components with the template reader (fields, bound methods and the
/// game screen's show arguments). Call once at start, before a play template loads.
void RegisterPlayComponents();

/// Registers what every screen's template may use: the theme manager, the theme painting
/// components and the toast's spots (the dialogs register them too).
void RegisterScreenComponents();

} // namespace game
