/*
 * Keeps a row's value and passes it to the stars; SetValue redraws before raising valueChange, so
 * listeners find the row up to date.
 */
#include "screens/endgame/StarGroup.hpp"

#include "framework/ui/templates/ComponentTypes.hpp"

namespace game {

void StarGroup::SetValue(int value)
{
    const int old = _value;
    _value = value;
    Redraw();
    valueChange.Invoke(old, value);
}

void StarGroup::OnStarClick(int index) { SetValue(index + 1); }

void StarGroup::Redraw()
{
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (Star* star = stars[i].Get()) {
            // A value of 3 lights indexes 0 to 2.
            star->SetActive(static_cast<int>(i) < _value);
        }
    }
}

void StarGroup::RemapReferences(const engine::CloneMap& map) { fw::ComponentTypes::RemapFields(*this, map); }

} // namespace game
