#pragma once

#include "framework/resources/UResources.hpp"

#include <string>

namespace fw {

/// Language-aware resource loading: the current language's folder first, then
/// (for synchronous loads and ReqFile) the English folder, then the plain path.
///
/// The language prefix is kept here, not in framework/localization, so that
/// resources need nothing from localization: Localization sets it whenever the
/// language changes (localization builds on resources, never the other way).
class LResources
{
public:
    /// The folder of LanguageEnum::en.
    static constexpr const char* EnglishPath = "en/";

    /// The current language's folder prefix ("fr/"), empty for no language.
    [[nodiscard]] static const std::string& CurrentPath();
    static void SetCurrentPath(std::string prefix);
    [[nodiscard]] static std::string ConvertAssetPath(const std::string& path);

    /// The store path ("fr/UI/Atlas/Hall") a synchronous Load of `path` as `type` would read
    /// from the built-in store, trying the same folders in the same order; nullopt when no
    /// folder holds it. For readers that take a path, not an asset (sprites, fonts); the
    /// patch folder is not consulted.
    [[nodiscard]] static std::optional<std::string> ResolvePath(const std::string& path, engine::AssetType type);

    [[nodiscard]] static std::optional<ResManager::FileRecord> ReqFile(const std::string& path);

    static std::shared_ptr<engine::Asset> Load(const std::string& path);
    static std::shared_ptr<engine::Asset> Load(const std::string& path, engine::AssetType type);
    template <typename T>
    static std::shared_ptr<T> Load(const std::string& path)
    {
        return CastAsset<T>(Load(path, AssetTypeOf<T>()));
    }

    static void LoadAsync(const std::string& path, ResManager::AssetCallback onDone);
    static void LoadAsync(const std::string& path, engine::AssetType type, ResManager::AssetCallback onDone);
    template <typename T>
    static void LoadAsync(const std::string& path, std::function<void(std::shared_ptr<T>)> onDone)
    {
        LoadAsync(path, AssetTypeOf<T>(), [onDone = std::move(onDone)](std::shared_ptr<engine::Asset> asset) {
            auto typed = CastAsset<T>(asset);
            if (onDone) {
                onDone(std::move(typed));
            }
        });
    }

    static std::shared_ptr<Fetch> LoadStreamingAsset(const std::string& path);
    static void LoadStreamingAssetAsync(const std::string& path, ResManager::FetchCallback onDone);
};

} // namespace fw
