/*
 * Builds sprites, each a shared picture plus a pixel region, from a resource path or from a
 * picture already in memory. Load looks in a per-runtime cache first, then reads the file and
 * records the new sprite. Create leaves the cache alone, so its sprites are never found by path.
 */
#include "engine/ui/Sprite.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

#include <map>

namespace engine {

Sprite::Sprite(std::shared_ptr<render::Picture> picture, Rect region, std::string name)
    : picture_(std::move(picture))
    , rect_(region)
    , name_(std::move(name))
{
}

namespace {

// Screens share icons: one decoded picture per path while any sprite uses it, per runtime (a
// runtime may have a resource folder of its own).
struct SpriteCache
{
    // Weak pointers let a sprite die with its last user; less<> lets find take a string_view
    // without building a string.
    std::map<std::string, std::weak_ptr<Sprite>, std::less<>> map;
};

} // namespace

std::shared_ptr<Sprite> Sprite::Load(std::string_view resourcePath)
{
    // Without a runtime (the tools) nothing is shared.
    auto* cache = Runtime::Exists() ? &Runtime::Current().Get<SpriteCache>().map : nullptr;
    if (cache) {
        if (auto it = cache->find(resourcePath); it != cache->end()) {
            // An expired entry falls through to a fresh load, which overwrites it below.
            if (auto alive = it->second.lock()) {
                return alive;
            }
        }
    }
    std::filesystem::path file = Application::ResourcesPath() / (std::string(resourcePath) + ".png");
    // With an error code, a failed file query yields false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Warning("Sprite: no picture \"" + std::string(resourcePath) + "\" (" + file.string() + ")");
        return nullptr;
    }
    auto picture = render::Picture::Load(file);
    if (!picture) {
        return nullptr;
    }
    // Read the size before the move below empties picture.
    Rect region{0, 0, static_cast<float>(picture->width()), static_cast<float>(picture->height())};
    auto sprite = std::make_shared<Sprite>(std::move(picture), region, std::string(resourcePath));
    // Only successes are stored, so a missing file is looked up again on each call.
    if (cache) {
        (*cache)[std::string(resourcePath)] = sprite;
    }
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<render::Picture> picture)
{
    if (!picture) {
        return nullptr;
    }
    Rect region{0, 0, static_cast<float>(picture->width()), static_cast<float>(picture->height())};
    return std::make_shared<Sprite>(std::move(picture), region, "");
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<render::Picture> picture, Rect region)
{
    // Either Create passes null through as null, so its sprites always hold a picture.
    if (!picture) {
        return nullptr;
    }
    return std::make_shared<Sprite>(std::move(picture), region, "");
}

} // namespace engine
