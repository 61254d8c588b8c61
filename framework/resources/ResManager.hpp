#pragma once

#include "engine/core/AssetArchive.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Resources.hpp"
#include "framework/resources/Fetch.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace engine {
class HttpClient;
}

namespace fw {

/// The one loader behind UResources and LResources: patch folder first, then the
/// built-in store; packaged raw files by file URL; a small on-disk picture cache.
/// Lives on a hidden object "ResManager(AUTO)" that survives scene loads, made on first use.
class ResManager : public engine::Behaviour
{
public:
    static constexpr const char* DOWNLOAD_DIR_NAME = "/Update/";
    /// Stands for "/" in the file names of the patch folder.
    static constexpr const char* DIR_SPLIT = "_!_";
    static constexpr const char* AUTO_OBJECT_NAME = "ResManager(AUTO)";

    /// A file found in the patch folder.
    struct FileRecord
    {
        std::string name;     // bare file name, e.g. "Audio_!_button"
        std::string fullPath; // absolute path
    };

    using AssetCallback = std::function<void(std::shared_ptr<engine::Asset>)>;
    using SceneCallback = std::function<void(bool)>;
    using FetchCallback = std::function<void(std::shared_ptr<Fetch>)>;
    using AssetQueue = std::deque<AssetCallback>;
    using SceneQueue = std::deque<SceneCallback>;

    ~ResManager() override;

    /// The single instance, created (with its hidden object) when there is none.
    static ResManager& Ins();
    /// The single instance or null; never creates one.
    [[nodiscard]] static ResManager* Instance();

    /// The data folder followed by "/Update/".
    [[nodiscard]] static std::string FullDownloadDir();

    std::map<std::string, FileRecord> DownloadedFiles;
    std::map<std::string, std::shared_ptr<engine::Asset>> CachedObjects;
    std::map<std::string, std::shared_ptr<engine::AssetArchive>> CachedSceneBundles;
    // Queues are shared with the load in flight, so a re-scan that empties the
    // map does not lose the callbacks of loads already started.
    std::map<std::string, std::shared_ptr<AssetQueue>> AsyncLoadingQueue;
    std::map<std::string, std::shared_ptr<SceneQueue>> AsyncLoadingSceneQueue;

    /// Clears every map and re-reads the patch folder (creating it when missing).
    void ReadDownloadDir();
    [[nodiscard]] std::optional<FileRecord> ReqFile(const std::string& path) const;

    std::shared_ptr<engine::Asset> Load(const std::string& path, engine::AssetType type);
    void LoadAsync(const std::string& path, engine::AssetType type, AssetCallback onDone);

    [[nodiscard]] std::string GetUpdatedStreamingAssetPath(const std::string& path) const;
    std::shared_ptr<Fetch> LoadStreamingAsset(const std::string& path);
    void LoadStreamingAssetAsync(const std::string& path, FetchCallback onDone);

    /// The picture cache file of `url`: `dir` followed by the signed decimal hash.
    [[nodiscard]] static std::string CacheFilePath(const std::string& dir, const std::string& url);
    /// FNV-1a (32 bit) of the UTF-8 text, read as a signed number: stable across runs.
    [[nodiscard]] static std::int32_t StableHash(std::string_view text);
    std::shared_ptr<Fetch> LoadAsset(const std::string& dir, const std::string& url);
    void LoadAssetAsync(const std::string& dir, const std::string& url, FetchCallback onDone);
    bool SaveAsset(const std::string& dir, const std::string& url, const Fetch& fetch);
    bool RemoveAsset(const std::string& dir, const std::string& url);

    bool ReqScene(const std::string& name);
    void ReqSceneAsync(const std::string& name, SceneCallback onDone);

    /// The patch file name of a resource path: every "/" becomes "_!_".
    [[nodiscard]] static std::string PatchKey(const std::string& path);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::AssetArchive> OpenPatch(const FileRecord& record,
                                                    std::optional<std::vector<std::byte>> bytes);
    std::shared_ptr<Fetch> StartFetch(const std::string& url, bool wait, FetchCallback onDone);
    void OnSceneLoaded();
    void Unregister();

    bool registered_ = false;
    int sceneListener_ = 0;
    int pumpSystem_ = 0;
    std::unique_ptr<engine::HttpClient> http_;
    std::set<std::string> warnedDamaged_;
    std::set<std::string> warnedUnusable_;
    // The built-in asset at `path`, for a patch file that gave none (said once per file).
    std::shared_ptr<engine::Asset> BuiltInInstead(const FileRecord& record, const std::string& path,
                                                  engine::AssetType type);
};

} // namespace fw
