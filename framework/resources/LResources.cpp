/*
 * Tries a resource path under the current language prefix before falling back to less specific
 * places. Synchronous loads, ReqFile and ResolvePath go through the English folder and then the
 * plain path; asynchronous and streaming loads go straight to the plain path. The work itself is
 * done by UResources, and a null asset, an empty record or a fetch error triggers the next
 * attempt.
 */
#include "framework/resources/LResources.hpp"

#include "engine/core/Resources.hpp"

namespace fw {
namespace {

// One prefix for the whole process, not one per runtime; the local static exists from the first
// call on, whatever the order of static initialization.
std::string& Prefix()
{
    static std::string prefix;
    return prefix;
}

} // namespace

// The reference follows later SetCurrentPath calls, so copy the string to keep an old prefix.
const std::string& LResources::CurrentPath() { return Prefix(); }

void LResources::SetCurrentPath(std::string prefix) { Prefix() = std::move(prefix); }

// Plain joining, so the prefix must bring its own slash: "fr/" and "UI/Hall" give "fr/UI/Hall".
std::string LResources::ConvertAssetPath(const std::string& path) { return CurrentPath() + path; }

std::optional<std::string> LResources::ResolvePath(const std::string& path, engine::AssetType type)
{
    // With no language set, the first and last candidates are the same path.
    for (const std::string& candidate : {ConvertAssetPath(path), EnglishPath + path, path}) {
        if (engine::Resources::FindFile(candidate, type)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<ResManager::FileRecord> LResources::ReqFile(const std::string& path)
{
    if (auto file = UResources::ReqFile(ConvertAssetPath(path))) {
        return file;
    }
    if (auto file = UResources::ReqFile(EnglishPath + path)) {
        return file;
    }
    return UResources::ReqFile(path);
}

std::shared_ptr<engine::Asset> LResources::Load(const std::string& path)
{
    return Load(path, engine::AssetType::Any);
}

std::shared_ptr<engine::Asset> LResources::Load(const std::string& path, engine::AssetType type)
{
    if (auto asset = UResources::Load(ConvertAssetPath(path), type)) {
        return asset;
    }
    if (auto asset = UResources::Load(EnglishPath + path, type)) {
        return asset;
    }
    return UResources::Load(path, type);
}

void LResources::LoadAsync(const std::string& path, ResManager::AssetCallback onDone)
{
    LoadAsync(path, engine::AssetType::Any, std::move(onDone));
}

void LResources::LoadAsync(const std::string& path, engine::AssetType type, ResManager::AssetCallback onDone)
{
    // No English step here: the asynchronous form goes straight to the plain path.
    UResources::LoadAsync(ConvertAssetPath(path), type,
                          [path, type, onDone = std::move(onDone)](std::shared_ptr<engine::Asset> asset) mutable {
                              if (asset) {
                                  if (onDone) {
                                      onDone(std::move(asset));
                                  }
                                  return;
                              }
                              // Starts after the first attempt has come back empty. The callback
                              // is moved on, which is why the lambda is mutable, and it is called
                              // for just one of the two attempts.
                              UResources::LoadAsync(path, type, std::move(onDone));
                          });
}

std::shared_ptr<Fetch> LResources::LoadStreamingAsset(const std::string& path)
{
    auto fetch = UResources::LoadStreamingAsset(ConvertAssetPath(path));
    // The error is read right after the call, so the fetch must have ended by then.
    if (!fetch->error().empty()) {
        return UResources::LoadStreamingAsset(path);
    }
    return fetch;
}

void LResources::LoadStreamingAssetAsync(const std::string& path, ResManager::FetchCallback onDone)
{
    UResources::LoadStreamingAssetAsync(
        ConvertAssetPath(path), [path, onDone = std::move(onDone)](std::shared_ptr<Fetch> fetch) mutable {
            // The failed first fetch is dropped; the caller sees the second one, with its own URL
            // and error.
            if (!fetch->error().empty()) {
                UResources::LoadStreamingAssetAsync(path, std::move(onDone));
                return;
            }
            if (onDone) {
                onDone(std::move(fetch));
            }
        });
}

} // namespace fw
