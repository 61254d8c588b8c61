/*
 * Sizes, hides and moves a pointer image. Resize changes only the image, while blockSize keeps the
 * cell size, which is how UnFullScreen can restore it after FullScreen has stretched the image to
 * 5000 x 5000. Without an image the size is still stored.
 */
#include "screens/effects/Finger.hpp"

#include "engine/ui/RectTransform.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"

namespace game {

void Finger::Resize(engine::Vector2 size)
{
    if (fingerImage) {
        engine::RectTransform::Of(*fingerImage).SetSizeDelta(size);
    }
}

void Finger::SetBlockSize(engine::Vector2 size)
{
    blockSize = size;
    Resize(size);
}

void Finger::FullScreen()
{
    if (fingerImage) {
        fingerImage->SetActive(false);
    }
    Resize({FullScreenSize, FullScreenSize});
}

void Finger::UnFullScreen()
{
    if (fingerImage) {
        fingerImage->SetActive(true);
    }
    Resize(blockSize);
}

void Finger::MoveTo(engine::Vector2 position)
{
    engine::RectTransform::Of(gameObject()).SetPosition(position);
}

void Finger::RemapReferences(const engine::CloneMap& map) { fw::ComponentTypes::RemapFields(*this, map); }

} // namespace game
