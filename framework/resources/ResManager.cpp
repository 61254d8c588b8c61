/*
 * Serves assets, scenes and raw files, preferring files from the patch folder to built-in ones.
 * Awake claims the runtime's instance slot and lists the folder; loads look in that list, open the
 * matching archive and fall back to the engine's resources. Patch assets and scene archives stay
 * cached until a frame after a scene load. Asynchronous requests for the same name share one queue
 * while it is pending. Delayed work holds a Handle to the manager, because the manager may be gone
 * when it runs. Streaming files and remote pictures all go through StartFetch.
 */
#include "framework/resources/ResManager.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/net/HttpClient.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fw {
namespace {

// Does not own the manager: Awake fills the pointer in and Unregister clears it.
struct ManagerSlot
{
    ResManager* instance = nullptr;
};

// Gives a reference to the pointer so that callers can assign it. It needs a current runtime,
// which is why Instance checks for one first.
ResManager*& InstanceRef() { return engine::Runtime::Current().Get<ManagerSlot>().instance; }

// "UI/Atlas/Hall" gives "Hall", the name the asset is asked for inside its archive; a path without
// a slash is returned whole.
std::string LastComponent(const std::string& path)
{
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Answers the waiting callbacks in the order they were added, all with the same value, and leaves
// the queue empty.
template <typename Queue, typename Value>
void Flush(Queue& queue, const Value& value, const char* what)
{
    while (!queue.empty()) {
        // Taken off the queue before the call, so a callback that adds to the queue does not
        // disturb the one running, and the addition is served by this same loop.
        auto callback = std::move(queue.front());
        queue.pop_front();
        if (!callback) {
            continue;
        }
        // One failing caller must not cost the others their answer.
        try {
            callback(value);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("ResManager: a ") + what + " callback failed: " + e.what());
        }
    }
}

} // namespace

ResManager::~ResManager() { Unregister(); }

// Returns the registered manager or creates one on an object that survives scene changes. Use
// Instance instead where creating one is unwanted, such as during shutdown.
ResManager& ResManager::Ins()
{
    if (InstanceRef()) {
        return *InstanceRef();
    }
    auto& object = engine::GameObject::Create(AUTO_OBJECT_NAME);
    engine::GameObject::DontDestroyOnLoad(object);
    auto& manager = object.AddComponent<ResManager>();
    if (!manager.registered_) {
        // Awake only runs on an active object in a scene; set up by hand otherwise.
        manager.Awake();
    }
    return manager;
}

ResManager* ResManager::Instance() { return engine::Runtime::Exists() ? InstanceRef() : nullptr; }

// Joined as strings with no separator added, so the slash has to come from one of the two parts.
std::string ResManager::FullDownloadDir()
{
    return engine::Application::PersistentDataPath().string() + DOWNLOAD_DIR_NAME;
}

// The patch folder is flat: ReadDownloadDir lists just its direct files. A resource path is
// therefore folded into one file name, with DIR_SPLIT in place of each slash.
std::string ResManager::PatchKey(const std::string& path)
{
    std::string key;
    key.reserve(path.size());
    for (char c : path) {
        if (c == '/') {
            key += DIR_SPLIT;
        } else {
            key += c;
        }
    }
    return key;
}

void ResManager::Awake()
{
    // Ins may call Awake by hand, so a later engine call must not register the listener twice.
    if (registered_) {
        return;
    }
    // The extra instance stays unregistered, so its own Unregister returns early and leaves the
    // slot to the first one.
    if (InstanceRef() && InstanceRef() != this) {
        engine::Log::Warning("ResManager: a second instance is ignored");
        return;
    }
    InstanceRef() = this;
    registered_ = true;
    ReadDownloadDir();
    if (engine::Runtime::Exists()) {
        engine::Handle<ResManager> self(this);
        sceneListener_ = engine::Runtime::Current().Scenes().AddLoadedListener([self](engine::Scene&) {
            if (self) {
                self->OnSceneLoaded();
            }
        });
    }
}

void ResManager::OnDestroy() { Unregister(); }

