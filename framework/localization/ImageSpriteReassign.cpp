/*
 * Finds the sprite that suits the current language and puts it on an image. ReAssign ties the
 * parts together: it settles which image to use, loads from an atlas or from a single picture, and
 * hands over the result even when it is null. For an atlas, the JSON index is resolved first and
 * its resolved path then serves for the picture too; the region is read and checked against the
 * picture's size before a sprite is made from it. The two loaders are static and need no
 * component.
 */
#include "framework/localization/ImageSpriteReassign.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "framework/json/Json.hpp"
#include "framework/resources/LResources.hpp"

namespace fw {
namespace {

// Succeeds only for an array of exactly count numbers. On false, out may be partly written: [0, 0,
// 64, "x"] stores three values first, so callers must not use it then.
bool ReadFloats(const JTokenPtr& token, float* out, int count)
{
    auto array = token ? token->GetArray() : nullptr;
    if (!array || array->Count() != count) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const JTokenPtr& v = (*array)[i];
        if (!v->IsNumber()) {
            return false;
        }
        out[i] = v->AsFloat();
    }
    return true;
}

} // namespace

std::shared_ptr<engine::Sprite> ImageSpriteReassign::LoadSprite(const std::string& path)
{
    auto resolved = LResources::ResolvePath(path, engine::AssetType::Picture);
    if (!resolved) {
        engine::Log::Warning("ImageSpriteReassign: no sprite \"" + path + "\"");
        return nullptr;
    }
    return engine::Sprite::Load(*resolved);
}

std::shared_ptr<engine::Sprite> ImageSpriteReassign::LoadFromAtlas(const std::string& atlasPath,
                                                                   const std::string& name)
{
    // The picture and its index come from the same folder, so a language's atlas never
    // pairs with another language's regions.
    auto index = LResources::ResolvePath(atlasPath, engine::AssetType::Text);
    if (!index || !engine::Resources::FindFile(*index, engine::AssetType::Picture)) {
        engine::Log::Warning("ImageSpriteReassign: no sprite atlas \"" + atlasPath + "\"");
        return nullptr;
    }
    auto text = std::dynamic_pointer_cast<engine::TextAsset>(engine::Resources::Load(*index, engine::AssetType::Text));
    JObjectPtr root;
    try {
        // If the resource is not a text asset, root stays null and the case is reported below as a
        // missing "sprites" object.
        root = text ? JObject::Parse(text->text()) : nullptr;
    } catch (const JsonException& e) {
        engine::Log::Error("ImageSpriteReassign: sprite atlas \"" + *index + "\": " + e.what());
        return nullptr;
    }
    auto sprites = root ? root->Item("sprites")->GetObject() : nullptr;
    if (!sprites) {
        engine::Log::Error("ImageSpriteReassign: sprite atlas \"" + *index + "\" has no \"sprites\" object");
        return nullptr;
    }
    if (!sprites->Has(name)) {
        engine::Log::Warning("ImageSpriteReassign: sprite atlas \"" + *index + "\" has no sprite \"" + name + "\"");
        return nullptr;
    }
    const JTokenPtr entry = sprites->Item(name);
    float rect[4] = {};
    float border[4] = {};
    bool hasBorder = false;
    bool ok = false;
    // An entry is either a bare rectangle or an object with "rect" and an optional "border". Any
    // other kind leaves ok false and is rejected below.
    if (entry->IsArray()) {
        ok = ReadFloats(entry, rect, 4);
    } else if (auto object = entry->GetObject()) {
        ok = ReadFloats(object->Item("rect"), rect, 4);
        if (ok && object->Has("border")) {
            hasBorder = true;
            // A malformed border rejects the whole sprite rather than dropping just the border.
            ok = ReadFloats(object->Item("border"), border, 4);
        }
    }
    if (!ok) {
        engine::Log::Error("ImageSpriteReassign: sprite atlas \"" + *index + "\": sprite \"" + name +
                           "\" needs [x, y, width, height] (and a border of 4 numbers)");
        return nullptr;
    }
    auto sheet = engine::Sprite::Load(*index);
    if (!sheet) {
        return nullptr;
    }
    const auto& picture = sheet->picture();
    const float pw = static_cast<float>(picture->width());
    const float ph = static_cast<float>(picture->height());
    // The region may touch the picture's edges but must not be empty. In a picture 160 wide, x 64
    // with width 96 ends at 160 and passes; width 97 fails.
    if (rect[0] < 0 || rect[1] < 0 || rect[2] <= 0 || rect[3] <= 0 || rect[0] + rect[2] > pw ||
        rect[1] + rect[3] > ph) {
        engine::Log::Error("ImageSpriteReassign: sprite atlas \"" + *index + "\": sprite \"" + name +
                           "\" lies outside the picture");
        return nullptr;
    }
    auto sprite = std::make_shared<engine::Sprite>(picture, engine::Rect{rect[0], rect[1], rect[2], rect[3]}, name);
    if (hasBorder) {
        sprite->SetBorder({border[0], border[1], border[2], border[3]});
    }
    return sprite;
}

void ImageSpriteReassign::Awake() { ReAssign(); }

void ImageSpriteReassign::ReAssign()
{
    // An image assigned beforehand is kept. Otherwise the one on this object is looked up and
    // remembered for later calls.
    if (!image.Get()) {
        image = engine::Handle<engine::Image>(gameObject().GetComponent<engine::Image>());
    }
    engine::Image* target = image.Get();
    if (!target) {
        return;
    }
    std::shared_ptr<engine::Sprite> sprite;
    // A set atlasPath decides the source; a failed atlas lookup does not fall back to spriteName
    // as a path. With both empty, sprite stays null.
    if (!atlasPath.empty()) {
        sprite = LoadFromAtlas(atlasPath, spriteName);
    } else if (!spriteName.empty()) {
        sprite = LoadSprite(spriteName);
    }
    target->SetSprite(sprite);
    // Comes after SetSprite so that the image already has the new sprite; without a sprite no
    // resize is requested.
    if (autoResize && sprite) {
        target->SetNativeSize();
    }
}

// ReAssign looks for an image only when the handle is empty, so a copied handle has to go through
// the map here to follow the clone.
void ImageSpriteReassign::RemapReferences(const engine::CloneMap& map) { image = map.Map(image); }

} // namespace fw
