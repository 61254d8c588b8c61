#pragma once

#include "engine/core/Screen.hpp"
#include "engine/render/Picture.hpp"
#include "engine/ui/Vector2.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// A region of a picture, with nine-slice borders for sliced images.
class Sprite
{
public:
    /// Loads "UI/Icons/star" as resources/UI/Icons/star.png (cached per path while in use).
    /// Null and a log line when it is missing or damaged.
    [[nodiscard]] static std::shared_ptr<Sprite> Load(std::string_view resourcePath);
    /// A sprite over a whole picture, or a region of it (pixels, origin top left).
    [[nodiscard]] static std::shared_ptr<Sprite> Create(std::shared_ptr<render::Picture> picture);
    [[nodiscard]] static std::shared_ptr<Sprite> Create(std::shared_ptr<render::Picture> picture, Rect region);

    [[nodiscard]] const std::shared_ptr<render::Picture>& picture() const { return picture_; }
    /// The region in the picture, pixels, origin top left.
    [[nodiscard]] Rect rect() const { return rect_; }
    /// Nine-slice borders in pixels: left, bottom, right, top (Unity's order).
    struct Border
    {
        float left = 0, bottom = 0, right = 0, top = 0;
    };
    [[nodiscard]] Border border() const { return border_; }
    void SetBorder(Border border) { border_ = border; }
    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] Vector2 size() const { return {rect_.width, rect_.height}; }

    Sprite(std::shared_ptr<render::Picture> picture, Rect region, std::string name);

private:
    std::shared_ptr<render::Picture> picture_;
    Rect rect_;
    Border border_;
    std::string name_;
};

} // namespace engine