// Reached from both OnDestroy and the destructor; registered_ makes the second call do nothing.
void ResManager::Unregister()
{
    if (!registered_) {
        return;
    }
    registered_ = false;
    // Cleared just when the slot still points here, so another manager's entry is not wiped.
    if (InstanceRef() == this) {
        InstanceRef() = nullptr;
    }
    if (engine::Runtime::Exists()) {
        auto& runtime = engine::Runtime::Current();
        if (sceneListener_) {
            runtime.Scenes().RemoveLoadedListener(sceneListener_);
        }
        if (pumpSystem_) {
            runtime.RemoveSystem(pumpSystem_);
        }
    }
    // Zero stands for "not registered" in the checks above.
    sceneListener_ = 0;
    pumpSystem_ = 0;
    http_.reset();
}

void ResManager::OnSceneLoaded()
{
    // Archives hold nothing open here, so "closing" them is dropping the
    // references; the assets already loaded stay alive in the cache until the
    // next frame, so objects built during the load still find them.
    engine::Handle<ResManager> self(this);
    engine::Resources::RunOnLaterFrame([self] {
        if (self) {
            self->CachedObjects.clear();
            self->CachedSceneBundles.clear();
        }
    });
}

// Rebuilds the patch list and drops everything derived from the old one, including the record of
// warnings already given, so a file that is still bad is reported again.
void ResManager::ReadDownloadDir()
{
    DownloadedFiles.clear();
    CachedObjects.clear();
    CachedSceneBundles.clear();
    // Loads under way keep their own shared pointer to their queue, so callers already waiting
    // still get an answer. A new request for the same path starts a fresh load.
    AsyncLoadingQueue.clear();
    AsyncLoadingSceneQueue.clear();
    warnedDamaged_.clear();
    warnedUnusable_.clear();

    const std::filesystem::path dir = FullDownloadDir();
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) {
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            // Kept apart from ec, so an entry that cannot be examined is skipped without being
            // reported as a folder error.
            std::error_code fileEc;
            if (entry.is_regular_file(fileEc)) {
                auto name = entry.path().filename().string();
                // The key is the full file name with any extension, so lookups must match that
                // exactly.
                DownloadedFiles[name] = FileRecord{name, entry.path().string()};
            }
        }
        if (ec) {
            engine::Log::Warning("ResManager: cannot read the patch folder " + dir.string() + ": " + ec.message());
        }
        return;
    }
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        engine::Log::Warning("ResManager: cannot create the patch folder " + dir.string() + ": " + ec.message());
    }
}

// Matches the name as given, without PatchKey, and does not check that the file still exists on
// disk.
std::optional<ResManager::FileRecord> ResManager::ReqFile(const std::string& path) const
{
    if (auto it = DownloadedFiles.find(path); it != DownloadedFiles.end()) {
        return it->second;
    }
    return std::nullopt;
}

// Opens a patch archive from bytes already read, or reads the file when given none. An
// asynchronous load whose early read failed passes none too, so the file gets a second try here.
// Returns null on failure.
std::shared_ptr<engine::AssetArchive> ResManager::OpenPatch(const FileRecord& record,
                                                            std::optional<std::vector<std::byte>> bytes)
{
    if (!bytes) {
        bytes = engine::Resources::ReadFile(record.fullPath);
    }
    // This reason stands when there are no bytes; otherwise Open is given the string to fill in.
    std::string why = "cannot be read";
    std::shared_ptr<engine::AssetArchive> archive;
    if (bytes) {
        archive = engine::AssetArchive::Open(*bytes, &why);
    }
    // insert reports true the first time a name goes in, so each damaged file is logged once until
    // the folder is read again.
    if (!archive && warnedDamaged_.insert(record.name).second) {
        engine::Log::Warning("ResManager: patch file " + record.name + " is damaged (" + why + "); it is ignored");
    }
    return archive;
}

// Looks in the cache, then the patch list, then the built-in store. A patch that fails at any step
// leads to the built-in resource, so null means that neither source gave an asset.
std::shared_ptr<engine::Asset> ResManager::Load(const std::string& path, engine::AssetType type)
{
    if (auto it = CachedObjects.find(path); it != CachedObjects.end()) {
        return it->second;
    }
    auto file = DownloadedFiles.find(PatchKey(path));
    if (file == DownloadedFiles.end()) {
        return engine::Resources::Load(path, type);
    }
    std::shared_ptr<engine::Asset> asset;
    if (auto archive = OpenPatch(file->second, std::nullopt)) {
        engine::Resources::LoadingScope scope(path);
        asset = archive->Load(LastComponent(path), type);
    }
    if (!asset) {
        return BuiltInInstead(file->second, path, type);
    }
    // Just patch assets are kept here; built-in ones are returned without an entry in this cache.
    CachedObjects[path] = asset;
    return asset;
}

