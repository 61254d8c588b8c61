/*
 * Gives a raw picture its original size, restoring the local position after the anchor and size
 * changes.
 */
#include "framework/ui/widgets/RawImagePot.hpp"

#include "engine/ui/RectTransform.hpp"

namespace fw {

void RawImagePot::SetOriginSize()
{
    auto& rt = rectTransform();
    const engine::Vector2 position = rt.localPosition();
    rt.SetAnchors(rt.anchorMin(), rt.anchorMin());
    rt.SetSizeDelta(OriginSize);
    rt.SetLocalPosition(position);
}

} // namespace fw
