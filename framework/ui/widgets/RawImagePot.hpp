#pragma once

#include "engine/ui/RawImage.hpp"
#include "engine/ui/Vector2.hpp"

namespace fw {

/// A raw picture with a fixed original size.
class RawImagePot : public engine::Cloneable<RawImagePot, engine::RawImage>
{
public:
    engine::Vector2 OriginSize{100, 100};

    /// Collapses the anchors onto the lower anchor point and sets the size to OriginSize.
    void SetOriginSize();
};

} // namespace fw