std::shared_ptr<engine::Asset> ResManager::BuiltInInstead(const FileRecord& record, const std::string& path,
                                                          engine::AssetType type)
{
    // A patch that does not load, or does not build what was asked, must not take the
    // screen (or sound, or text) away: the built-in one stands in, and the patch is named once.
    if (!warnedDamaged_.contains(record.name) && warnedUnusable_.insert(record.name).second) {
        engine::Log::Warning("ResManager: patch file " + record.name + " gives no usable " + path +
                             "; the built-in resource is used");
    }
    return engine::Resources::Load(path, type);
}

// A cached asset is delivered before this call returns, while a patch load answers on a later
// frame. Callers must be ready for both.
void ResManager::LoadAsync(const std::string& path, engine::AssetType type, AssetCallback onDone)
{
    if (auto it = CachedObjects.find(path); it != CachedObjects.end()) {
        if (onDone) {
            onDone(it->second);
        }
        return;
    }
    // A load for this path is already pending, so the callback joins its queue and no second load
    // starts.
    if (auto it = AsyncLoadingQueue.find(path); it != AsyncLoadingQueue.end()) {
        it->second->push_back(std::move(onDone));
        return;
    }
    // Shared by the map and the finish callback, so the queue outlives both a cleared map and a
    // destroyed manager.
    auto queue = std::make_shared<AssetQueue>();
    queue->push_back(std::move(onDone));
    AsyncLoadingQueue[path] = queue;

    engine::Handle<ResManager> self(this);
    auto finish = [self, path, queue](std::shared_ptr<engine::Asset> asset) {
        // Off the map first: a callback that asks again starts a fresh load.
        if (self) {
            // The map may have been cleared and refilled since, so the entry is erased just when
            // it is still this load's queue.
            if (auto it = self->AsyncLoadingQueue.find(path); it != self->AsyncLoadingQueue.end() && it->second == queue) {
                self->AsyncLoadingQueue.erase(it);
            }
        }
        Flush(*queue, asset, "load");
    };

    auto file = DownloadedFiles.find(PatchKey(path));
    if (file == DownloadedFiles.end()) {
        engine::Resources::LoadAsync(path, type, std::move(finish));
        return;
    }
    // A copy, because ReadDownloadDir may empty DownloadedFiles before the later frame runs.
    FileRecord record = file->second;
    // The file is read now; opening the archive and building the asset wait for the later frame.
    auto bytes = engine::Resources::ReadFile(record.fullPath);
    engine::Resources::RunOnLaterFrame([self, record, bytes = std::move(bytes), path, type, finish]() mutable {
        std::shared_ptr<engine::Asset> asset;
        if (self) {
            if (auto archive = self->OpenPatch(record, std::move(bytes))) {
                engine::Resources::LoadingScope scope(path);
                asset = archive->Load(LastComponent(path), type);
            }
            if (!asset) {
                asset = self->BuiltInInstead(record, path, type);
            } else if (!self->CachedObjects.contains(path)) {
                self->CachedObjects[path] = asset;
            }
        }
        // Runs even when the manager is gone, so waiting callers get a null asset and are not left
        // without an answer.
        finish(asset);
    });
}

std::string ResManager::GetUpdatedStreamingAssetPath(const std::string& path) const
{
    // Drops folders and the last extension: "Video/intro.mp4" is looked up as "intro", so the
    // patch file must have exactly that name.
    auto bare = std::filesystem::path(path).stem().string();
    if (auto it = DownloadedFiles.find(bare); it != DownloadedFiles.end()) {
        return "file://" + it->second.fullPath;
    }
    auto combined = (engine::Application::StreamingAssetsPath() / path).string();
    if (combined.find("://") != std::string::npos) {
        return combined;
    }
    return "file://" + combined;
}

