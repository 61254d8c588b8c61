#pragma once

#include "framework/resources/ResManager.hpp"

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

namespace fw {

/// The asset type a typed load asks for: `T::kAssetType` when T declares one, else Any.
template <typename T>
[[nodiscard]] constexpr engine::AssetType AssetTypeOf()
{
    if constexpr (requires { T::kAssetType; }) {
        return T::kAssetType;
    } else {
        return engine::AssetType::Any;
    }
}

/// A found asset as a T; a found asset of another class is a cast error.
template <typename T>
std::shared_ptr<T> CastAsset(const std::shared_ptr<engine::Asset>& asset)
{
    if (!asset) {
        return nullptr;
    }
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (!typed) {
        throw std::bad_cast();
    }
    return typed;
}

/// Resource loading by path: patch folder first, then the built-in store.
/// Every call forwards to ResManager::Ins().
class UResources
{
public:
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

    static std::shared_ptr<Fetch> LoadAsset(const std::string& dir, const std::string& url);
    static void LoadAssetAsync(const std::string& dir, const std::string& url, ResManager::FetchCallback onDone);
    static bool SaveAsset(const std::string& dir, const std::string& url, const Fetch& fetch);
    static bool RemoveAsset(const std::string& dir, const std::string& url);

    static bool ReqScene(const std::string& name);
    static void ReqSceneAsync(const std::string& name, ResManager::SceneCallback onDone);
};

} // namespace fw
