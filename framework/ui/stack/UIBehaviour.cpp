/*
 * Hands reference remapping to ComponentTypes, which works from the fields registered for the
 * type.
 */
#include "framework/ui/stack/UIBehaviour.hpp"

#include "framework/ui/templates/ComponentTypes.hpp"

namespace fw {

void UIBehaviour::RemapReferences(const engine::CloneMap& map)
{
    ComponentTypes::RemapFields(*this, map);
}

} // namespace fw
