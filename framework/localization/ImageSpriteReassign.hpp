#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"

#include <memory>
#include <string>

namespace fw {

/// Gives an image the sprite of the current language, when it is created and on ReAssign().
///
/// With `atlasPath` set, the sprite `spriteName` is cut from the sprite atlas at that path;
/// otherwise `spriteName` is the sprite's own resource path. Both are looked up in the current
/// language's folder, then en/, then without a folder.
///
/// A sprite atlas is two resources with the same path: a PNG (UI/Atlas/Hall.png) and a JSON
/// text (UI/Atlas/Hall.json) naming its regions in pixels, origin top left, optionally with
/// nine-slice borders (left, bottom, right, top):
///
///     { "sprites": { "star": [0, 0, 64, 64],
///                    "panel": { "rect": [64, 0, 96, 96], "border": [16, 16, 16, 16] } } }
class ImageSpriteReassign : public engine::Cloneable<ImageSpriteReassign, engine::Behaviour>
{
public:
    std::string atlasPath;
    std::string spriteName;
    bool autoResize = false;
    engine::Handle<engine::Image> image;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

    /// Loads the sprite again and shows it (none clears the image).
    void ReAssign();

    /// The sprite `name` of the atlas at `atlasPath` (language folders first); null and a
    /// log line when the atlas or the name is missing or the atlas is damaged.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> LoadFromAtlas(const std::string& atlasPath,
                                                                       const std::string& name);
    /// The sprite at `path` (language folders first); null and a log line when missing.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path);
};

} // namespace fw