// Starts one read and returns its Fetch. With wait set, a file read has ended on return, and an
// HTTP read is pumped on the calling thread until it ends. Without wait, onDone reports the end. A
// waiting file read does not call onDone, so callers that wait use the returned Fetch.
std::shared_ptr<Fetch> ResManager::StartFetch(const std::string& url, bool wait, FetchCallback onDone)
{
    auto fetch = std::make_shared<Fetch>(url);
    if (Fetch::IsHttpUrl(url)) {
        // The client and its per-frame pump are made on the first web request, so a session that
        // reads just files has neither.
        if (!http_) {
            http_ = std::make_unique<engine::HttpClient>();
            if (engine::Runtime::Exists()) {
                engine::Handle<ResManager> self(this);
                pumpSystem_ = engine::Runtime::Current().AddSystem(engine::FrameSystem::HttpTransfers, [self] {
                    if (self && self->http_) {
                        self->http_->Pump();
                    }
                });
            }
        }
        http_->Get(url, engine::HttpClient::kDefaultTimeout,
                   [fetch, onDone = std::move(onDone)](const engine::HttpResult& result) {
                       if (result.ok) {
                           const auto* begin = reinterpret_cast<const std::byte*>(result.body.data());
                           // Copies the body, so the Fetch owns its bytes once the HTTP result is
                           // gone.
                           fetch->Succeed(std::vector<std::byte>(begin, begin + result.body.size()));
                       } else {
                           fetch->Fail(result.error);
                       }
                       if (onDone) {
                           onDone(fetch);
                       }
                   });
        // The blocking form: the caller asked to wait for the answer on this thread.
        while (wait && !fetch->isDone() && http_) {
            http_->Pump();
            // Checked again after pumping, so a finished transfer does not cost one more sleep.
            if (!fetch->isDone()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        return fetch;
    }
    auto read = [fetch] {
        if (Fetch::IsFileUrl(fetch->url())) {
            fetch->ReadFileUrl();
        } else {
            fetch->Fail("unsupported URL: " + fetch->url());
        }
    };
    if (wait) {
        read();
        return fetch;
    }
    // Reading is put off as well as the callback, so the caller has the returned Fetch before
    // onDone runs.
    engine::Resources::RunOnLaterFrame([fetch, read, onDone = std::move(onDone)] {
        read();
        if (onDone) {
            onDone(fetch);
        }
    });
    return fetch;
}

std::shared_ptr<Fetch> ResManager::LoadStreamingAsset(const std::string& path)
{
    if (!engine::Resources::IsSafePath(path)) {
        auto fetch = std::make_shared<Fetch>(path);
        // The refusal comes back as an ended Fetch with an error, so callers handle it like a
        // failed read.
        fetch->Fail("invalid streaming asset path: " + path);
        return fetch;
    }
    return StartFetch(GetUpdatedStreamingAssetPath(path), true, nullptr);
}

void ResManager::LoadStreamingAssetAsync(const std::string& path, FetchCallback onDone)
{
    if (!engine::Resources::IsSafePath(path)) {
        auto fetch = std::make_shared<Fetch>(path);
        fetch->Fail("invalid streaming asset path: " + path);
        // Delivered on a later frame, like a file read, so onDone does not run inside this call.
        engine::Resources::RunOnLaterFrame([fetch, onDone = std::move(onDone)] {
            if (onDone) {
                onDone(fetch);
            }
        });
        return;
    }
    StartFetch(GetUpdatedStreamingAssetPath(path), false, std::move(onDone));
}

// 32-bit FNV-1a, reinterpreted as signed. "a" hashes to 3826002220, which becomes -468965076.
// Cached picture files are named by this number, so a change to the function would leave files
// already saved unfound.
std::int32_t ResManager::StableHash(std::string_view text)
{
    std::uint32_t hash = 2166136261u;
    for (char c : text) {
        // The cast keeps bytes above 127 from being sign-extended, so the result is the same
        // whether char is signed or not.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

// dir must end in a slash, as nothing is added: "pics/" with the URL "a" gives "pics/-468965076".
std::string ResManager::CacheFilePath(const std::string& dir, const std::string& url)
{
    return dir + std::to_string(StableHash(url));
}

namespace {
// Remote pictures come from back-end answers: only web addresses are fetched, so
// an answer cannot make the game read a local file.
std::shared_ptr<Fetch> RefusedUrl(const std::string& url)
{
    auto fetch = std::make_shared<Fetch>(url);
    fetch->Fail("not a web address: " + url);
    return fetch;
}
} // namespace

// Reads the saved copy when there is one, otherwise the web, and blocks until the read ends. It
// does not save what it downloads; that takes a call to SaveAsset.
std::shared_ptr<Fetch> ResManager::LoadAsset(const std::string& dir, const std::string& url)
{
    auto cached = CacheFilePath(dir, url);
    std::error_code ec;
    if (std::filesystem::is_regular_file(cached, ec)) {
        return StartFetch("file:///" + cached, true, nullptr);
    }
    if (!Fetch::IsHttpUrl(url)) {
        return RefusedUrl(url);
    }
    return StartFetch(url, true, nullptr);
}

void ResManager::LoadAssetAsync(const std::string& dir, const std::string& url, FetchCallback onDone)
{
    auto cached = CacheFilePath(dir, url);
    std::error_code ec;
    if (std::filesystem::is_regular_file(cached, ec)) {
        StartFetch("file:///" + cached, false, std::move(onDone));
        return;
    }
    if (!Fetch::IsHttpUrl(url)) {
        auto fetch = RefusedUrl(url);
        // The refused Fetch has already ended, but its callback still waits for a later frame, as
        // it does for a cached file.
        engine::Resources::RunOnLaterFrame([fetch, onDone = std::move(onDone)] {
            if (onDone) {
                onDone(fetch);
            }
        });
        return;
    }
    StartFetch(url, false, std::move(onDone));
}

bool ResManager::SaveAsset(const std::string& dir, const std::string& url, const Fetch& fetch)
{
    const std::filesystem::path file = CacheFilePath(dir, url);
    // An existing file is kept as it is; call RemoveAsset first to store new bytes for the same
    // URL.
    if (std::filesystem::exists(file)) {
        return true;
    }
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path());
    }
    std::ofstream out;
    // Set before open, so a failed open, write or close throws. Failure is reported by exception,
    // not by the return value.
    out.exceptions(std::ios::failbit | std::ios::badbit);
    out.open(file, std::ios::binary | std::ios::trunc);
    auto bytes = fetch.bytes();
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closed by hand because the last buffered bytes are written here; the destructor would
    // swallow an error.
    out.close();
    return true;
}

bool ResManager::RemoveAsset(const std::string& dir, const std::string& url)
{
    // A file that is not there is not an error, so removing twice is fine; other failures throw.
    std::filesystem::remove(CacheFilePath(dir, url));
    return true;
}

// True when a patch archive holds the scene or the runtime has it registered. An archive found
// here stays in CachedSceneBundles, so the next request does not open it again.
bool ResManager::ReqScene(const std::string& name)
{
    if (!CachedSceneBundles.contains(name)) {
        if (auto file = DownloadedFiles.find(name); file != DownloadedFiles.end()) {
            if (auto archive = OpenPatch(file->second, std::nullopt)) {
                for (const auto& scene : archive->SceneNames()) {
                    // The file name alone is not enough: the archive must list a scene of that
                    // same name to be kept.
                    if (scene == name) {
                        CachedSceneBundles[name] = archive;
                        break;
                    }
                }
            }
        }
    }
    if (CachedSceneBundles.contains(name)) {
        return true;
    }
    return engine::Runtime::Exists() && engine::Runtime::Current().Scenes().IsRegistered(name);
}

// Does the same check as ReqScene on a later frame, even for a scene already cached, so the
// callback does not run inside this call. Requests for the same name in between join the queue.
void ResManager::ReqSceneAsync(const std::string& name, SceneCallback onDone)
{
    if (auto it = AsyncLoadingSceneQueue.find(name); it != AsyncLoadingSceneQueue.end()) {
        it->second->push_back(std::move(onDone));
        return;
    }
    auto queue = std::make_shared<SceneQueue>();
    queue->push_back(std::move(onDone));
    AsyncLoadingSceneQueue[name] = queue;
    engine::Handle<ResManager> self(this);
    engine::Resources::RunOnLaterFrame([self, name, queue] {
        bool ok = false;
        if (self) {
            ok = self->ReqScene(name);
            if (auto it = self->AsyncLoadingSceneQueue.find(name);
                it != self->AsyncLoadingSceneQueue.end() && it->second == queue) {
                self->AsyncLoadingSceneQueue.erase(it);
            }
        }
        // If the manager is gone by now, ok is still false and the waiting callers are told so.
        Flush(*queue, ok, "scene");
    });
}

} // namespace fw
