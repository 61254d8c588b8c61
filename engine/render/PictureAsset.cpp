/*
 * Teaches the resource system to turn picture bytes into assets by registering a loader that
 * decodes them and wraps the result.
 */
#include "engine/render/PictureAsset.hpp"

namespace engine::render {

void PictureAsset::RegisterLoader()
{
    Resources::RegisterLoader(AssetType::Picture,
                              [](std::span<const std::byte> bytes, const std::string& name) -> std::shared_ptr<Asset> {
                                  auto picture = Picture::Decode(bytes, name);
                                  // Passing the null on keeps a failed decode from becoming an
                                  // asset with no picture inside.
                                  if (!picture) {
                                      return nullptr;
                                  }
                                  return std::make_shared<PictureAsset>(name, std::move(picture));
                              });
}

} // namespace engine::render
