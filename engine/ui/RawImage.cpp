/*
 * Holds a shared picture with its UV window and filter, and draws it tinted and stretched over the
 * element's rect. The setters, and PixelsChanged() after edits in place, end in Redraw(), and
 * Draw() then reads the stored values without changing them.
 */
#include "engine/ui/RawImage.hpp"

#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiDrawContext.hpp"

namespace engine {

void RawImage::SetTexture(std::shared_ptr<render::Picture> picture)
{
    texture_ = std::move(picture);
    Redraw();
}

void RawImage::SetPixels(int width, int height, std::vector<std::uint8_t> rgba)
{
    SetTexture(std::make_shared<render::Picture>(width, height, std::move(rgba)));
}

void RawImage::SetUvRect(UvRect uv)
{
    uvRect_ = uv;
    Redraw();
}

void RawImage::SetNearestFilter(bool nearest)
{
    nearest_ = nearest;
    Redraw();
}

void RawImage::PixelsChanged()
{
    if (texture_) {
        texture_->Touch();
    }
    Redraw();
}

void RawImage::Draw(UiDrawContext& ctx) const
{
    Rect r = rectTransform().rect();
    if (ctx.Alpha(color()) <= 0 || r.width == 0 || r.height == 0) {
        return;
    }
    render::Quad quad = ctx.ToScreenQuad({r.x, r.y}, {r.x + r.width, r.y + r.height});
    if (!texture_) {
        // Unity draws a RawImage without a texture as a plain white (tinted) rect.
        render::FillQuad(ctx.renderer(), quad, ctx.Tint(color()));
        return;
    }
    // The UV rect is passed as edges, not as origin and size: x 0.25 with width 0.5 gives 0.25 and
    // 0.75.
    ctx.renderer().DrawPicture(*texture_, quad,
                               {uvRect_.x, uvRect_.y, uvRect_.x + uvRect_.width, uvRect_.y + uvRect_.height},
                               ctx.Tint(color()), nearest_ ? render::Filter::Nearest : render::Filter::Linear);
}

} // namespace engine
