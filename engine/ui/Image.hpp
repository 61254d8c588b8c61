#pragma once

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Sprite.hpp"

#include <memory>

namespace engine {

/// A sprite or a plain shape, tinted by the colour. Without a sprite it draws a solid
/// rectangle; Rounded draws a procedural rounded rectangle (filled, or an outline) with
/// anti-aliased edges, so buttons, cells and cards look finished without sprite files.
class Image : public Cloneable<Image, Graphic>
{
public:
    enum class Type { Simple, Sliced, Filled, Rounded };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    [[nodiscard]] const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    [[nodiscard]] Type type() const { return type_; }
    void SetType(Type type);
    [[nodiscard]] bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value);

    [[nodiscard]] FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    [[nodiscard]] float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount); // clamped to 0..1
    [[nodiscard]] FillOrigin fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin);
    [[nodiscard]] bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool value);

    /// Rounded type: corner radius in canvas units (clamped to half the short side).
    [[nodiscard]] float cornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius);
    /// Rounded type: 0 fills; above 0 draws only an outline this wide (canvas units).
    [[nodiscard]] float outlineWidth() const { return outlineWidth_; }
    void SetOutlineWidth(float width);
    /// Convenience: Rounded type with this radius (and outline width).
    void SetRounded(float radius, float outline = 0);

    /// Sizes the rect to the sprite's pixel size.
    void SetNativeSize();

    void Draw(UiDrawContext& ctx) const override;

private:
    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1;
    FillOrigin fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float cornerRadius_ = 0;
    float outlineWidth_ = 0;
};

} // namespace engine
