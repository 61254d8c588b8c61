/*
 * Switches a star between its two drawings; it starts unlit, and a missing drawing is skipped.
 */
#include "screens/endgame/Star.hpp"

#include "framework/ui/templates/ComponentTypes.hpp"

namespace game {

void Star::Awake() { SetActive(false); }

void Star::SetActive(bool isActive)
{
    if (active) {
        active->SetActive(isActive);
    }
    if (unactive) {
        unactive->SetActive(!isActive);
    }
}

// Without a lit drawing the star counts as unlit.
bool Star::IsLit() const { return active && active->activeSelf(); }

void Star::RemapReferences(const engine::CloneMap& map) { fw::ComponentTypes::RemapFields(*this, map); }

} // namespace game
