/*
 * Leaves the remapping of this object's references after cloning to ComponentTypes.
 */
#include "framework/ui/UIBehaviour.hpp"

#include "framework/ui/ComponentTypes.hpp"

namespace fw {

void UIBehaviour::RemapReferences(const engine::CloneMap& map)
{
    ComponentTypes::RemapFields(*this, map);
}

} // namespace fw
