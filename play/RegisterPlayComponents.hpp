#pragma once

namespace game {

/// Registers the play components with the template reader (fields, bound methods and the
/// game screen's show arguments). Call once at start, before a play template loads.
void RegisterPlayComponents();

/// Registers the theme manager and the theme painting components (every screen's template
/// uses them; the dialogs register them too).
void RegisterThemeComponents();

} // namespace game
