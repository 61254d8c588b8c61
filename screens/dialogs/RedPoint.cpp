/*
 * Drives a badge: SetText activates the badge's object for any value, while the label's object is
 * active only for a non-empty one.
 */
#include "screens/dialogs/RedPoint.hpp"

#include "engine/core/GameObject.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"

namespace game {

void RedPoint::SetText(const std::string& value)
{
    gameObject().SetActive(true);
    if (!text || !text->Owner()) {
        return;
    }
    text->Owner()->SetActive(!value.empty());
    if (!value.empty()) {
        text->SetText(value);
    }
}

void RedPoint::RemapReferences(const engine::CloneMap& map) { fw::ComponentTypes::RemapFields(*this, map); }

} // namespace game
