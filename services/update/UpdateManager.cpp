/*
 * Asks an update server what this installation should run and, when told to, downloads and
 * installs content patches. Init comes first, since it loads the installed index and sets the
 * version the request carries. CheckUpdate posts the request, OnCheckAnswer stores the answer and
 * tells the listener, and GotoPatchUpdate or GoToMainUpdate then acts on what was stored. Patch
 * files are fetched one after another into a staging folder, checked, and moved into place by
 * Install. Network callbacks hold a weak pointer to generation_ and stop once it has expired.
 */
#include "services/update/UpdateManager.hpp"

#include "common/patch/PatchRules.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SmallFile.hpp"
#include "engine/net/RuntimeHttp.hpp"
#include "framework/json/Json.hpp"
#include "framework/resources/ResManager.hpp"
#include "framework/security/MD5Util.hpp"
#include "services/ads/TavoAds.hpp"

#include <chrono>
#include <fstream>

namespace game {
namespace {

constexpr const char* Tag = "UpdateManager: ";
constexpr std::chrono::milliseconds CheckTimeout{20000};
// Applies to each file, not to the whole patch version.
constexpr std::chrono::milliseconds DownloadTimeout{120000};
// An index is a list of names and digests; more than this is not one.
constexpr std::size_t MaxIndexBytes = 1 << 20;

std::filesystem::path PatchFolder() { return std::filesystem::path(fw::ResManager::FullDownloadDir()); }
// Where a patch version's files wait until all of them arrived: the game never uses half a version.
std::filesystem::path StagingFolder() { return engine::Application::PersistentDataPath() / "UpdateStaging"; }

void DropStaging()
{
    std::error_code ec;
    // A staging folder that does not exist is no error, so this can run before a first download as
    // well as after a failed one.
    std::filesystem::remove_all(StagingFolder(), ec);
}

// Writes the whole file next to its place and renames it over, so a crash leaves the old or the new file.
bool WriteWhole(const std::filesystem::path& file, std::string_view bytes, std::string& error)
{
    std::error_code ec;
    // The result is not tested here: without the folder the stream below fails to open, and that
    // is reported.
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path temp = file.string() + ".part";
    {
        // The inner block closes the stream before the rename, because Windows refuses to rename a
        // file that is still open for writing.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out before the test; otherwise a full disk might show only when
        // the stream closes, and the cut file would be renamed into place.
        out.flush();
        if (!out) {
            error = "cannot write " + temp.string();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // The message is built before the removal below, which reuses `ec`.
        error = "cannot replace " + file.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace

UpdateManager& UpdateManager::Ins() { return engine::Runtime::Current().Get<UpdateManager>(); }

std::filesystem::path UpdateManager::LocalIndexPath()
{
    return engine::Application::PersistentDataPath() / LocalIndexFileName;
}

void UpdateManager::Init(int code, bool enable)
{
    isEnable = enable;
    // Dropped before anything can return, so a disabled manager or an unreadable file leaves no
    // index from an earlier Init.
    _patchIndexLocal.reset();
    if (!enable) {
        return;
    }
    versionCode = code;
    engine::SmallFile file = engine::ReadSmallFile(LocalIndexPath(), MaxIndexBytes);
    if (!file.bytes) {
        // A missing file is the normal state before the first patch, so it is not logged.
        if (!file.missing) {
            engine::Log::Warning(std::string(Tag) + "the installed patch index is unreadable (" + file.error + "); none is used");
        }
        return;
    }
    std::string error;
    // Text that does not parse arrives as null, which FromJson reports as an error like any other
    // damage.
    _patchIndexLocal = PatchIndex::FromJson(fw::JObject::OptParse(*file.bytes, nullptr), error);
    if (!_patchIndexLocal) {
        engine::Log::Warning(std::string(Tag) + "the installed patch index is damaged (" + error + "); none is used");
    }
}

void UpdateManager::Error(const std::string& error)
{
    engine::Log::Warning(std::string(Tag) + error);
    if (Listener) {
        Listener->OnError(error);
    }
}

void UpdateManager::CheckUpdate(const std::string& url, const fw::JObjectPtr& customData, IUpdateListener* listener)
{
    if (!isEnable) {
        return;
    }
    ++checksStarted;
    CheckUpdateUrl = url;
    CustomData = customData;
    // Set before the address test, so that a refused address is reported to this listener and not
    // to the previous one.
    Listener = listener;
    if (!TavoAds::IsAllowedAddress(url)) {
        Error("the update address is neither https nor http on this machine");
        return;
    }
    auto params = fw::JObject::New();
    params->Add("version", versionCode);
    params->Add("patchVersion", PatchVersionCode());
    if (customData) {
        for (const auto& member : *customData) {
            params->Add(member.Name, member.Value);
        }
    }
    std::weak_ptr<int> generation = generation_;
    // The whole parameter object travels as JSON text in the single form field "P".
    engine::Runtime::Current().Get<engine::RuntimeHttp>().client.PostForm(
        url, {{"P", params->ToString()}}, CheckTimeout, [this, generation](const engine::HttpResult& result) {
            // Must stay the first test: once the manager's generation_ has been released, `this`
            // may no longer be used.
            if (generation.expired()) {
                return;
            }
            // Status 0 means that no HTTP answer came. An answer with an error status still goes
            // on, since its body may carry the server's own message in "E".
            if (!result.ok && result.status == 0) {
                Error(result.error);
                return;
            }
            OnCheckAnswer(result.body);
        });
}

void UpdateManager::OnCheckAnswer(const std::string& body)
{
    fw::JObjectPtr answer = fw::JObject::OptParse(body, nullptr);
    if (!answer) {
        Error("the update answer is not a JSON object");
        return;
    }
    // An "E" member of the answer takes precedence over "P", which is then not read.
    if (answer->Item("E")->IsValid()) {
        Error(answer->Item("E")->OptString(""));
        return;
    }
    fw::JObjectPtr p = answer->Item("P")->GetObject();
    if (!p) {
        Error("the update answer has no \"P\" object");
        return;
    }
    // A missing "Type" becomes -1 and ends in the last branch as an error.
    const int type = p->Item("Type")->OptInt(-1);
    std::string error;
    if (type == static_cast<int>(UpdateType::Patch)) {
        _patchIndexNew = PatchIndex::FromJson(p, error);
        if (!_patchIndexNew) {
            Error("the patch index of the answer is unusable: " + error);
            return;
        }
        // Index and type are both stored before the listener is told, so a listener that calls
        // GotoPatchUpdate from inside the callback finds them ready.
        _updateType = UpdateType::Patch;
        if (Listener) {
            // A float holds whole numbers exactly only up to 16,777,216, so a total of 20,000,001
            // bytes arrives as 20,000,000.
            Listener->OnFindPatchUpdate(_patchIndexNew->Notice, static_cast<float>(_patchIndexNew->TotalSize()));
        }
    } else if (type == static_cast<int>(UpdateType::MainPak)) {
        _mainPakIndexFromServer =
            MainPakInfo{p->Item("Version")->OptInt(0), p->Item("URL")->OptString(""), p->Item("Info")->OptString("")};
        _updateType = UpdateType::MainPak;
        if (Listener) {
            Listener->OnFindMainUpdate(_mainPakIndexFromServer->Info);
        }
    } else if (type == static_cast<int>(UpdateType::NoUpdate)) {
        // Without a patch list the installed index is what should be on the disk.
        if (p->Item("Patches")->IsValid()) {
            _patchIndexNew = PatchIndex::FromJson(p, error);
        } else {
            // With no installed index either, the empty one has nothing to verify, and the check
            // passes at once.
            _patchIndexNew = _patchIndexLocal ? _patchIndexLocal : PatchIndex{};
        }
        if (!_patchIndexNew) {
            Error("the patch index of the answer is unusable: " + error);
            return;
        }
        _updateType = UpdateType::NoUpdate;
        if (!Listener) {
            return;
        }
        Listener->OnVerifyStart();
        // Reads and hashes every listed file before it returns. After a failure the index stays in
        // _patchIndexNew, so GotoPatchUpdate can fetch the files again.
        if (Verify(*_patchIndexNew)) {
            Listener->OnVerifySuccess();
            Listener->OnPassUpdate();
        } else {
            Listener->OnVerifyFail();
        }
    } else {
        Error("the update answer's \"Type\" is not 0, 1 or 2");
    }
}

// Stops at the first file that differs. The size is compared first because it needs no reading;
// the digest then catches a changed file of the same length. Digests are compared as text, so
// upper and lower case differ.
bool UpdateManager::Verify(const PatchIndex& index)
{
    for (const PatchEntry& entry : index.Patches) {
        const std::filesystem::path file = PatchFolder() / entry.Name;
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        if (ec || static_cast<std::int64_t>(size) != entry.Size) {
            engine::Log::Warning(std::string(Tag) + "patch " + entry.Name + " is missing or of the wrong size");
            return false;
        }
        try {
            if (fw::MD5Util::GetMD5ForFile(file) != entry.MD5) {
                engine::Log::Warning(std::string(Tag) + "patch " + entry.Name + " does not match its digest");
                return false;
            }
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string(Tag) + "patch " + entry.Name + " is unreadable: " + e.what());
            return false;
        }
    }
    return true;
}

void UpdateManager::GoToMainUpdate()
{
    if (!isEnable) {
        return;
    }
    if (!_mainPakIndexFromServer) {
        engine::Log::Warning(std::string(Tag) + "no main-package answer is held");
        return;
    }
    const std::string& url = _mainPakIndexFromServer->URL;
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
        engine::Log::Warning(std::string(Tag) + "the main package's address is not a web address; not opened");
        return;
    }
    engine::Application::OpenURL(url);
}

void UpdateManager::GotoPatchUpdate()
{
    if (!isEnable) {
        return;
    }
    if (!_patchIndexNew) {
        engine::Log::Warning(std::string(Tag) + "no patch index is held");
        return;
    }
    std::vector<PatchEntry> queue;
    for (const PatchEntry& entry : _patchIndexNew->Patches) {
        const PatchEntry* installed = _patchIndexLocal ? _patchIndexLocal->Find(entry.Name) : nullptr;
        const bool changed = !installed || installed->MD5 != entry.MD5 || installed->Size != entry.Size;
        // For a patch answer only new or changed files are queued: with A installed and unchanged,
        // an index of A and B queues B alone. Otherwise the call repairs files that should already
        // be there, so both are queued, because the installed index says nothing about damage on
        // the disk.
        if (_updateType != UpdateType::Patch || changed) {
            queue.push_back(entry);
        }
    }
    const std::size_t total = queue.size();
    DropStaging(); // what an interrupted download left
    // The index is passed as a copy, so a later check that replaces _patchIndexNew does not change
    // what this download installs.
    DownloadNext(std::move(queue), 0, total, *_patchIndexNew);
}

// Handles the file at position `done` and calls itself from the network callback with the next
// position, so one file is in flight at a time. `queue` and `target` are handed along by value,
// which keeps them alive between the calls.
void UpdateManager::DownloadNext(std::vector<PatchEntry> queue, std::size_t done, std::size_t total, PatchIndex target)
{
    // Also true at once for an empty queue: nothing is fetched, but the new index is still
    // installed and the listener hears that the download finished.
    if (done == queue.size()) {
        std::string error;
        if (!Install(queue, target, error)) {
            // Staging is emptied before the listener is told; the other way round, a retry started
            // inside the callback would lose its files.
            DropStaging();
            engine::Log::Warning(std::string(Tag) + "the patch version could not be installed: " + error);
            if (Listener) {
                Listener->OnPatchDownloadFail(error);
            }
            return;
        }
        DropStaging();
        // Only after Install, which needs the old index to find the files the new version drops.
        _patchIndexLocal = std::move(target);
        if (fw::ResManager* resources = fw::ResManager::Instance()) {
            // The files in the patch folder have changed, so the resource manager reads the folder
            // again before the listener continues.
            resources->ReadDownloadDir();
        }
        if (Listener) {
            Listener->OnPatchDownloadFinish();
        }
        return;
    }
    // A copy, because `queue` is moved into the callback below while the entry is still needed
    // there.
    const PatchEntry entry = queue[done];
    if (!TavoAds::IsAllowedAddress(entry.URL)) {
        DropStaging();
        if (Listener) {
            Listener->OnPatchDownloadFail("patch " + entry.Name + ": its address is neither https nor http on this machine");
        }
        return;
    }
    std::weak_ptr<int> generation = generation_;
    engine::Runtime::Current().Get<engine::RuntimeHttp>().client.Get(
        entry.URL, DownloadTimeout,
        [this, generation, queue = std::move(queue), done, total, target = std::move(target),
         entry](const engine::HttpResult& result) mutable {
            if (generation.expired()) {
                return;
            }
            std::string error;
            if (!result.ok) {
                error = result.error;
            } else if (static_cast<std::int64_t>(result.body.size()) != entry.Size) {
                error = "size " + std::to_string(result.body.size()) + ", the index says " + std::to_string(entry.Size);
            } else if (patch::Digest(result.body) != entry.MD5) {
                error = "the digest does not match the index";
            } else {
                // The returned bool is not needed, since a failed write leaves its message in
                // `error` for the test below.
                WriteWhole(StagingFolder() / entry.Name, result.body, error);
            }
            if (!error.empty()) {
                DropStaging();
                engine::Log::Warning(std::string(Tag) + "patch " + entry.Name + " refused: " + error);
                if (Listener) {
                    Listener->OnPatchDownloadFail("patch " + entry.Name + ": " + error);
                }
                return;
            }
            if (Listener) {
                // Reported per finished file, not per byte: the second of three gives 1.0, 2 and
                // 3.
                Listener->OnPatchDownloadProgress(entry.Name, 1.0f, static_cast<int>(done + 1), static_cast<int>(total));
            }
            DownloadNext(std::move(queue), done + 1, total, std::move(target));
        });
}

// Moves the staged files in, removes the ones the new version no longer lists, then saves the
// index. `arrived` holds only the downloaded files, while `target` is the full list, so unchanged
// files stay where they are.
bool UpdateManager::Install(const std::vector<PatchEntry>& arrived, const PatchIndex& target, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(PatchFolder(), ec);
    for (const PatchEntry& entry : arrived) {
        // Replaces a file of the same name. A rename does not copy between file systems, so both
        // folders have to be on the same one.
        std::filesystem::rename(StagingFolder() / entry.Name, PatchFolder() / entry.Name, ec);
        if (ec) {
            error = "cannot move patch " + entry.Name + " into the patch folder: " + ec.message();
            return false;
        }
    }
    // A file the installed version had and the new one drops would otherwise stay in use.
    if (_patchIndexLocal) {
        for (const PatchEntry& old : _patchIndexLocal->Patches) {
            // With A and B installed and B and C in the new index, A is removed. A failed removal
            // is ignored and does not stop the installation.
            if (!target.Find(old.Name)) {
                std::filesystem::remove(PatchFolder() / old.Name, ec);
            }
        }
    }
    // The index last: a crash before it leaves the old index, and the next check fetches again.
    return WriteWhole(LocalIndexPath(), target.ToJson()->ToString(), error);
}

// For a listener that is about to go away. Another listener set since then is left alone, and a
// running download carries on without reporting.
void UpdateManager::ForgetListener(const IUpdateListener* listener)
{
    if (Listener == listener) {
        Listener = nullptr;
    }
}

// Assigning a fresh manager releases the old generation_, so callbacks of requests still under way
// return without effect. Files on the disk are not touched.
void UpdateManager::Reset()
{
    *this = UpdateManager();
}

} // namespace game
