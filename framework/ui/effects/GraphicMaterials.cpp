/*
 * Finds entries by graphic identity and redirects their handles after cloning.
 */
#include "framework/ui/effects/GraphicMaterials.hpp"

namespace fw {

GraphicMaterials::Entry* GraphicMaterials::Find(const engine::Graphic& graphic)
{
    for (auto& e : entries) {
        if (e.graphic.Get() == &graphic) {
            // Points into the vector, so adding entries can invalidate it.
            return &e;
        }
    }
    return nullptr;
}

void GraphicMaterials::RemapReferences(const engine::CloneMap& map)
{
    for (auto& e : entries) {
        e.graphic = map.Map(e.graphic);
    }
}

} // namespace fw
