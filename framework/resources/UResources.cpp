/*
 * Gives static access to the one shared loader, so callers need no reference to it. Arguments go
 * through unchanged and results come back as the loader gives them, with no state kept here.
 * Because the instance is looked up on each call and made when absent, even a query such as
 * ReqFile can be what creates the loader and its hidden object.
 */
#include "framework/resources/UResources.hpp"

namespace fw {

std::optional<ResManager::FileRecord> UResources::ReqFile(const std::string& path)
{
    return ResManager::Ins().ReqFile(path);
}

std::shared_ptr<engine::Asset> UResources::Load(const std::string& path)
{
    // AssetType::Any fills in for the type the caller left out; the template in the header passes
    // a T's own kAssetType instead.
    return ResManager::Ins().Load(path, engine::AssetType::Any);
}

std::shared_ptr<engine::Asset> UResources::Load(const std::string& path, engine::AssetType type)
{
    return ResManager::Ins().Load(path, type);
}

void UResources::LoadAsync(const std::string& path, ResManager::AssetCallback onDone)
{
    ResManager::Ins().LoadAsync(path, engine::AssetType::Any, std::move(onDone));
}

void UResources::LoadAsync(const std::string& path, engine::AssetType type, ResManager::AssetCallback onDone)
{
    ResManager::Ins().LoadAsync(path, type, std::move(onDone));
}

std::shared_ptr<Fetch> UResources::LoadStreamingAsset(const std::string& path)
{
    return ResManager::Ins().LoadStreamingAsset(path);
}

void UResources::LoadStreamingAssetAsync(const std::string& path, ResManager::FetchCallback onDone)
{
    ResManager::Ins().LoadStreamingAssetAsync(path, std::move(onDone));
}

std::shared_ptr<Fetch> UResources::LoadAsset(const std::string& dir, const std::string& url)
{
    return ResManager::Ins().LoadAsset(dir, url);
}

void UResources::LoadAssetAsync(const std::string& dir, const std::string& url, ResManager::FetchCallback onDone)
{
    ResManager::Ins().LoadAssetAsync(dir, url, std::move(onDone));
}

// The cache file is named from dir and a hash of url, so saving, loading and removing one picture
// need the same pair.
bool UResources::SaveAsset(const std::string& dir, const std::string& url, const Fetch& fetch)
{
    return ResManager::Ins().SaveAsset(dir, url, fetch);
}

bool UResources::RemoveAsset(const std::string& dir, const std::string& url)
{
    return ResManager::Ins().RemoveAsset(dir, url);
}

bool UResources::ReqScene(const std::string& name) { return ResManager::Ins().ReqScene(name); }

void UResources::ReqSceneAsync(const std::string& name, ResManager::SceneCallback onDone)
{
    ResManager::Ins().ReqSceneAsync(name, std::move(onDone));
}

} // namespace fw
