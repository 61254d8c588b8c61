#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Color.hpp"
#include "engine/ui/Graphic.hpp"
#include "framework/ui/effects/UIMaterial.hpp"

#include <memory>
#include <vector>

namespace fw {

/// The materials of the graphics on one object (kept by UGUIGrey), with the colour each had
/// before a colour-changing material was applied.
class GraphicMaterials : public engine::Cloneable<GraphicMaterials>
{
public:
    struct Entry
    {
        engine::Handle<engine::Graphic> graphic;
        std::shared_ptr<UIMaterial> material;
        engine::Color original;
    };
    std::vector<Entry> entries;

    Entry* Find(const engine::Graphic& graphic);
    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace fw
