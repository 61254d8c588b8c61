#pragma once

#include "engine/core/Resources.hpp"
#include "engine/render/Picture.hpp"

#include <memory>
#include <string>

namespace engine::render {

/// A decoded picture as a loaded asset (what a picture fetch or load by path gives).
class PictureAsset final : public Asset
{
public:
    PictureAsset(std::string name, std::shared_ptr<Picture> picture) : Asset(std::move(name)), picture_(std::move(picture))
    {
    }

    [[nodiscard]] const std::shared_ptr<Picture>& picture() const { return picture_; }

    /// Makes Resources decode picture bytes (png, jpg) into PictureAssets; calling it again does nothing.
    static void RegisterLoader();

private:
    std::shared_ptr<Picture> picture_;
};

} // namespace engine::render
